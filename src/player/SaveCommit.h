#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Several files of one folder replaced as one: after a crash at any moment (a kill, a power cut once
// the disk has what was flushed) the folder holds all of the old contents or all of the new ones.
//
// How (the way database journals do it):
//   1. every new content goes to its own fresh temporary file beside its target (a unique name,
//      created exclusively and never through a link, readable only by its owner) and is flushed;
//   2. with more than one file, a commit list naming each temporary file and its target is written
//      the same way and renamed to kJournalName: that rename is the moment of the commit;
//   3. each temporary file is renamed over its target, the folder flushed, the list removed.
//   A single file needs no list: its rename alone is the commit.
// A crash before step 2's rename leaves only temporary files, which recover() removes; a crash after
// it leaves the list, and recover() finishes the renames at the next start. Nothing reads a record
// before recover() has run, and the folder's lock keeps a second program from writing meanwhile.
namespace SaveCommit {

inline constexpr const char* kJournalName = "records.commit";

struct File {
    std::string path;  // full path; every file of one commit lies in the same folder
    std::string bytes;
};

// Returns the reason when the commit did not happen (the old files are then all in place), or
// nothing when every file holds its new content.
std::optional<std::string> commit(const std::vector<File>& files);

// Finishes a commit that a crash interrupted and removes temporary files left by one that had not
// reached its commit. A damaged commit list is set aside and the records stay as they are. Returns the
// reason when the folder could not be put in order.
std::optional<std::string> recover(const std::string& folder);

// ---- Test hooks ------------------------------------------------------------------------------------

// After this many bytes of one file have been written, the next write fails as a full disk would.
void setWriteLimitForTests(std::optional<std::size_t> bytes);

// Every change a commit makes to the disk (creating, writing, flushing, renaming, removing) is a
// step. With a count set, the process ends with _exit(kCrashExitCode) just before step count + 1, as
// if killed there. Counting starts again from 0 when the count is set.
inline constexpr int kCrashExitCode = 86;
void setCrashAfterStepsForTests(std::optional<long> steps);
long stepsTakenForTests();

}  // namespace SaveCommit
