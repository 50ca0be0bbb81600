#include <cstdio>
#include <string>
#include <vector>

#include "App.h"
#include "platform/desktop/DesktopSettings.h"

int main(int argc, char** argv) {
    // The desktop host's own options (--video-ads, --open-links, ...) are taken out first; the
    // game's command line reads the rest. The host reads its options from the whole list again.
    const std::vector<std::string> all(argv + 1, argv + argc);
    std::vector<std::string> rest = all;
    DesktopSettings probe;
    probe.applyArgs(rest);
    std::vector<char*> gameArgv{argv[0]};
    for (auto& a : rest) gameArgv.push_back(a.data());
    gameArgv.push_back(nullptr);

    std::string error;
    auto cl = CommandLine::parse(static_cast<int>(gameArgv.size()) - 1, gameArgv.data(), error);
    if (!cl) {
        std::fprintf(stderr, "matgo: %s\n\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    return App(*cl, all).run();
}
