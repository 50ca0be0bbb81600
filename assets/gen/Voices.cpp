// The character voices, "effect/<name>_M.ogg" (the boy) and "_W" (the girl), spoken by espeak-ng's
// Korean voice from tables/voices.txt. espeak-ng is deterministic for the same text and settings.
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Manifest.h"
#include "Ogg.h"
#include "Plan.h"
#include "Synth.h"
#include "Tables.h"

namespace gen {

namespace {

std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The samples of espeak-ng's WAV output (16-bit mono at 22050 Hz, the rate of every game sound).
std::vector<float> speak(const std::string& espeak, const std::string& text, bool girl) {
    std::string cmd = shellQuote(espeak) + (girl ? " -v ko+f2 -p 72 -s 165" : " -v ko+m3 -p 30 -s 150") +
                      " -a 180 --stdout " + shellQuote(text);
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + espeak);
    std::string wav;
    char buf[8192];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) wav.append(buf, n);
    // A read cut short would make a shorter voice without a word of warning.
    const bool readFailed = ferror(pipe) != 0;
    if (pclose(pipe) != 0 || readFailed || wav.size() < 44 || wav.compare(0, 4, "RIFF") != 0)
        throw std::runtime_error("espeak-ng failed: " + cmd);
    // Find the data chunk rather than assume a 44-byte header.
    size_t at = 12;
    while (at + 8 <= wav.size() && wav.compare(at, 4, "data") != 0) {
        uint32_t len = uint8_t(wav[at + 4]) | uint8_t(wav[at + 5]) << 8 | uint8_t(wav[at + 6]) << 16 |
                       uint32_t(uint8_t(wav[at + 7])) << 24;
        at += 8 + len;
    }
    std::vector<float> samples;
    for (size_t i = at + 8; i + 1 < wav.size(); i += 2)
        samples.push_back(static_cast<int16_t>(uint8_t(wav[i]) | uint8_t(wav[i + 1]) << 8) / 32768.0f);
    return samples;
}

// espeak-ng pads its speech with silence; a voice that starts late lags behind its effect, so the
// quiet ends are cut, leaving 30 ms either side.
void trimSilence(std::vector<float>& s) {
    const float quiet = 0.02f;
    const size_t pad = kRate * 30 / 1000;
    size_t first = 0, last = s.size();
    while (first < s.size() && std::fabs(s[first]) < quiet) ++first;
    while (last > first && std::fabs(s[last - 1]) < quiet) --last;
    if (first >= last) return;
    first = first > pad ? first - pad : 0;
    last = std::min(s.size(), last + pad);
    s = std::vector<float>(s.begin() + static_cast<long>(first), s.begin() + static_cast<long>(last));
}

}  // namespace

void addVoices(Plan& plan, const Settings& settings, const Tables& tables) {
    for (const Row& row : tables.rows("voices.txt")) {
        if (row.size() != 2) throw std::runtime_error("voices.txt: a row needs a name and a line: " + row[0]);
        for (bool girl : {false, true}) {
            std::string path = "sounds/effect/" + row[0] + (girl ? "_W" : "_M") + ".ogg";
            std::string espeak = settings.espeak, text = row[1];
            plan.add(path, [=] {
                std::vector<float> s = speak(espeak, text, girl);
                trimSilence(s);
                synth::finish(s, 0.9);
                return encodeOgg(s, 0.3f, static_cast<int>(fnv1a(path) & 0x7fffffff));
            });
        }
    }
}

}  // namespace gen
