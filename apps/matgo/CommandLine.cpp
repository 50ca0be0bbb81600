#include "CommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "scenes/StartScreen.h"

namespace {

bool toLong(const char* s, long& out) {
    char* end = nullptr;
    out = std::strtol(s, &end, 10);
    return end && *end == '\0' && end != s;
}

bool toFloat(const char* s, float& out) {
    char* end = nullptr;
    out = std::strtof(s, &end);
    return end && *end == '\0' && end != s;
}

bool toFloat(const std::string& s, float& out) {
    return toFloat(s.c_str(), out) && std::isfinite(out);
}

// "X,Y@T" (a tap) or "back@T" (the back key); false when the text is neither.
bool toScripted(const std::string& text, bool tap, ScriptedInput& out) {
    const size_t atSign = text.rfind('@');
    if (atSign == std::string::npos || !toFloat(text.substr(atSign + 1), out.at) || out.at < 0) return false;
    const std::string what = text.substr(0, atSign);
    if (!tap) {
        out.kind = ScriptedInput::Kind::Back;
        return what == "back";
    }
    out.kind = ScriptedInput::Kind::Tap;
    const size_t comma = what.find(',');
    return comma != std::string::npos && toFloat(what.substr(0, comma), out.x) &&
           toFloat(what.substr(comma + 1), out.y) && out.x >= 0 && out.x <= 480 && out.y >= 0 && out.y <= 800;
}

}  // namespace

const char* CommandLine::usage() {
    return "usage: matgo [--data-dir DIR] [--scale F] [--headless] [--auto] [--seed N] [--matches K]\n"
           "             [--speed 0|1|2] [--screenshot FILE --at SECONDS] [--quit-after SECONDS]\n"
           "             [--start shop|pansu] [--tap X,Y@SECONDS ...] [--key back@SECONDS ...]\n"
           "\n"
           "  --data-dir DIR       where the records and settings are kept (default ~/.local/share/matgo)\n"
           "  --scale F            window size as a multiple of 480 x 800 (default 1)\n"
           "  --headless           no window and no sound: the game runs on a fixed 1/60 s clock as fast\n"
           "                       as the machine allows, and prints a summary at the end\n"
           "  --auto               auto play: every question the human is asked gets the auto policy's\n"
           "                       answer (below), shown in its dialog for a moment\n"
           "  --seed N             seed of the match table (default: the time); same seed, same matches\n"
           "  --matches K          quit after K match results\n"
           "  --speed 0|1|2        card speed for this run: 0 slow, 1 normal, 2 fast (not saved)\n"
           "  --screenshot FILE    draw offscreen (no display needed) and save a PNG of the screen at\n"
           "  --at SECONDS         this time of the game's clock, then quit\n"
           "  --quit-after SECONDS quit at this time of the game's clock\n"
           "  --start SCREEN       open the game on one screen, with the records in the data folder:\n"
           "                       shop (the shop), pansu (the play-count shop); closed, a tap on the\n"
           "                       backdrop opens it again\n"
           "  --tap X,Y@SECONDS    a tap at X,Y of the 480 x 800 layout (0,0 the lower left corner, y\n"
           "                       upwards: a screenshot's pixel (px, py) is X=px, Y=800-py) at this\n"
           "                       time of the game's clock; repeatable\n"
           "  --key back@SECONDS   the back key at this time of the game's clock; repeatable\n"
           "  --help               this text\n"
           "\n"
           "The auto policy plays the strongest computer opponent's choices for the human and never\n"
           "blunders: the hinted card; of two board cards the better one; go or stop, going on after a\n"
           "four of a kind, and card 32 as yol or double pi as that opponent would decide.\n"
           "On the result screen it takes the first push of a run (badge 2) but never pushes a\n"
           "replay again, otherwise confirms (which also revives a ruined player); it declines\n"
           "every video offer.\n"
           "\n"
           "Desktop host options (also in desktop_host.txt in the data folder; see the README):\n"
           "  --video-ads / --no-video-ads, --video-seconds N, --interstitials / --no-interstitials,\n"
           "  --test-skill-button / --no-test-skill-button, --open-links / --no-open-links\n";
}

