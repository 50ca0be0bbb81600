/*
 * Claims a data folder for this process through a non-blocking flock and remembers the latest
 * refusal. acquire prepares the folder, opens the lock file and locks it; a failure at any step
 * stores its reason, which refusalFor returns for that folder until another attempt replaces it.
 * The open descriptor is what holds the lock, so it is kept in g_fd.
 */
#include "player/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "player/SaveFile.h"

namespace {

// Process configuration, not a record: a reset of the records keeps the lock.
int g_fd = -1;
std::string g_folder;
std::string g_refusal;
std::string g_refusedFolder;

void release() {
    if (g_fd >= 0) ::close(g_fd);
    g_fd = -1;
    g_folder.clear();
}

}  // namespace

namespace DataFolderLock {

std::optional<Refusal> acquire(const std::string& folder) {
    if (g_fd >= 0 && folder == g_folder) return std::nullopt;
    // The old lock goes first, so a refusal below leaves no folder held.
    release();
    g_refusal.clear();
    g_refusedFolder = folder;
    if (auto why = SaveFile::makeFolder(folder)) {
        g_refusal = "cannot use the data folder '" + folder + "': " + *why;
        return Refusal{false, g_refusal};
    }
    const std::string path = folder + kLockName;
    // O_CLOEXEC keeps programs started by exec from inheriting the descriptor and prolonging the
    // lock; O_NOFOLLOW makes a symbolic link at this path fail.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        g_refusal = "cannot use the data folder '" + folder + "': " + std::strerror(errno);
        return Refusal{false, g_refusal};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved because close may overwrite errno.
        const int e = errno;
        ::close(fd);
        g_refusal = e == EWOULDBLOCK ? "another copy of the game is already using the data folder '" +
                                           folder + "'; close it first"
                                     : "cannot lock the data folder '" + folder + "': " + std::strerror(e);
        return Refusal{e == EWOULDBLOCK, g_refusal};
    }
    g_fd = fd;
    g_folder = folder;
    g_refusedFolder.clear();
    return std::nullopt;
}

std::optional<std::string> refusalFor(const std::string& folder) {
    if (g_refusal.empty() || folder != g_refusedFolder) return std::nullopt;
    return g_refusal;
}

}  // namespace DataFolderLock
