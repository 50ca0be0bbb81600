/*
 * Reads, replaces and sets aside the save files. read() sorts a path into ok, missing, unreadable
 * or notARecord. keepAsBad() moves an invalid file to a numbered copy, while markUnreadable()
 * leaves a file in place and puts its path in the shared set Records::state.saves.unreadable.
 * commitAll() refuses a group that holds such a path, so the marking must come before any save of
 * that file. write() offers its bytes to Settlement first and otherwise commits them as a group of
 * one.
 */
#include "player/SaveFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "player/DataFolderLock.h"
#include "player/Log.h"
#include "player/Records.h"
#include "player/SaveHealth.h"
#include "player/Settlement.h"

namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

// Permission problems and passing trouble: the file may well be a good record, so it is kept as it is.
bool passingTrouble(int e) {
    // An errno left out of this list makes read() answer notARecord instead, as ENXIO does when
    // the path is a socket on Linux.
    return e == EACCES || e == EPERM || e == EIO || e == EMFILE || e == ENFILE || e == ENOMEM || e == EINTR ||
           e == EAGAIN || e == ENOTDIR || e == ENAMETOOLONG || e == EOVERFLOW;
}

// The numbers n of the copies "<base>.bad.<n>" in folder, in ascending order.
std::vector<long> badCopyNumbers(const std::string& folder, const std::string& base) {
    std::vector<long> numbers;
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) return numbers;
    const std::string prefix = base + ".bad.";
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        // At most nine digits, so std::stol cannot overflow even where long has 32 bits.
        if (digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        numbers.push_back(std::stol(digits));
    }
    ::closedir(d);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Removes a set-aside copy, which may be a folder someone put in a record's place.
void removeCopy(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a link is itself unlinked and its target stays.
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        if (DIR* d = ::opendir(path.c_str())) {
            std::vector<std::string> names;
            while (const dirent* e = ::readdir(d)) {
                const std::string n = e->d_name;
                if (n != "." && n != "..") names.push_back(n);
            }
            ::closedir(d);
            // The names were collected and the folder closed first, so nothing is removed under a
            // running readdir() and nested folders do not pile up open descriptors.
            for (const std::string& n : names) removeCopy(path + "/" + n);
        }
        ::rmdir(path.c_str());
        return;
    }
    ::unlink(path.c_str());
}

}  // namespace

namespace SaveFile {

ReadResult read(const std::string& path) {
    // Non-blocking, so that a pipe put in a record's place answers at once instead of waiting for a
    // writer; no controlling terminal from a terminal device.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        // ENOENT also comes from a link whose target is gone. lstat sees the link itself, so only
        // a path with nothing at it counts as missing.
        if (e == ENOENT) {
            struct stat st {};
            if (::lstat(path.c_str(), &st) == 0)
                return {ReadStatus::notARecord, {}, "it is a link to nothing"};
            return {ReadStatus::missing, {}, {}};
        }
        if (passingTrouble(e)) return {ReadStatus::unreadable, {}, std::strerror(e)};
        return {ReadStatus::notARecord, {}, std::strerror(e)};
    }
    // Asks the open descriptor, not the path, so the type and size belong to the very file that is
    // read below.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return {ReadStatus::unreadable, {}, std::strerror(e)};
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return {ReadStatus::notARecord, {}, kindOf(st.st_mode)};
    }
    const auto tooLarge = [](std::size_t n) {
        return "it holds " + std::to_string(n) + " bytes or more; a record is at most " +
               std::to_string(kMaxRecordBytes);
    };
    if (static_cast<std::size_t>(st.st_size) > kMaxRecordBytes) {
        ::close(fd);
        return {ReadStatus::notARecord, {}, tooLarge(static_cast<std::size_t>(st.st_size))};
    }
    // Read one byte past the cap: a file that grows while it is read is caught as well.
    std::string bytes(kMaxRecordBytes + 1, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return {ReadStatus::unreadable, {}, std::strerror(e)};
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > kMaxRecordBytes) return {ReadStatus::notARecord, {}, tooLarge(got)};
    bytes.resize(got);
    return {ReadStatus::ok, std::move(bytes), {}};
}

