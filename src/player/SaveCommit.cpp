#include "player/SaveCommit.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "player/Log.h"
#include "player/SaveFile.h"

// Index
//   1. Test hooks and the steps of a commit
//   2. Files and names
//   3. The commit list
//   4. commit / recover

namespace {

// ---- 1. Test hooks and the steps of a commit --------------------------------------------------------

std::optional<std::size_t> g_writeLimit;
std::optional<long> g_crashAfter;
long g_steps = 0;

// Called just before each change to the disk.
void step() {
    if (g_crashAfter && g_steps >= *g_crashAfter) ::_exit(SaveCommit::kCrashExitCode);
    ++g_steps;
}

std::string errorText(int e) {
    return std::strerror(e);
}

// ---- 2. Files and names -----------------------------------------------------------------------------

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string baseOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporary names: "<target>.tmp.<process>-<serial>-<random>". The random part keeps a name from an
// earlier run (same process number, same serial) from ever matching one of this run.
std::string tempSuffix() {
    static unsigned serial = 0;
    static const unsigned salt = std::random_device{}();
    char buf[64];
    std::snprintf(buf, sizeof buf, ".tmp.%ld-%u-%08x", static_cast<long>(::getpid()), ++serial, salt);
    return buf;
}

bool isTempName(const std::string& name) {
    const auto at = name.rfind(".tmp.");
    if (at == std::string::npos || at == 0 || at + 5 >= name.size()) return false;
    for (size_t i = at + 5; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return false;
    }
    return true;
}

// A plain file name inside the folder: no path, no "." or "..".
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos && name.find('\n') == std::string::npos &&
           name.find('\t') == std::string::npos;
}

// Writes everything or fails; honours the test limit by writing up to it and then failing with ENOSPC,
// which is what a full disk does halfway through a file. The first half and the rest are two steps, so
// a crash can also fall in the middle of a file.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    const std::size_t half = bytes.size() / 2;
    step();
    while (done < bytes.size()) {
        if (done == half && half > 0) step();
        std::size_t chunk = (done < half ? half : bytes.size()) - done;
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

// A new temporary file beside target holding bytes, flushed to the disk. Returns its full path, or
// empty with why set.
std::string writeTemp(const std::string& target, const std::string& bytes, std::string& why) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = target + tempSuffix();
        step();
        // O_EXCL with O_CREAT never opens an existing file nor follows a link planted at the name.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            why = errorText(errno);
            return {};
        }
        bool ok = writeAll(fd, bytes);
        if (ok) {
            step();
            ok = ::fsync(fd) == 0;
        }
        int e = ok ? 0 : errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            e = errno;
        }
        if (!ok) {
            ::unlink(temp.c_str());
            why = errorText(e);
            return {};
        }
        return temp;
    }
    why = "no free temporary name";
    return {};
}

