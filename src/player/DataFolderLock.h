#pragma once
#include <optional>
#include <string>

// One program at a time on a data folder: two would fail each other's saves and overwrite each
// other's records. The lock is the file "lock" in the folder, held with flock for the rest of the
// process (the system drops it when the process ends, however it ends).
namespace DataFolderLock {

inline constexpr const char* kLockName = "lock";

struct Refusal {
    bool heldByAnother = false;  // another program has the folder; otherwise the folder is unusable
    std::string why;             // in words for a person
};

// Takes the lock of folder (with its trailing '/'); taking it again for the same folder is free, and
// another folder's lock replaces the one held. Returns why not when another program holds it or the
// folder cannot be used.
std::optional<Refusal> acquire(const std::string& folder);

// The reason acquire() last gave for refusing folder, or nothing: saves must not touch a refused
// folder, since another program owns it.
std::optional<std::string> refusalFor(const std::string& folder);

}  // namespace DataFolderLock
