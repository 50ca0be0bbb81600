#pragma once
// The manifest of res/: every generated file with its size and a hash of its bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

struct ManifestEntry {
    std::string path;
    size_t size = 0;
    uint64_t hash = 0;
    bool review = false;  // for people only; the game never loads it
};

uint64_t fnv1a(const std::string& bytes);
// One line per file, sorted by path: "<path>\t<size>\t<16 hex digits>[\treview]".
std::string formatManifest(std::vector<ManifestEntry> entries);

}  // namespace gen