// The first reason found wins and the later checks are skipped: the folder lock's refusal, then an
// unreadable path, then the commit itself. A failure is logged, recorded in SaveHealth and
// returned as false.
bool commitAll(const std::vector<SaveCommit::File>& files) {
    if (files.empty()) return true;
    std::optional<std::string> why;
    const std::string folder = folderOf(files.front().path);
    if (auto refusal = DataFolderLock::refusalFor(folder)) why = *refusal;
    // One unreadable path holds back the whole group. Paths are matched as plain strings, so a
    // file must be spelled here as it was when marked.
    for (const SaveCommit::File& f : files) {
        if (!why && Records::state.saves.unreadable.count(f.path) != 0)
            why = "the save file '" + f.path + "' could not be read, so it is not overwritten";
    }
    if (!why) why = SaveCommit::commit(files);
    if (!why) return true;
    std::string names;
    for (const SaveCommit::File& f : files) names += (names.empty() ? "'" : ", '") + f.path + "'";
    PlayerLog::write("cannot save " + names + ": " + *why + "; the previous files are kept");
    SaveHealth::recordFailure(*why);
    return false;
}

bool write(const std::string& path, std::string_view bytes) {
    // A true from stage() ends the call here, so write() can return true without commitAll()
    // having run.
    if (Settlement::stage(path, bytes)) return true;
    return commitAll({{path, std::string(bytes)}});
}

// Returns the copy's path, or an empty string when the rename failed; the path then joins the
// unreadable set and commitAll() refuses it.
std::string keepAsBad(const std::string& path, std::string_view why) {
    const auto slash = path.find_last_of('/');
    const std::string folder = folderOf(path);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::vector<long> older = badCopyNumbers(folder, base);
    // One above the highest number, with gaps left alone, so that numbers follow age: copies 2 and
    // 5 lead to 6.
    const long next = older.empty() ? 1 : older.back() + 1;
    const std::string copy = path + ".bad." + std::to_string(next);
    if (::rename(path.c_str(), copy.c_str()) != 0) {
        // Left where it is, it must not be overwritten either: the player may still want it back.
        const std::string reason = "the save file '" + path + "' is not a valid record (" + std::string(why) +
                                   ") and could not be moved aside: " + std::strerror(errno);
        Records::state.saves.unreadable.insert(path);
        PlayerLog::write(reason + "; it is not overwritten, the defaults are used for now");
        SaveHealth::recordFailure(reason);
        return {};
    }
    // The oldest copies go once there are too many; the log of their day said what they held.
    const std::size_t keepOlder = kKeptBadCopies - 1;
    // Removes from the lowest number up. If kKeptBadCopies were 3 and the older copies 4, 5 and 6,
    // keepOlder would be 2: copy 4 goes, while 5, 6 and the new 7 remain. Written as a sum, the
    // test cannot wrap below zero when there are few copies.
    for (std::size_t i = 0; i + keepOlder < older.size(); ++i)
        removeCopy(path + ".bad." + std::to_string(older[i]));
    PlayerLog::write("the save file '" + path + "' is not a valid record (" + std::string(why) +
                     "); kept as '" + copy + "', starting from the defaults");
    return copy;
}

void markUnreadable(const std::string& path, std::string_view why) {
    Records::state.saves.unreadable.insert(path);
    const std::string reason = "the save file '" + path + "' cannot be read (" + std::string(why) + ")";
    PlayerLog::write(reason + "; it is left as it is and not overwritten, the defaults are used for now");
    SaveHealth::recordFailure(reason);
}

// Creates the missing levels from the top down: "/a/b" tries "/a", then "/a/b". An empty dir
// creates nothing and fails at the stat.
std::optional<std::string> makeFolder(const std::string& dir) {
    std::string path;
    size_t at = 0;
    while (at <= dir.size()) {
        size_t slash = dir.find('/', at);
        if (slash == std::string::npos) slash = dir.size();
        path = dir.substr(0, slash);
        at = slash + 1;
        if (path.empty() || path == "." || path == "..") continue;
        // EEXIST is also what a plain file at this path gives, which is why the finished path is
        // checked to be a folder below.
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot create '" + path + "': " + std::strerror(errno);
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return "cannot use '" + dir + "': " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return "'" + dir + "' is not a folder";
    return std::nullopt;
}

}  // namespace SaveFile
