#pragma once

// The subcommands of matgo-sim. Each returns the process exit code: 0 success, 1 a failure it found
// (an invariant check), 2 a bad argument.
int playCommand(int argc, char** argv);
int scoreCommand(int argc, char** argv);
int runCommand(int argc, char** argv);
int benchCommand(int argc, char** argv);
int ladderCommand(int argc, char** argv);
int recordsCommand(int argc, char** argv);