std::optional<CommandLine> CommandLine::parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) return nullptr;
            return argv[++i];
        };
        auto need = [&](const char* v) {
            if (!v) error = std::string(a) + " needs a value";
            return v != nullptr;
        };
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            c.help = true;
        } else if (!std::strcmp(a, "--headless")) {
            c.headless = true;
        } else if (!std::strcmp(a, "--auto")) {
            c.autoPlay = true;
        } else if (!std::strcmp(a, "--data-dir")) {
            const char* v = value();
            if (!need(v)) return std::nullopt;
            c.dataDir = v;
        } else if (!std::strcmp(a, "--scale")) {
            const char* v = value();
            if (!need(v)) return std::nullopt;
            if (!toFloat(v, c.scale) || c.scale < 0.2f || c.scale > 4) {
                error = "--scale wants a number from 0.2 to 4";
                return std::nullopt;
            }
        } else if (!std::strcmp(a, "--seed")) {
            const char* v = value();
            if (!need(v)) return std::nullopt;
            if (!toLong(v, c.seed)) {
                error = "--seed wants an integer";
                return std::nullopt;
            }
        } else if (!std::strcmp(a, "--matches")) {
            const char* v = value();
            long k = 0;
            if (!need(v)) return std::nullopt;
            if (!toLong(v, k) || k < 1 || k > 1000000) {
                error = "--matches wants a positive integer";
                return std::nullopt;
            }
            c.matches = static_cast<int>(k);
        } else if (!std::strcmp(a, "--speed")) {
            const char* v = value();
            long k = 0;
            if (!need(v)) return std::nullopt;
            if (!toLong(v, k) || k < 0 || k > 2) {
                error = "--speed wants 0, 1 or 2";
                return std::nullopt;
            }
            c.speed = static_cast<int>(k);
        } else if (!std::strcmp(a, "--screenshot")) {
            const char* v = value();
            if (!need(v)) return std::nullopt;
            c.screenshot = v;
        } else if (!std::strcmp(a, "--at")) {
            const char* v = value();
            if (!need(v)) return std::nullopt;
            if (!toFloat(v, c.at) || c.at < 0) {
                error = "--at wants seconds (0 or more)";
                return std::nullopt;
            }
        } else if (!std::strcmp(a, "--quit-after")) {
            const char* v = value();
            if (!need(v)) return std::nullopt;
            if (!toFloat(v, c.quitAfter) || c.quitAfter <= 0) {
                error = "--quit-after wants seconds (more than 0)";
                return std::nullopt;
            }
        } else if (!std::strcmp(a, "--start")) {
            const char* v = value();
            if (!need(v)) return std::nullopt;
            if (!StartScreen::isKnown(v)) {
                error = std::string("--start knows no screen '") + v + "' (shop, pansu)";
                return std::nullopt;
            }
            c.start = v;
        } else if (!std::strcmp(a, "--tap") || !std::strcmp(a, "--key")) {
            const char* v = value();
            if (!need(v)) return std::nullopt;
            const bool tap = !std::strcmp(a, "--tap");
            ScriptedInput in;
            if (!toScripted(v, tap, in)) {
                error = tap ? "--tap wants X,Y@SECONDS inside 480 x 800 (e.g. 240,400@2.5)"
                            : "--key wants back@SECONDS (e.g. back@3)";
                return std::nullopt;
            }
            c.script.push_back(in);
        } else {
            error = std::string("unknown argument: ") + a;
            return std::nullopt;
        }
    }
    if (!c.screenshot.empty() && c.at < 0) {
        error = "--screenshot needs --at SECONDS";
        return std::nullopt;
    }
    if (c.screenshot.empty() && c.at >= 0) {
        error = "--at goes with --screenshot";
        return std::nullopt;
    }
    // Handed out by time; inputs at the same moment keep the order they were given in.
    std::stable_sort(c.script.begin(), c.script.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.at < b.at; });
    if (c.headless && !c.start.empty() && c.quitAfter <= 0) {
        error = "--headless --start needs --quit-after SECONDS (a screen never ends by itself)";
        return std::nullopt;
    }
    if (c.headless && !c.screenshot.empty()) {
        error = "--headless draws nothing; --screenshot draws offscreen by itself";
        return std::nullopt;
    }
    return c;
}
