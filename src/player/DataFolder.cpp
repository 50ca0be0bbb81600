/*
 * Chooses the player's data folder, taking the first usable candidate from the given path, the
 * environment and a relative fallback.
 */
#include "player/DataFolder.h"

#include <cstdlib>

namespace DataFolder {

namespace {

std::string withSlash(std::string dir) {
    // An empty dir stays empty, as "/" would mean the root.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

std::string resolve(const std::string& given, const char* xdgDataHome, const char* home) {
    if (!given.empty()) return withSlash(given);
    // Testing the first character also rejects an empty value.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return withSlash(xdgDataHome) + "matgo/";
    if (home != nullptr && home[0] != '\0') return withSlash(home) + ".local/share/matgo/";
    return "./matgo-data/";
}

std::string fromEnvironment(const std::string& given) {
    return resolve(given, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace DataFolder
