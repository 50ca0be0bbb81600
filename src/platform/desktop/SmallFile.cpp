/*
 * Reads a whole file into memory under a size limit and reports the outcome as a status. It opens
 * first and then checks the open descriptor, so the file that was checked is also the one that is
 * read.
 */
#include "platform/desktop/SmallFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

SmallFile SmallFile::read(const std::string& path, size_t maxBytes) {
    SmallFile f;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A file that does not exist keeps the default status, missing, with no error text.
        if (errno != ENOENT) {
            f.status = Status::unreadable;
            f.error = "cannot open " + path + ": " + std::strerror(errno);
        }
        return f;
    }
    const std::string tooLarge = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    struct stat st {};
    // A failed fstat is reported as notRegular too.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        f.status = Status::notRegular;
        f.error = path + " is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        f.status = Status::tooLarge;
        f.error = tooLarge;
    } else {
        f.status = Status::ok;
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            // A signal interrupted the read before any data came; try again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                f.status = Status::unreadable;
                f.error = "cannot read " + path + ": " + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            f.text.append(buf, size_t(n));
            // Tested after each block, so text passes the limit by at most one buffer before
            // reading stops.
            if (f.text.size() > maxBytes) {  // it grew while being read
                f.status = Status::tooLarge;
                f.error = tooLarge;
                break;
            }
        }
        // A partly read file is not handed out.
        if (f.status != Status::ok) f.text.clear();
    }
    ::close(fd);
    return f;
}
