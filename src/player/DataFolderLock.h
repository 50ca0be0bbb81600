#pragma once
#include <optional>
#include <string>

// One program at a time on a data folder: two would fail each other's saves and overwrite each
// other's records. The lock is the file "lock" in the folder, held with flock for the rest of the
// process (the system drops it when the process ends, however it ends).
namespace DataFolderLock {

inline constexpr const char* kLockName = "lock";

// Takes the lock of folder (with its trailing '/'); taking it again for the same folder is free, and
// another folder's lock replaces the one held. Returns the reason, in words for a person, when
// another program holds it or the folder cannot be used.
std::optional<std::string> acquire(const std::string& folder);

// The reason acquire() last gave for refusing folder, or nothing: saves must not touch a refused
// folder, since another program owns it.
std::optional<std::string> refusalFor(const std::string& folder);

}  // namespace DataFolderLock
