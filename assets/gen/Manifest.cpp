/*
 * Hashes bytes with 64-bit FNV-1a and turns entries into a tab-separated listing in path order.
 */
#include "Manifest.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace gen {

uint64_t fnv1a(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string formatManifest(std::vector<ManifestEntry> entries) {
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    std::string out = "# path\tbytes\tfnv1a64\n";
    // Holds only the numbers, at most 39 bytes with the terminator; the path is joined on
    // separately, so its length does not matter.
    char line[64];
    for (const auto& e : entries) {
        std::snprintf(line, sizeof line, "\t%zu\t%016" PRIx64, e.size, e.hash);
        out += e.path + line + (e.review ? "\treview\n" : "\n");
    }
    return out;
}

}  // namespace gen
