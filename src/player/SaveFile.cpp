#include "player/SaveFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "player/Log.h"

namespace {

std::optional<std::size_t> g_writeLimit;

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Writes everything or fails; honours the test limit by writing up to it and then failing with ENOSPC,
// which is what a full disk does halfway through a file.
bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = bytes.size() - done;
        if (g_writeLimit) {
            if (done >= *g_writeLimit) {
                errno = ENOSPC;
                return false;
            }
            chunk = std::min(chunk, *g_writeLimit - done);
        }
        const ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's entry is on the disk too; failing here does not undo a
// save that has already replaced the file, so it is not reported as a failure.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

namespace SaveFile {

ReadResult read(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {ec ? ReadStatus::unreadable : ReadStatus::missing, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {ReadStatus::unreadable, {}};
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {ReadStatus::unreadable, {}};
    return {ReadStatus::ok, std::move(bytes)};
}

bool write(const std::string& path, std::string_view bytes) {
    const std::string folder = folderOf(path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);

    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        PlayerLog::write("cannot save '" + path + "': " + std::strerror(errno));
        return false;
    }
    errno = 0;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int why = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errno;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        PlayerLog::write("cannot save '" + path + "': " + std::strerror(why) + "; the previous file is kept");
        return false;
    }
    syncFolder(folder);
    return true;
}

void keepAsBad(const std::string& path, std::string_view why) {
    const std::string bad = path + ".bad";
    std::error_code ec;
    std::filesystem::rename(path, bad, ec);
    if (ec) {
        PlayerLog::write("the save file '" + path + "' is not a valid record (" + std::string(why) +
                         ") and could not be moved aside: " + ec.message() + "; starting from the defaults");
        return;
    }
    PlayerLog::write("the save file '" + path + "' is not a valid record (" + std::string(why) +
                     "); kept as '" + bad + "', starting from the defaults");
}

void setWriteLimitForTests(std::optional<std::size_t> bytes) {
    g_writeLimit = bytes;
}

}  // namespace SaveFile