// The renames are only durable once the folder's entries are on the disk too.
void syncFolder(const std::string& folder) {
    step();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool renameStep(const std::string& from, const std::string& to) {
    step();
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void unlinkStep(const std::string& path) {
    step();
    ::unlink(path.c_str());
}

// ---- 3. The commit list -----------------------------------------------------------------------------
//
//   matgo records commit
//   <temporary name> TAB <target name>        (one line a file, names inside the folder)
//   end <count> <checksum>
// The checksum (FNV-1a of everything before the "end" line) tells a whole list from a damaged one.

struct Entry {
    std::string temp, target;
};

constexpr const char* kJournalHeader = "matgo records commit\n";

uint32_t checksum(const std::string& text) {
    uint32_t h = 2166136261u;
    for (const unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

std::string journalText(const std::vector<Entry>& entries) {
    std::string text = kJournalHeader;
    for (const Entry& e : entries) text += e.temp + "\t" + e.target + "\n";
    char end[64];
    std::snprintf(end, sizeof end, "end %zu %08x\n", entries.size(), checksum(text));
    return text + end;
}

std::optional<std::vector<Entry>> parseJournal(const std::string& text) {
    if (text.rfind(kJournalHeader, 0) != 0) return std::nullopt;
    const auto endAt = text.rfind("end ");
    if (endAt == std::string::npos || text.back() != '\n') return std::nullopt;
    const std::string body = text.substr(0, endAt);
    std::vector<Entry> entries;
    size_t at = std::strlen(kJournalHeader);
    while (at < body.size()) {
        const auto nl = body.find('\n', at);
        if (nl == std::string::npos) return std::nullopt;
        const std::string line = body.substr(at, nl - at);
        const auto tab = line.find('\t');
        if (tab == std::string::npos) return std::nullopt;
        Entry e{line.substr(0, tab), line.substr(tab + 1)};
        if (!isPlainName(e.temp) || !isPlainName(e.target) || !isTempName(e.temp)) return std::nullopt;
        entries.push_back(std::move(e));
        at = nl + 1;
    }
    char end[64];
    std::snprintf(end, sizeof end, "end %zu %08x\n", entries.size(), checksum(body));
    if (text.substr(endAt) != end) return std::nullopt;
    return entries;
}

// Step 3 of a commit, also run by recover(): a temporary file already renamed is simply gone.
std::optional<std::string> rollForward(const std::string& folder, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        struct stat st {};
        if (::lstat((folder + e.temp).c_str(), &st) != 0) continue;
        if (!renameStep(folder + e.temp, folder + e.target))
            return "cannot finish saving '" + folder + e.target + "': " + errorText(errno);
    }
    syncFolder(folder);
    unlinkStep(folder + SaveCommit::kJournalName);
    syncFolder(folder);
    return std::nullopt;
}

void removeStaleTemps(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) return;
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        struct stat st {};
        if (isTempName(name) && ::lstat((folder + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            stale.push_back(name);
    }
    ::closedir(d);
    for (const std::string& name : stale) ::unlink((folder + name).c_str());
}

}  // namespace

namespace SaveCommit {

// ---- 4. commit / recover ----------------------------------------------------------------------------

std::optional<std::string> commit(const std::vector<File>& files) {
    if (files.empty()) return std::nullopt;
    const std::string folder = folderOf(files.front().path);
    for (const File& f : files)
        if (folderOf(f.path) != folder) return "the files of one save lie in different folders";
    if (auto why = SaveFile::makeFolder(folder)) return why;
    // A list left by an earlier commit whose last renames failed is finished first: a new list
    // would replace it and lose them.
    struct stat st {};
    if (::lstat((folder + kJournalName).c_str(), &st) == 0)
        if (auto why = recover(folder)) return why;

    std::vector<Entry> entries;
    auto abandon = [&](std::string why) -> std::optional<std::string> {
        for (const Entry& e : entries) ::unlink((folder + e.temp).c_str());
        return why;
    };
    for (const File& f : files) {
        std::string why;
        const std::string temp = writeTemp(f.path, f.bytes, why);
        if (temp.empty()) return abandon("cannot write '" + f.path + "': " + why);
        entries.push_back({baseOf(temp), baseOf(f.path)});
    }

    if (entries.size() == 1) {
        if (!renameStep(folder + entries[0].temp, folder + entries[0].target))
            return abandon("cannot replace '" + files[0].path + "': " + errorText(errno));
        syncFolder(folder);
        return std::nullopt;
    }

    std::string why;
    const std::string journalTemp = writeTemp(folder + kJournalName, journalText(entries), why);
    if (journalTemp.empty()) return abandon("cannot write the commit list: " + why);
    if (!renameStep(journalTemp, folder + kJournalName)) {
        const int e = errno;
        ::unlink(journalTemp.c_str());
        return abandon("cannot commit: " + errorText(e));
    }
    // Committed: from here on a restart completes the save if this process does not.
    syncFolder(folder);
    return rollForward(folder, entries);
}

std::optional<std::string> recover(const std::string& dir) {
    const std::string folder = dir.empty() || dir.back() == '/' ? dir : dir + "/";
    const std::string journal = folder + kJournalName;
    SaveFile::ReadResult list = SaveFile::read(journal);
    if (list.status == SaveFile::ReadStatus::missing) {
        removeStaleTemps(folder);
        return std::nullopt;
    }
    if (list.status == SaveFile::ReadStatus::unreadable)
        return "the commit list '" + journal + "' cannot be read: " + list.why;
    const auto entries = list.status == SaveFile::ReadStatus::ok ? parseJournal(list.bytes) : std::nullopt;
    if (!entries) {
        SaveFile::keepAsBad(journal, "a damaged commit list; the records stay as they were");
        return std::nullopt;
    }
    if (auto why = rollForward(folder, *entries)) return why;
    PlayerLog::write("finished a save that was interrupted: " + std::to_string(entries->size()) +
                     " record files in '" + folder + "'");
    removeStaleTemps(folder);
    return std::nullopt;
}

void setWriteLimitForTests(std::optional<std::size_t> bytes) {
    g_writeLimit = bytes;
}

void setCrashAfterStepsForTests(std::optional<long> steps) {
    g_crashAfter = steps;
    g_steps = 0;
}

long stepsTakenForTests() {
    return g_steps;
}

}  // namespace SaveCommit
