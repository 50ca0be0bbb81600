/*
 * Finds resources by name under a list of root folders, and reads and writes whole files. Lookups
 * try each search path under each root before the bare roots, and names that cannot be found are
 * remembered and reported once. Reading goes through that lookup, while writing takes the path
 * exactly as given; writablePath supplies a folder for it.
 */
#include "engine/FileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::string withSlash(std::string dir) {
    // An empty string stays empty, since a slash would turn it into the file system's root. "data"
    // becomes "data/", so paths can be joined by plain addition.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}
// A plain stat: std::filesystem would build (and allocate) a path for every question.
bool isRegularFile(const std::string& p) {
    struct stat st;
    // stat follows symbolic links, so a link to a file counts; a folder does not.
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

FileUtils::FileUtils() = default;

void FileUtils::setResourceRoots(std::vector<std::string> roots) {
    roots_.clear();
    for (auto& r : roots) roots_.push_back(withSlash(std::move(r)));
}

void FileUtils::addResourceRoot(const std::string& root) {
    roots_.push_back(withSlash(root));
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (auto& p : paths) searchPaths_.push_back(withSlash(std::move(p)));
}

std::optional<std::string> FileUtils::findFile(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    if (name.front() == '/') return isRegularFile(name) ? std::optional(name) : std::nullopt;
    // Search paths outrank roots. With roots a/ and b/ and search path hd/, the name x.png is
    // tried as a/hd/x.png, b/hd/x.png, a/x.png and b/x.png.
    for (const auto& sp : searchPaths_)
        for (const auto& root : roots_) {
            std::string p = root + sp + name;
            if (isRegularFile(p)) return p;
        }
    for (const auto& root : roots_) {
        std::string p = root + name;
        if (isRegularFile(p)) return p;
    }
    // Relative to the working directory last, so a test can name a file it just wrote.
    if (roots_.empty() && isRegularFile(name)) return name;
    return std::nullopt;
}

std::optional<std::string> FileUtils::fullPathForFilename(const std::string& name) {
    auto found = findFile(name);
    // Only this lookup records a miss; findFile can be used to probe for optional files without a
    // warning.
    if (!found) recordMissing(name);
    return found;
}

void FileUtils::recordMissing(const std::string& name) {
    if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return;
    missing_.push_back(name);
    logWarning("missing resource: %s", name.c_str());
}

// An empty file gives an empty vector, which is different from the nullopt of a file that is
// missing or cannot be opened.
std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& name) {
    auto path = fullPathForFilename(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> FileUtils::readText(const std::string& name) {
    auto bytes = readFile(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = withSlash(dir);
}

std::string FileUtils::writablePath() {
    // The engine has no folder of its own: the program names it (a game knows where its player's
    // files belong). Until then the working folder is the only honest answer.
    if (writable_.empty()) return "./";
    std::error_code ec;
    // Runs on each call, so a folder deleted meanwhile is made again. The error_code form reports
    // failure without throwing, and the path is returned even then.
    fs::create_directories(writable_, ec);
    if (ec) logWarning("cannot create the data folder %s: %s", writable_.c_str(), ec.message().c_str());
    return writable_;
}

// Replaces the whole file. Missing parent folders are not created, and a relative path starts at
// the working folder, not at a resource root.
bool FileUtils::writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

bool FileUtils::writeFile(const std::string& path, const std::string& text) {
    return writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace engine
