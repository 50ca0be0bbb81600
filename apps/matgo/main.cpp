#include <cstdio>
#include <string>
#include <vector>

#include "App.h"

int main(int argc, char** argv) {
    std::string error;
    auto cl = CommandLine::parse(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "matgo: %s\ntry: matgo --help\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("matgo %s\n", MATGO_VERSION);
        return 0;
    }
    // The desktop host takes its own options (--video-ads, --open-links, ...) from the list.
    return App(*cl, cl->hostArgs).run();
}
