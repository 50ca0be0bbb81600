#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe whole-file writes for the save files.
namespace SaveFile {

enum class ReadStatus { ok, missing, unreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::missing;
    std::string bytes;
};

ReadResult read(const std::string& path);

// Replaces the file at path with bytes so that a crash or a full disk at any moment leaves either the
// old file or the new one, whole: the bytes go to "<path>.tmp" in the same folder, are flushed to the
// disk, and the temporary file is renamed over path. The folder is created when missing. On failure
// the temporary file is removed, the old file is untouched, the reason is logged and false returned.
bool write(const std::string& path, std::string_view bytes);

// Moves a file that could not be read as a record aside to "<path>.bad" (replacing an older one), so
// that the fresh record written next does not destroy what the player may want to recover.
void keepAsBad(const std::string& path, std::string_view why);

// For tests: after this many bytes of one file have been written, the next write fails as a full
// disk would. nullopt (the default) lets every write through.
void setWriteLimitForTests(std::optional<std::size_t> bytes);

}  // namespace SaveFile
