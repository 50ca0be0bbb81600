#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/SaveCommit.h"

// Reading and writing the save files.
//
// Reading trusts nothing in the folder: a file is opened without blocking (a pipe never hangs the
// start), only a regular file of at most kMaxRecordBytes is read (a link to a device or a huge file
// is not a record), and nothing throws.
//
// Writing never leaves a half-written record: see SaveCommit.h for how the files of one save reach
// the disk together, and Settlement.h for gathering the saves of one settlement into one commit.
namespace SaveFile {

// Records are single lines well under 1 KB; anything larger is not ours.
inline constexpr std::size_t kMaxRecordBytes = 4096;

// How many set-aside copies of one file are kept; the oldest go first.
inline constexpr int kKeptBadCopies = 5;

enum class ReadStatus {
    ok,          // bytes holds the whole file
    missing,     // no such file: the normal first run
    unreadable,  // it exists but cannot be read now (permission, an I/O error): keep it, never overwrite it
    notARecord,  // it can never be a record (a folder, a pipe, a device, too large): set it aside
};

struct ReadResult {
    ReadStatus status = ReadStatus::missing;
    std::string bytes;
    std::string why;  // for unreadable and notARecord
};

ReadResult read(const std::string& path);

// Replaces the file at path with bytes. Inside an open Settlement the bytes wait for its commit and
// true is returned; otherwise the file is committed at once (see SaveCommit::commit). A file that
// could not be read at start-up (markUnreadable) is never overwritten. A failure is logged, recorded
// in SaveHealth, and false returned; the old file is then untouched.
bool write(const std::string& path, std::string_view bytes);

// Commits files as one (SaveCommit::commit), with the checks and reports of write(). Settlement uses
// it for the files it gathered.
bool commitAll(const std::vector<SaveCommit::File>& files);

// Moves a file that is not a record aside to "<path>.bad.<n>", n one more than the newest copy, so
// that the fresh record written next destroys nothing the player may want back; at most
// kKeptBadCopies copies are kept. The log says which copy holds what. Returns the copy's path, or
// empty when the file could not be moved (it is then never overwritten, as with markUnreadable).
std::string keepAsBad(const std::string& path, std::string_view why);

// Remembers that path exists but could not be read: it is logged, recorded in SaveHealth, and every
// later save that includes it fails instead of replacing it.
void markUnreadable(const std::string& path, std::string_view why);

// Creates a folder and the folders above it that are missing, each readable only by its owner.
// Returns the reason when the folder cannot be made or is not a folder.
std::optional<std::string> makeFolder(const std::string& dir);

}  // namespace SaveFile
