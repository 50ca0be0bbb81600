/*
 * Keeps a list of marks in a text file and tells whether a server and device pair is on it. Both
 * functions build the pair's line with lineOf and look for it whole; the file is read afresh at
 * each call, so no copy in memory can go stale.
 */
#include "net/ServerRegistration.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "player/Prefs.h"

namespace ServerRegistration {
namespace {

const char* kFileName = "server_registrations";

std::vector<std::string> readAll() {
    std::vector<std::string> urls;
    const auto text = Prefs::getData(Prefs::getDataPath() + kFileName);
    // With no text to read the list is empty: nothing is registered, and the next mark starts a
    // new list.
    if (!text) return urls;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) urls.push_back(line);
    return urls;
}

// FNV-1a: stable from one build to the next, unlike std::hash.
std::string lineOf(const std::string& baseUrl, const std::string& device) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : device) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // 16 hex digits, zero-padded, and the closing null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return baseUrl + " " + hex;
}

}  // namespace

bool isRegistered(const std::string& baseUrl, const std::string& device) {
    const auto urls = readAll();
    return std::find(urls.begin(), urls.end(), lineOf(baseUrl, device)) != urls.end();
}

bool setRegistered(const std::string& baseUrl, const std::string& device, bool registered) {
    const std::string line = lineOf(baseUrl, device);
    auto urls = readAll();
    const bool present = std::find(urls.begin(), urls.end(), line) != urls.end();
    // Already as asked: nothing is written, and a pair never gets a second line.
    if (present == registered) return true;
    if (registered)
        urls.push_back(line);
    else
        std::erase(urls, line);
    // Written beside and renamed over, so a crash leaves the old list or the new one.
    const std::string path = Prefs::getDataPath() + kFileName;
    const std::string temp = path + ".new";
    {
        // The block closes the file before the rename.
        std::ofstream out(temp, std::ios::trunc);
        for (const auto& u : urls) out << u << '\n';
        // A failed write returns here, with the old list still in place.
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace ServerRegistration
