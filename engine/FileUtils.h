#pragma once
// Files: where resources are found, where the game may write, and what was asked for but missing.
//
// A resource name such as "game/pae/0.png" is looked up, in order, under each search path of each
// resource root ("images/", "fonts/", "sounds/", "texts/", "pref/" as the game sets them), then
// directly under each root. Absolute names are taken as they are. Every name that cannot be found
// is recorded once, so a run can end with "missing resources: 0" or name the culprits.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    FileUtils();

    // Folders that hold the resource tree (for the game: build/res). Searched in the order given.
    void setResourceRoots(std::vector<std::string> roots);
    void addResourceRoot(const std::string& root);
    const std::vector<std::string>& resourceRoots() const { return roots_; }
    // Folders inside each root, searched before the root itself. Each gets a trailing slash.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of a resource, or nullopt (and the miss is recorded).
    std::optional<std::string> fullPathForFilename(const std::string& name);
    // The same lookup without recording a miss (for optional files).
    std::optional<std::string> findFile(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return findFile(name).has_value(); }

    // Whole-file reads of a resource (looked up as above) or of an absolute path.
    std::optional<std::vector<uint8_t>> readFile(const std::string& name);
    std::optional<std::string> readText(const std::string& name);

    // The folder the program may write into, with a trailing slash: the one given to setWritablePath
    // (created on demand), else the working folder "./". The program decides where its files live.
    std::string writablePath();
    void setWritablePath(const std::string& dir);
    // Writes a whole file (the path is used as given); false when it cannot be written.
    static bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
    static bool writeFile(const std::string& path, const std::string& text);

    // Names that were asked for and not found, in the order of the first request.
    const std::vector<std::string>& missingResources() const { return missing_; }
    // Records a miss found by someone else (a sound backend that checks files itself).
    void recordMissing(const std::string& name);
    void clearMissingResources() { missing_.clear(); }

  private:
    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
    std::vector<std::string> missing_;
};

}  // namespace engine
