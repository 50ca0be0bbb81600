// Arbitrary argument lists (the input split at NUL bytes) to the game's command line: beyond not
// crashing, an accepted line holds only values in their documented ranges, keeps the rules
// between options, and passes on only desktop host options.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FuzzCheck.h"
#include "scenes/StartScreen.h"

// The screens' own list lives with the scenes, which this target does not build; the command line
// only asks whether a name is one of them.
bool StartScreen::isKnown(const std::string& name) {
    return name == "shop" || name == "pansu" || name == "ranking" || name == "gift" || name == "profile";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"matgo"};
    std::string word;
    for (size_t i = 0; i < size && words.size() < 64; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += char(data[i]);
        }
    }
    if (size > 0) words.push_back(word);
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    std::string error;
    const auto c = CommandLine::parse(int(words.size()), argv.data(), error);
    fuzz::check(c.has_value() == error.empty());
    if (!c) return 0;
    fuzz::check(std::isfinite(c->scale) && c->scale >= 0.2f && c->scale <= 4);
    fuzz::check(c->seed >= 0);
    fuzz::check(c->matches >= 0 && c->matches <= CommandLine::kMaxMatches);
    fuzz::check(c->speed >= -1 && c->speed <= 2);
    fuzz::check(c->at == -1 || (c->at >= 0 && c->at <= CommandLine::kMaxAt));
    fuzz::check(c->quitAfter == -1 || (c->quitAfter > 0 && c->quitAfter <= CommandLine::kMaxQuitAfter));
    fuzz::check(c->hostArgs.size() < words.size());
    if (!c->help && !c->version) {
        fuzz::check(c->screenshot.empty() == (c->at < 0));
        if (c->headless)
            fuzz::check((c->autoPlay || !c->start.empty()) && c->screenshot.empty() &&
                        (c->matches > 0 || c->quitAfter > 0) && (c->start.empty() || c->quitAfter > 0));
        for (size_t i = 0; i < c->script.size(); ++i) {
            const ScriptedInput& in = c->script[i];
            fuzz::check(in.at >= 0 && in.at <= CommandLine::kMaxQuitAfter &&
                        (i == 0 || c->script[i - 1].at <= in.at));
            fuzz::check(in.kind == ScriptedInput::Kind::Back ||
                        (in.x >= 0 && in.x <= 480 && in.y >= 0 && in.y <= 800));
        }
    }
    return 0;
}
