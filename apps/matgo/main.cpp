#include <cstdio>

#include "App.h"

int main(int argc, char** argv) {
    std::string error;
    auto cl = CommandLine::parse(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "matgo: %s\n\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    return App(*cl).run();
}
