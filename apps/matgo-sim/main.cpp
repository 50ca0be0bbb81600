/*
 * Picks the command named by the first argument and returns its result as the exit status. The
 * arguments are handed on unshifted, so a command's own options start at index 2. Usage mistakes
 * caught here exit with 2.
 */
#include <cstdio>
#include <cstring>

#include "Commands.h"

// matgo-sim: the rules engine without a screen, for balance work and benchmarks.

namespace {

const char* kHelp =
    "usage: matgo-sim <command> [options]\n"
    "\n"
    "commands:\n"
    "  play    one match with its full log\n"
    "  score   the points of a set of captured cards\n"
    "  run     many matches and their statistics\n"
    "  bench   the speed and the behaviour signature\n"
    "  ladder  the saved ladder played and settled match after match, as the game does it\n"
    "  records the saved records of a data folder: --show them, --set fields\n"
    "\n"
    "matgo-sim <command> --help tells more; matgo-sim --version prints the version.\n";

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first because argv[1] is null when no argument was given. That case
    // prints the help to stderr and exits with 2; help that was asked for goes to stdout with 0.
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "help")) {
        std::fputs(kHelp, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    if (!std::strcmp(argv[1], "--version")) {
        std::printf("matgo-sim %s\n", MATGO_VERSION);
        return 0;
    }
    // Names must match exactly, including case. A new command needs a line here and one in kHelp.
    const char* command = argv[1];
    if (!std::strcmp(command, "play")) return playCommand(argc, argv);
    if (!std::strcmp(command, "score")) return scoreCommand(argc, argv);
    if (!std::strcmp(command, "run")) return runCommand(argc, argv);
    if (!std::strcmp(command, "bench")) return benchCommand(argc, argv);
    if (!std::strcmp(command, "ladder")) return ladderCommand(argc, argv);
    if (!std::strcmp(command, "records")) return recordsCommand(argc, argv);
    std::fprintf(stderr, "matgo-sim: unknown command '%s'\n%s", command, kHelp);
    return 2;
}
