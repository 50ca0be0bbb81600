/*
 * Turns the lines of a settings file and the command line's options into the fields of
 * DesktopSettings. loadFile reads the file and hands its text to loadText, which cuts it into keys
 * and values for set. applyArgs writes the on/off options straight into the fields and sends the
 * options that carry a value through set, so these meet the same checks as the file's. Later
 * writes replace earlier ones, so applyArgs has to run after loadFile for the command line to win.
 */
#include "platform/desktop/DesktopSettings.h"

#include <charconv>
#include <optional>

#include "engine/Log.h"
#include "platform/desktop/SmallFile.h"

namespace {

std::string trim(const std::string& s) {
    // '\r' counts as blank, so a file with Windows line ends reads the same. For a line of blanks
    // both searches give npos, and the test on a alone keeps substr from being called with it.
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Matches exact lower-case words; "On" gives nothing, and the caller then keeps the field's old
// value.
std::optional<bool> parseBool(const std::string& v) {
    if (v == "on" || v == "true" || v == "yes" || v == "1") return true;
    if (v == "off" || v == "false" || v == "no" || v == "0") return false;
    return std::nullopt;
}

std::optional<int> parseSeconds(const std::string& v) {
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number must fill the whole text: "5s" stops before the end and is refused. Empty text
    // and a number too big for int fail through ec, "0" and "61" through the range.
    if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > 60) return std::nullopt;
    return n;
}

// Links go to the system's browser, so only plain web addresses are accepted: a settings file
// must not be able to launch a local program or file through a "file:" or custom scheme.
bool isWebAddress(const std::string& v) {
    if (v.rfind("https://", 0) != 0 && v.rfind("http://", 0) != 0) return false;
    // Read as unsigned, because where char is signed the bytes of non-ASCII letters would be
    // negative and count as control characters.
    for (unsigned char c : v)
        if (c <= ' ' || c == 0x7f) return false;
    return v.size() < 2048;
}

// A '#' opens a comment only where a word could start, so a link keeps its fragment
// ("https://example.com/#top").
void dropComment(std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            line.erase(i);
            return;
        }
}

}  // namespace

bool DesktopSettings::set(const std::string& key, const std::string& value) {
    // Writes the field only when the word was understood, so a bad value leaves the earlier
    // setting standing.
    auto flag = [&](bool& field) {
        auto b = parseBool(value);
        if (b) field = *b;
        return b.has_value();
    };
    bool ok = false;
    if (key == "interstitials")
        ok = flag(interstitials);
    else if (key == "video_ads")
        ok = flag(videoAds);
    else if (key == "test_skill_button")
        ok = flag(testSkillButton);
    else if (key == "open_links")
        ok = flag(openLinks);
    else if (key == "video_seconds") {
        if (auto s = parseSeconds(value)) videoSeconds = *s, ok = true;
    } else if (key == "server_url") {
        if ((ok = isWebAddress(value))) serverUrl = value;
    } else if (key == "store_url") {
        // The prefix is 11 characters long, so a size of 12 leaves exactly one digit at key[11]:
        // "banner_url_3" sets bannerUrls[2], while "banner_url_12" is an unknown key.
        if ((ok = isWebAddress(value))) storeUrl = value;
    } else if (key.rfind("banner_url_", 0) == 0 && key.size() == 12 && key[11] >= '1' && key[11] <= '4') {
        if ((ok = isWebAddress(value))) bannerUrls[size_t(key[11] - '1')] = value;
    } else {
        // Returns from here, so an unknown key is not logged a second time as a bad value.
        engine::logWarning("desktop settings: unknown setting \"%s\" skipped", key.c_str());
        return false;
    }
    if (!ok) engine::logWarning("desktop settings: bad value for %s skipped", key.c_str());
    return ok;
}

bool DesktopSettings::loadFile(const std::string& dataFolder) {
    const SmallFile f = SmallFile::read(dataFolder + kFileName, kMaxFileBytes);
    if (f.status != SmallFile::Status::ok) {
        if (f.status != SmallFile::Status::missing)
            engine::logWarning("desktop settings: %s, ignored", f.error.c_str());
        return false;
    }
    loadText(f.text);
    return true;
}

void DesktopSettings::loadText(std::string_view text) {
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the number in the log is the one
        // an editor shows.
        ++number;
        dropComment(line);
        line = trim(line);
        if (line.empty()) continue;
        // Splits at the first '=', so a link with "?a=b" in it keeps the rest as part of the
        // value.
        size_t eq = line.find('=');
        if (eq == std::string::npos) {
            engine::logWarning("desktop settings: line %d is not \"key = value\", skipped", number);
            continue;
        }
        set(trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
    }
}

// An option that needs a value but stands last is not taken and stays in args. With a value it is
// taken along with it even if set refuses it: "--video-seconds 90" removes both words and leaves
// videoSeconds unchanged.
void DesktopSettings::applyArgs(std::vector<std::string>& args) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--interstitials")
            interstitials = true;
        else if (a == "--no-interstitials")
            interstitials = false;
        else if (a == "--video-ads")
            videoAds = true;
        else if (a == "--no-video-ads")
            videoAds = false;
        else if (a == "--test-skill-button")
            testSkillButton = true;
        else if (a == "--no-test-skill-button")
            testSkillButton = false;
        else if (a == "--open-links")
            openLinks = true;
        else if (a == "--no-open-links")
            openLinks = false;
        else if (a == "--video-seconds" && i + 1 < args.size())
            set("video_seconds", args[++i]);
        else if (a == "--server" && i + 1 < args.size())
            set("server_url", args[++i]);
        else
            rest.push_back(a);
    }
    args = std::move(rest);
}
