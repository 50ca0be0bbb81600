// matgo-net: one action of the game-server protocol through the game's own client, for checks and
// for operators. Prints the result code and the records the answer filled.
//
//   matgo-net --server URL --data-dir DIR [--devid ID] [record options] ACTION
//
// The device id is --devid, else the one the game keeps in the data folder.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Backends.h"
#include "engine/Director.h"
#include "net/WWW.h"
#include "platform/DeviceUtil.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/PrefsOnline.h"

namespace {

const char* kUsage =
    "usage: matgo-net --server URL --data-dir DIR [--devid ID] [options] ACTION\n"
    "  ACTION: set_userinfo update_userinfo update_score get_myrank get_rank get_gift accept_gift\n"
    "          get_userinfo get_app buy_item\n"
    "  --nickname TEXT --msg TEXT --avatar N --money N --ruby N --score N   the player's record\n"
    "  --refer week_best|own_asset|honor_edifice   the ranking list (default week_best)\n"
    "  --index N     the gift to accept (-1 all, the default)\n"
    "  --app-version V   the game version get_app checks (default 1.1)\n"
    "  --version     print the program's version and stop\n"
    "Prints \"code N\" (0 success, 1 refused, 2 HTTP failed, 3 no response, 4 unreadable, 5 no answer\n"
    "in time), then the records. Exit status 0 for code 0, 1 for another code, 2 for a bad command.\n";

// Accepts a value only when the whole text is one decimal number. std::stoll stops at the first
// character it cannot use, so "12x" leaves used at 2 while the size is 3 and is refused.
std::optional<int64_t> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t used = 0;
    try {
        const long long v = std::stoll(text, &used, 10);
        if (used != text.size()) return std::nullopt;
        return v;
    } catch (...) {
        // std::stoll throws both for text without digits and for a number beyond long long; either
        // ends as nullopt, so the caller has one failure to handle.
        return std::nullopt;
    }
}

// Returns the exit status for a bad command, so main can report and leave in one return statement.
int usageError(const std::string& message) {
    std::fprintf(stderr, "matgo-net: %s\n\n%s", message.c_str(), kUsage);
    return 2;
}

// Prints from the Player and Prefs statics, one tab-separated record a line with its kind in the
// first column. An action without a case here prints nothing after its code.
void printRecords(int action) {
    switch (action) {
        case WWW_GET_MYRANK:
            std::printf("myrank\t%d\t%lld\n", Prefs::myRank.rank,
                        static_cast<long long>(Prefs::myRank.score));
            break;
        case WWW_GET_RANK:
            for (const RankItem& r : Prefs::ranks)
                std::printf("rank\t%d\t%s\t%s\t%d\t%lld\n", r.rank, r.nickname.c_str(), r.message.c_str(),
                            r.avatar, static_cast<long long>(r.score));
            break;
        case WWW_GET_GIFT:
            for (const GiftItem& g : Prefs::gifts)
                std::printf("gift\t%d\t%d\t%d\t%s\n", g.id, static_cast<int>(g.kind), g.count,
                            g.sender.c_str());
            break;
        case WWW_GET_USERINFO:
            std::printf("nickname\t%s\nmsg\t%s\n", Player::name.c_str(), Player::message.c_str());
            break;
        case WWW_GET_APP:
            std::printf("version_ok\t%d\n", Prefs::versionOK ? 1 : 0);
            break;
        default:
            break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string server, dataDir, devid, actionName;
    // Passed to run() whatever the action is; -1 stands until --index replaces it.
    int index = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("matgo-net %s\n", MATGO_VERSION);
            return 0;
        }
        // rfind with position 0 tests only the start of the word. A word without the leading "--"
        // is the action, and a second one is refused.
        if (a.rfind("--", 0) != 0) {
            if (!actionName.empty()) return usageError("one action at a time");
            actionName = a;
            continue;
        }
        if (i + 1 >= args.size()) return usageError(a + " needs a value");
        // The value is taken as it stands and stepped over, so "--index -1" works and a text value
        // may itself begin with "--".
        const std::string& v = args[++i];
        // Parsed for each option, but a failure matters only for the numeric ones: a nickname may
        // be "12" or "abc".
        const auto n = number(v);
        // Each option whose branch below dereferences n must be listed here, since this check is
        // what guarantees that n holds a number.
        const bool numeric =
            a == "--avatar" || a == "--money" || a == "--ruby" || a == "--score" || a == "--index";
        if (numeric && !n) return usageError(a + ": " + v + " is not a number");
        // Record options are written straight into the Player and Prefs statics, while the server,
        // folder, id and index wait in locals until the whole command has been checked.
        if (a == "--server")
            server = v;
        else if (a == "--data-dir")
            dataDir = v;
        else if (a == "--devid")
            devid = v;
        else if (a == "--nickname")
            Player::name = v;
        else if (a == "--msg")
            Player::message = "[" + v + "]";
        else if (a == "--avatar")
            Player::avatarID = static_cast<int>(*n);
        else if (a == "--money")
            Player::money = *n;
        else if (a == "--ruby")
            Player::ruby = static_cast<int>(*n);
        else if (a == "--score")
            Player::takeMaxMoney = *n;
        else if (a == "--index")
            index = static_cast<int>(*n);
        else if (a == "--refer")
            Prefs::rankType = v;
        else if (a == "--app-version")
            Prefs::versionStr = v;
        else
            return usageError("unknown option " + a);
    }
    // A missing action also gives a negative number here, so the message tells the two cases apart
    // by the empty name.
    const int action = wwwActionNamed(actionName);
    if (action < 0) return usageError(actionName.empty() ? "no action" : "unknown action " + actionName);
    if (dataDir.empty()) return usageError("--data-dir is needed");
    // Must come before getDataPath() below, which has to point into the folder given on the
    // command line.
    Prefs::setDataPath(dataDir);
    if (!WWW::setBaseURL(server)) return usageError("--server needs an http:// or https:// URL");
    if (devid.empty()) {
        // The id is the first line of the file. If the file cannot be opened, getline leaves devid
        // empty and the next check reports it.
        std::ifstream in(Prefs::getDataPath() + "device_id");
        std::getline(in, devid);
    }
    if (devid.empty()) return usageError("no device id: give --devid or a data folder the game has used");
    DeviceUtil::deviceID = devid;

    auto director = engine::Director::create(engine::createNullBackend());
    if (!director) return 1;
    std::optional<int> code;
    WWW* www = WWW::getInstance();
    if (!www->run(action, nullptr, index)) return 1;
    // The lambda writes to the local code by reference, so it must not be called once main has
    // returned. Its first argument is ignored.
    www->setCallback([&](int, int c) { code = c; });
    const float frame = 1.0f / 60.0f;
    // An optional is needed because 0 is itself a result, the successful one. Nothing here limits
    // the wait: the loop ends only when the callback delivers a code.
    while (!code) {
        director->step(frame);
        // 16667 microseconds is about 1/60 s, so the time handed to step() runs close to real
        // time.
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    std::printf("code %d\n", *code);
    printRecords(action);
    WWW::destroyInstance();
    return *code == 0 ? 0 : 1;
}
