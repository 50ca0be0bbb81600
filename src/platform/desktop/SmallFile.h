#pragma once
// Reading the desktop host's small files in the data folder (desktop_host.txt, device_id), which
// anyone can replace with something else: opened without blocking, so a FIFO or a device put in
// their place neither hangs the start nor feeds it without end, and read only when they are
// regular files of at most `maxBytes`.

#include <cstddef>
#include <string>

struct SmallFile {
    enum class Status { ok, missing, notRegular, tooLarge, unreadable };
    Status status = Status::missing;
    std::string text;   // the whole file when ok
    std::string error;  // why not, for the log ("... is not a regular file"), when neither ok nor missing

    static SmallFile read(const std::string& path, size_t maxBytes);
};
