/*
 * Turns argv into a CommandLine, or into one message that says what is wrong. Two tables of
 * options drive the lookup, the checking of values and the help text. parse() finds the row of an
 * argument, takes a value when the row names one, and runs the row's function, which writes into
 * the CommandLine being built or returns a complaint. Rules that join several options run after
 * the loop, so the order of the options does not matter to them. Options of the desktop host are
 * checked the same way, but travel on as text in hostArgs.
 */
#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "scenes/StartScreen.h"

namespace {

using Apply = std::string (*)(CommandLine&, std::string_view value);

// One option: its name, the name of its value in the help (null for a switch), its help text (a
// '\n' starts a continuation line) and what it does; `apply` returns the complaint, or "".
struct Option {
    const char* name;
    // Non-null also makes parse() take the next argument as the value; a row with null here has
    // its function called with an empty view.
    const char* value;
    const char* help;
    // A plain function pointer, so a row's lambda can capture nothing. A lambda that returns
    // string literals has to spell out -> std::string, or its deduced type would not convert to
    // Apply.
    Apply apply;
};

// Reads the whole text as a finite number, whatever the locale. "2.5" and "1e3" pass; "", "2.5s",
// "+2" and " 2" give null.
std::optional<double> number(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops quietly at the first character it cannot use, so the end is compared with
    // the end of the text. It also reads "inf" and "nan", which a range test alone would not
    // reliably stop: comparisons with nan are false.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Like number(), for whole numbers from lo to hi, both included. "2.0" is refused because reading
// stops at the point. A number too large for Int comes back as an error in ec, not as a wrapped
// value.
template <class Int>
std::optional<Int> whole(std::string_view s, Int lo, Int hi) {
    Int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}

// Stores a time in `out` and returns "", or returns `what` as the complaint and leaves `out`
// alone. With loIncluded false the lower bound itself is refused: 0 passes for --at but not for
// --quit-after. The range is tested on the double, before narrowing to float.
std::string seconds(std::string_view v, double lo, bool loIncluded, double hi, float& out, const char* what) {
    auto n = number(v);
    if (!n || *n > hi || *n < lo || (!loIncluded && *n == lo)) return what;
    out = static_cast<float>(*n);
    return "";
}

// For host switches there is nothing to store here: parse() copies the name into hostArgs once
// this returns no complaint.
std::string hostSwitch(CommandLine&, std::string_view) {
    return "";
}

// "X,Y@T" (a tap) or "back@T" (the back key); false when the text is neither.
bool toScripted(std::string_view text, bool tap, ScriptedInput& out) {
    const size_t atSign = text.rfind('@');
    if (atSign == std::string_view::npos) return false;
    auto at = number(text.substr(atSign + 1));
    if (!at || *at < 0 || *at > CommandLine::kMaxQuitAfter) return false;
    out.at = static_cast<float>(*at);
    const std::string_view what = text.substr(0, atSign);
    if (!tap) {
        out.kind = ScriptedInput::Kind::Back;
        return what == "back";
    }
    out.kind = ScriptedInput::Kind::Tap;
    const size_t comma = what.find(',');
    if (comma == std::string_view::npos) return false;
    // The first comma splits the point. A second one stays in the text of y, where number()
    // refuses it, so "1,2,3@4" is no tap.
    auto x = number(what.substr(0, comma)), y = number(what.substr(comma + 1));
    // The far edges count as inside: 480,800 is accepted.
    if (!x || !y || *x < 0 || *x > 480 || *y < 0 || *y > 800) return false;
    out.x = static_cast<float>(*x);
    out.y = static_cast<float>(*y);
    return true;
}

// The order of the rows is the order in the help. Giving an option twice overwrites its field, so
// the last one wins, while --tap and --key add to the script.
const Option kGameOptions[] = {
    {"--data-dir", "DIR", "where the records and settings are kept (default ~/.local/share/matgo)",
     [](CommandLine& c, std::string_view v) -> std::string {
         c.dataDir = v;
         return "";
     }},
    {"--scale", "F",
     "window size as a multiple of 480 x 800, 0.2 to 4 (default: the size\n"
     "the window had last time, or as large as the screen allows); with\n"
     "--screenshot or --frame-stats, the size of the offscreen picture (3:\n"
     "1440 x 2400, drawn as a window of that size shows it)",
     [](CommandLine& c, std::string_view v) -> std::string {
         auto n = number(v);
         if (!n || *n < 0.2 || *n > 4) return "--scale wants a number from 0.2 to 4";
         c.scale = static_cast<float>(*n);
         c.scaleGiven = true;
         return "";
     }},
    {"--headless", nullptr,
     "no window and no sound: the game runs on a fixed 1/60 s clock as fast\n"
     "as the machine allows, and prints a summary at the end; it needs --auto\n"
     "(nobody else answers; with --start, the scripted input does) and\n"
     "--matches or --quit-after (when to stop)",
     [](CommandLine& c, std::string_view) -> std::string {
         c.headless = true;
         return "";
     }},
    {"--auto", nullptr,
     "auto play: every question the human is asked gets the auto policy's\n"
     "answer (below), shown in its dialog for a moment",
     [](CommandLine& c, std::string_view) -> std::string {
         c.autoPlay = true;
         return "";
     }},
    {"--seed", "N",
     "seed of the match table, 0 to 9223372036854775807 (0, the default:\nthe time); same seed, same matches",
     [](CommandLine& c, std::string_view v) -> std::string {
         // With hi at the type's maximum, no parsed number can exceed it; a larger one is refused
         // through the overflow error of from_chars.
         auto n = whole<long>(v, 0, std::numeric_limits<long>::max());
         if (!n) return "--seed wants a whole number from 0 to 9223372036854775807";
         c.seed = *n;
         return "";
     }},
    {"--matches", "K", "quit after K match results, 1 to 1000000",
     [](CommandLine& c, std::string_view v) -> std::string {
         // The limit stands as digits in the help and in the message too, so a change of
         // kMaxMatches has to be made in all three places.
         auto n = whole<int>(v, 1, CommandLine::kMaxMatches);
         if (!n) return "--matches wants a whole number from 1 to 1000000";
         c.matches = *n;
         return "";
     }},
    {"--speed", "0|1|2", "card speed for this run: 0 slow, 1 normal, 2 fast (not saved)",
     [](CommandLine& c, std::string_view v) -> std::string {
         // -1, the mark for the saved setting, cannot be typed: "--speed -1" reaches this check
         // and falls below 0.
         auto n = whole<int>(v, 0, 2);
         if (!n) return "--speed wants 0, 1 or 2";
         c.speed = *n;
         return "";
     }},
    {"--screenshot", "FILE", "draw offscreen (no display needed) and save a PNG of the screen at",
     [](CommandLine& c, std::string_view v) -> std::string {
         c.screenshot = v;
         return "";
     }},
    {"--at", "SECONDS", "this time of the game's clock (0 to 3600), then quit",
     [](CommandLine& c, std::string_view v) {
         // 0 is a real time here, the start of the clock; parse() tells a missing --at by the
         // negative default.
         return seconds(v, 0, true, CommandLine::kMaxAt, c.at, "--at wants seconds from 0 to 3600");
     }},
    {"--quit-after", "SECONDS", "quit at this time of the game's clock (more than 0, at most 604800)",
     [](CommandLine& c, std::string_view v) {
         return seconds(v, 0, false, CommandLine::kMaxQuitAfter, c.quitAfter,
                        "--quit-after wants seconds, more than 0 and at most 604800");
     }},
    {"--frame-stats", nullptr,
     "draw every frame offscreen with the software renderer at 480 x 800 as\n"
     "fast as the machine allows, and print as the last line the time of\n"
     "drawing a frame: frames: n=N p50=X p90=Y p99=Z ms (needs --quit-after\n"
     "or --matches)",
     [](CommandLine& c, std::string_view) -> std::string {
         c.frameStats = true;
         return "";
     }},
    {"--start", "SCREEN",
     "open the game on one screen, with the records in the data folder:\n"
     "shop (the shop), pansu (the play-count shop), ranking (the server's\n"
     "ranking), gift (the gift box), profile (the profile editor); closed,\n"
     "a tap on the backdrop opens it again; menu (the main menu), select\n"
     "(character selection), prologue, audition (the audition map), vs\n"
     "(the versus screen of the current opponent)",
     [](CommandLine& c, std::string_view v) -> std::string {
         // The names in the message and in the help are written out by hand, apart from isKnown(),
         // so a new screen has to be added to them as well.
         if (!StartScreen::isKnown(std::string(v)))
             return "--start knows no screen '" + std::string(v) +
                    "' (shop, pansu, ranking, gift, profile, menu, select, prologue, audition, vs)";
         c.start = v;
         return "";
     }},
    {"--tap", "X,Y@SECONDS",
     "a tap at X,Y of the 480 x 800 layout (0,0 the lower left corner, y\n"
     "upwards: a screenshot's pixel (px, py) is X=px, Y=800-py) at this\n"
     "time of the game's clock; repeatable",
     [](CommandLine& c, std::string_view v) -> std::string {
         // Filled as a local and pushed only after it parsed, so a half-read tap does not enter
         // the script.
         ScriptedInput in;
         if (!toScripted(v, true, in)) return "--tap wants X,Y@SECONDS inside 480 x 800 (e.g. 240,400@2.5)";
         c.script.push_back(in);
         return "";
     }},
    {"--key", "back@SECONDS", "the back key at this time of the game's clock; repeatable",
     [](CommandLine& c, std::string_view v) -> std::string {
         ScriptedInput in;
         if (!toScripted(v, false, in)) return "--key wants back@SECONDS (e.g. back@3)";
         c.script.push_back(in);
         return "";
     }},
    {"--version", nullptr, "the game's version",
     [](CommandLine& c, std::string_view) -> std::string {
         c.version = true;
         return "";
     }},
    {"--help", nullptr, "this text",
     [](CommandLine& c, std::string_view) -> std::string {
         c.help = true;
         return "";
     }},
};

// The desktop host reads these itself (also from desktop_host.txt); they are checked here so that
// a bad value stops the start with the others.
const Option kHostOptions[] = {
    {"--video-ads", nullptr, "offer rewarded videos (simulated)", hostSwitch},
    {"--no-video-ads", nullptr, "never offer them", hostSwitch},
    {"--video-seconds", "N", "length of a simulated video, 1 to 60",
     [](CommandLine&, std::string_view v) -> std::string {
         // The number is checked and dropped; the host gets the text as it was typed.
         return whole<int>(v, 1, 60) ? "" : "--video-seconds wants a whole number from 1 to 60";
     }},
    {"--interstitials", nullptr, "full-screen ads between matches (simulated)", hostSwitch},
    {"--no-interstitials", nullptr, "none", hostSwitch},
    {"--test-skill-button", nullptr, "the title shows the test skill button", hostSwitch},
    {"--no-test-skill-button", nullptr, "it does not", hostSwitch},
    {"--open-links", nullptr, "open banner and store links in the browser", hostSwitch},
    {"--no-open-links", nullptr, "only log them", hostSwitch},
    {"--server", "URL",
     "the game server of the online screens (http:// or https://);\n"
     "without one the game runs its own on loopback",
     [](CommandLine&, std::string_view v) -> std::string {
         // rfind(prefix, 0) looks at position 0 alone, which makes it a "starts with" test. The
         // scheme has to be in lower case, and blanks or line breaks anywhere refuse the address.
         const bool web = (v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0) &&
                          v.find_first_of(" \t\r\n") == std::string_view::npos;
         return web ? "" : "--server wants an http:// or https:// address";
     }},
};

// Finds the row whose name matches exactly, so "--seed=5" is unknown. `host` tells which table it
// came from and is left unchanged when null is returned. The game's table is searched first, so it
// would win if both held the same name.
const Option* find(std::string_view name, bool& host) {
    for (const Option& o : kGameOptions)
        if (name == o.name) return host = false, &o;
    for (const Option& o : kHostOptions)
        if (name == o.name) return host = true, &o;
    return nullptr;
}

// Appends one option to the help: the name and value on the left, the help text from column 25 on,
// its continuation lines indented to the same column.
void describe(std::string& out, const Option& o) {
    std::string head = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    constexpr size_t kColumn = 25;
    std::string_view help = o.help;
    bool first = true;
    // `first` forces one round even for an empty help text, so the option's name is still printed.
    while (!help.empty() || first) {
        const size_t nl = help.find('\n');
        const std::string_view line = help.substr(0, nl);
        std::string lead = first ? head : "";
        // At least one blank must separate the two columns. "  --no-test-skill-button" is 24
        // characters and just fits; one more would put the name on a line of its own. This also
        // keeps kColumn - lead.size() below from wrapping around.
        if (lead.size() + 1 > kColumn) {
            out += lead + "\n";
            lead.clear();
        }
        out += lead + std::string(kColumn - lead.size(), ' ') + std::string(line) + "\n";
        first = false;
        help = nl == std::string_view::npos ? std::string_view() : help.substr(nl + 1);
    }
}

}  // namespace

std::string CommandLine::usage() {
    std::string out = "usage: matgo [options]\n\n";
    for (const Option& o : kGameOptions) describe(out, o);
    out +=
        "\n"
        "The auto policy plays the strongest computer opponent's choices for the human and never\n"
        "blunders: the hinted card; of two board cards the better one; go or stop, going on after a\n"
        "four of a kind, and card 32 as yol or double pi as that opponent would decide.\n"
        "On the result screen it takes the first push of a run (badge 2) but never pushes a\n"
        "replay again, otherwise confirms (which also revives a ruined player); it declines\n"
        "every video offer.\n"
        "\n"
        "Keys in the window, beside the mouse:\n"
        "  1-9                    play that card of your hand, counted from the left\n"
        "  Enter, Space           play the hinted card\n"
        "  G, S                   go or stop, when asked\n"
        "  1, 2 or Left, Right    the first or second of two matching table cards\n"
        "  A                      auto play on or off\n"
        "  Escape, Backspace      back: close a dialog, or open the pause menu\n"
        "  F11, Alt+Enter         the whole screen on and off\n"
        "Close the window to quit; the records are saved after every match.\n"
        "\n"
        "Desktop host options (also in desktop_host.txt in the data folder; see the README):\n";
    for (const Option& o : kHostOptions) describe(out, o);
    out += "\nA bad option or value ends the program with a message and exit code 2.\n";
    return out;
}

// Stops at the first complaint, so `error` holds one message; on success `error` is not touched.
std::optional<CommandLine> CommandLine::parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    auto fail = [&](std::string message) {
        // Returns nullopt so that each failing check can be a single `return fail(...)`.
        error = std::move(message);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        bool host = false;
        // -h has no row of its own; it borrows the one of --help and so does not show up in the
        // option list.
        const Option* o = a == "-h" ? find("--help", host) : find(a, host);
        if (!o) return fail("unknown argument: " + std::string(a));
        std::string_view value;
        if (o->value) {
            if (i + 1 >= argc) return fail(std::string(a) + " needs a value (" + o->value + ")");
            value = argv[i + 1];
            // No value starts with "--": that is the next option, and the value was forgotten.
            if (value.rfind("--", 0) == 0)
                return fail(std::string(a) + " needs a value (" + o->value + ") before " +
                            std::string(value));
            // Steps over the value, which would otherwise be looked up as an option in the next
            // round.
            ++i;
        }
        // Runs before the host list is extended, so a host option with a bad value does not get
        // into it.
        if (std::string complaint = o->apply(c, value); !complaint.empty()) return fail(complaint);
        if (host) {
            // Name and value become two entries, as on the command line: "--video-seconds", "10".
            c.hostArgs.emplace_back(a);
            if (o->value) c.hostArgs.emplace_back(value);
        }
    }
    // Help and version skip the rules below, so "--headless --help" works. A bad value beside them
    // has already failed in the loop, and the script is still unsorted here.
    if (c.help || c.version) return c;
    // Handed out by time; inputs at the same moment keep the order they were given in.
    std::stable_sort(c.script.begin(), c.script.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.at < b.at; });
    // A negative `at` means --at was not given, since seconds() refuses negative values.
    if (!c.screenshot.empty() && c.at < 0) return fail("--screenshot needs --at SECONDS");
    if (c.screenshot.empty() && c.at >= 0) return fail("--at goes with --screenshot");
    if (c.headless && !c.screenshot.empty())
        return fail("--headless draws nothing; --screenshot draws offscreen by itself");
    if (c.headless && c.frameStats)
        return fail("--headless draws nothing; --frame-stats draws offscreen by itself");
    // 0 matches and a quitAfter of 0 or less both stand for "no limit given".
    if (c.frameStats && c.matches == 0 && c.quitAfter <= 0)
        return fail("--frame-stats needs --matches K or --quit-after SECONDS: it would never end");
    // Comes before the general limit rule because --matches is not enough here: "--headless
    // --start shop --matches 3" is refused.
    if (c.headless && !c.start.empty() && c.quitAfter <= 0)
        return fail("--headless --start needs --quit-after SECONDS (a screen never ends by itself)");
    // With --start this is waived, as scripted taps and keys can do the answering.
    if (c.headless && c.start.empty() && !c.autoPlay)
        return fail("--headless needs --auto: without a window nobody answers the game");
    // Runs with --start have shown their --quit-after by now, so this catches the others:
    // "--headless --auto" fails, and adding "--matches 5" lets it pass.
    if (c.headless && c.matches == 0 && c.quitAfter <= 0)
        return fail("--headless needs --matches K or --quit-after SECONDS: it would never end");
    return c;
}
