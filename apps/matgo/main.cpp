#include <cstdio>
#include <string>
#include <vector>

#include "App.h"
#include "platform/desktop/DesktopSettings.h"

int main(int argc, char** argv) {
    // The desktop host's own options (--video-ads, --open-links, ...) are taken out first; the
    // game's command line reads the rest.
    std::vector<std::string> rest(argv + 1, argv + argc);
    DesktopSettings probe;
    probe.applyArgs(rest);
    std::vector<std::string> hostArgs;
    {
        size_t r = 0;
        for (int i = 1; i < argc; ++i) {
            if (r < rest.size() && rest[r] == argv[i])
                ++r;
            else
                hostArgs.emplace_back(argv[i]);
        }
    }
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
    return App(*cl, hostArgs).run();
}
