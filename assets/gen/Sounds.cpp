// The effect sounds ("bgm/<name>.ogg") as synthesizer recipes, and the two tunes.
#include <cmath>
#include <functional>
#include <map>

#include "Manifest.h"
#include "Plan.h"
#include "Synth.h"

namespace gen {

using namespace synth;

namespace {

Note tone(double start, double length, double note, double gain, Wave w = Wave::Sine, double release = 0.08) {
    Note n;
    n.start = start;
    n.length = length;
    n.freq = midi(note);
    n.gain = gain;
    n.wave = w;
    n.release = std::min(release, length * 0.8);
    return n;
}

Note glide(double start, double length, double from, double to, double gain, Wave w = Wave::Sine) {
    Note n = tone(start, length, from, gain, w);
    n.freqEnd = midi(to);
    return n;
}

// A card slapped on the felt: a click and a short dull noise.
void slap(Buffer& b, double start, double gain, double tone, uint32_t seed) {
    noise(b, start, 0.09, gain, tone, 45, seed);
    drum(b, start, 180, 0.06, gain * 0.5);
}

void arpeggio(Buffer& b, double start, std::initializer_list<double> notes, double step, double length,
              double gain, Wave w) {
    double t = start;
    for (double n : notes) {
        play(b, tone(t, length, n, gain, w, length * 0.7));
        t += step;
    }
}

const std::map<std::string, std::function<void(Buffer&)>>& recipes() {
    static const std::map<std::string, std::function<void(Buffer&)>> r = {
        {"pae_move", [](Buffer& b) { noise(b, 0, 0.14, 0.5, 0.25, 18, 1); }},
        {"pae_2", [](Buffer& b) { slap(b, 0, 0.5, 0.5, 2); }},
        {"pae_hit", [](Buffer& b) { slap(b, 0, 0.9, 0.45, 3); }},
        {"pae_hit_strong",
         [](Buffer& b) {
             slap(b, 0, 1.0, 0.6, 4);
             drum(b, 0, 120, 0.18, 0.8);
         }},
        {"pae_hut", [](Buffer& b) { slap(b, 0, 0.5, 0.15, 5); }},
        {"pae_eat",
         [](Buffer& b) {
             slap(b, 0, 0.8, 0.45, 6);
             slap(b, 0.07, 0.6, 0.45, 7);
         }},
        {"turn",
         [](Buffer& b) {
             arpeggio(b, 0, {76, 81}, 0.09, 0.25, 0.4, Wave::Sine);
         }},
        {"button_1", [](Buffer& b) { play(b, tone(0, 0.06, 84, 0.6, Wave::Triangle, 0.04)); }},
        {"button_2", [](Buffer& b) { play(b, tone(0, 0.07, 76, 0.6, Wave::Triangle, 0.05)); }},
        {"popup", [](Buffer& b) { play(b, glide(0, 0.14, 64, 79, 0.6, Wave::Triangle)); }},
        {"gostop",
         [](Buffer& b) {
             arpeggio(b, 0, {72, 76, 79, 84}, 0.08, 0.22, 0.45, Wave::Square);
         }},
        {"alert",
         [](Buffer& b) {
             for (int i = 0; i < 3; ++i)
                 play(b, tone(i * 0.16, 0.12, i % 2 ? 81 : 88, 0.45, Wave::Square, 0.03));
         }},
        {"bbuk",
         [](Buffer& b) {
             Note n = glide(0, 0.45, 67, 48, 0.7, Wave::Triangle);
             n.vibrato = 1.5;
             play(b, n);
         }},
        {"bomb",
         [](Buffer& b) {
             noise(b, 0, 0.9, 1.0, 0.12, 5, 8);
             drum(b, 0, 90, 0.5, 1.0);
         }},
        {"heun",
         [](Buffer& b) {
             for (int i = 0; i < 6; ++i) noise(b, i * 0.05, 0.05, 0.6, 0.7, 60, 9 + i);
         }},
        {"jok",
         [](Buffer& b) {
             play(b, glide(0, 0.09, 72, 91, 0.8, Wave::Sine));
             noise(b, 0, 0.03, 0.3, 0.9, 80, 10);
         }},
        {"dadak_com",
         [](Buffer& b) {
             slap(b, 0, 0.8, 0.5, 11);
             slap(b, 0.1, 0.8, 0.5, 12);
             arpeggio(b, 0.2, {79, 84}, 0.08, 0.2, 0.35, Wave::Triangle);
         }},
        {"ssle_com",
         [](Buffer& b) {
             noise(b, 0, 0.5, 0.6, 0.3, 4, 13);
             arpeggio(b, 0.3, {72, 79, 84, 91}, 0.06, 0.3, 0.35, Wave::Sine);
         }},
        {"gwang_com",
         [](Buffer& b) {
             arpeggio(b, 0, {72, 76, 79, 84, 88}, 0.07, 0.4, 0.35, Wave::Triangle);
         }},
        {"godori_com",
         [](Buffer& b) {
             for (int i = 0; i < 5; ++i)
                 play(b, glide(i * 0.09, 0.07, 88 + (i % 2) * 3, 96, 0.4, Wave::Sine));
         }},
        {"chongtong",
         [](Buffer& b) {
             for (double n : {60.0, 64.0, 67.0, 72.0}) play(b, tone(0, 0.9, n, 0.3, Wave::Saw, 0.4));
             drum(b, 0, 100, 0.3, 0.7);
         }},
        {"nagari",
         [](Buffer& b) {
             arpeggio(b, 0, {67, 63, 60}, 0.22, 0.35, 0.45, Wave::Triangle);
         }},
        {"opposite_go_call",
         [](Buffer& b) {
             play(b, tone(0, 0.16, 60, 0.5, Wave::Square, 0.05));
             play(b, tone(0.18, 0.3, 67, 0.5, Wave::Square, 0.15));
         }},
        {"mission_popup",
         [](Buffer& b) {
             arpeggio(b, 0, {79, 84, 88}, 0.06, 0.3, 0.35, Wave::Sine);
         }},
        {"mission_success",
         [](Buffer& b) {
             arpeggio(b, 0, {72, 76, 79}, 0.1, 0.2, 0.4, Wave::Square);
             play(b, tone(0.3, 0.5, 84, 0.45, Wave::Square, 0.3));
         }},
        {"win_animation",
         [](Buffer& b) {
             arpeggio(b, 0, {67, 72, 76, 79}, 0.12, 0.25, 0.4, Wave::Square);
             for (double n : {72.0, 76.0, 79.0, 84.0}) play(b, tone(0.5, 1.0, n, 0.22, Wave::Saw, 0.6));
             drum(b, 0.5, 110, 0.3, 0.6);
         }},
        {"lose_animation",
         [](Buffer& b) {
             Note n = glide(0, 0.35, 67, 66, 0.5, Wave::Saw);
             play(b, n);
             play(b, glide(0.4, 0.35, 65, 64, 0.5, Wave::Saw));
             Note last = glide(0.8, 0.8, 63, 58, 0.5, Wave::Saw);
             last.vibrato = 0.6;
             play(b, last);
         }},
        {"revive",
         [](Buffer& b) {
             for (int i = 0; i < 10; ++i) play(b, tone(i * 0.06, 0.4, 72 + i * 2, 0.25, Wave::Sine, 0.3));
         }},
        {"vs",
         [](Buffer& b) {
             drum(b, 0, 80, 0.6, 1.0);
             noise(b, 0, 0.5, 0.7, 0.35, 6, 14);
             play(b, glide(0.05, 0.8, 48, 72, 0.35, Wave::Saw));
         }},
        {"buy_success",
         [](Buffer& b) {
             for (int i = 0; i < 6; ++i)
                 play(b, tone(i * 0.07, 0.25, i % 2 ? 96 : 100, 0.3, Wave::Sine, 0.2));
         }},
    };
    return r;
}

std::string render(const std::string& name, const std::function<void(Buffer&)>& recipe) {
    Buffer b = silence(0.05);
    recipe(b);
    finish(b);
    return encodeOgg(b, 0.3f, static_cast<int>(fnv1a(name) & 0x7fffffff));
}

// --- the tunes ---------------------------------------------------------------------------------
// Both are built on the Korean pentatonic scale (the notes of a gayageum tuning) over a three-beat
// janggu pattern, composed by a seeded walk so they stay the same on every build.

struct Walk {
    uint32_t s;
    int next(int n) {
        s = s * 1103515245u + 12345u;
        return static_cast<int>((s >> 16) % static_cast<uint32_t>(n));
    }
};

Buffer tune(double beatsPerMinute, int bars, int root, uint32_t seed, bool bright) {
    const int scale[] = {0, 2, 5, 7, 9, 12, 14, 17, 19, 21};
    double beat = 60.0 / beatsPerMinute;
    Buffer b = silence(bars * 3 * beat + 0.5);
    Walk w{seed};
    int degree = 4;
    // A four-bar phrase is composed once and repeated with variation, so the ear finds a tune.
    std::vector<int> phrase;
    for (int i = 0; i < 12; ++i) {
        degree = std::clamp(degree + w.next(5) - 2, 0, 9);
        phrase.push_back(degree);
    }
    for (int bar = 0; bar < bars; ++bar) {
        double t0 = bar * 3 * beat;
        // janggu: deep "deong" on 1, "kung" on 2, a light "deok" on the and of 3; kept under the
        // strings, since the peak sets the loudness of the whole tune
        drum(b, t0, 70, 0.35, 0.3);
        noise(b, t0 + beat, 0.12, 0.12, 0.25, 20, static_cast<uint32_t>(bar * 3 + 1));
        drum(b, t0 + beat, 110, 0.2, 0.16);
        noise(b, t0 + 2.5 * beat, 0.06, 0.1, 0.7, 50, static_cast<uint32_t>(bar * 3 + 2));
        // bass: the root or the fifth, a long plucked note per bar
        int bassNote = root - 12 + ((bar / 2) % 2 ? 7 : 0);
        pluck(b, t0, midi(bassNote), 3 * beat, 0.5, static_cast<uint32_t>(bar + 100));
        for (int k = 0; k < 3; ++k) {
            int d = phrase[(bar % 4) * 3 + k];
            if (bar % 8 >= 4 && k == 2) d = std::clamp(d + 1, 0, 9);
            double t = t0 + k * beat;
            if (bright || k != 1)
                pluck(b, t, midi(root + scale[d]), beat * 1.5, 0.55, static_cast<uint32_t>(bar * 7 + k));
            if (bright && k == 2)
                pluck(b, t + beat / 2, midi(root + scale[std::min(9, d + 1)]), beat, 0.35,
                      static_cast<uint32_t>(bar * 11 + k));
        }
        // a breathy flute over every other phrase
        if (!bright && bar % 8 >= 4) {
            Note fl =
                tone(t0, 3 * beat * 0.95, root + 12 + scale[phrase[(bar % 4) * 3]], 0.12, Wave::Sine, 0.4);
            fl.vibrato = 0.25;
            fl.attack = 0.12;
            play(b, fl);
        }
    }
    // The plucked attacks peak far above the body of the tune; a soft saturation tames them, so the
    // tune is not whisper-quiet at the game's music volume of 0.3.
    finish(b, 1.0);
    for (float& x : b) x = static_cast<float>(std::tanh(2.5 * x) / std::tanh(2.5));
    finish(b, 0.75);  // headroom for the encoder's overshoot
    return b;
}

}  // namespace

void addSounds(Plan& plan) {
    for (const auto& [name, recipe] : recipes()) {
        std::string n = name;
        auto r = recipe;
        plan.add("sounds/bgm/" + n + ".ogg", [n, r] { return render(n, r); });
    }
    plan.add("sounds/bgm/main_bgm.ogg",
             [] { return encodeOgg(tune(96, 16, 62, 7, false), 0.25f, 0x6d61696e); });
    plan.add("sounds/bgm/talk_bgm.ogg",
             [] { return encodeOgg(tune(132, 16, 67, 11, true), 0.25f, 0x74616c6b); });
}

}  // namespace gen
