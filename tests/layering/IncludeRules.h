#pragma once
// The project's layering as a check of the sources' #include lines: which folder may include which.
//
// Every library folder is listed in dependency order. A folder may include its own headers and those
// of the folders above it; a standard-library-only folder (rules, player) nothing but its own headers
// and the C++ standard library (with the system's C library); a self-contained folder (the engine) its
// own headers and any system library, nothing of the game. An include is placed the way the compiler
// finds it: first beside the including file (which also catches "../" climbing into another folder),
// then by its leading folder name ("rules/H2.h" is src/rules, "platform/util/X.h" is src/platform/util).

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

struct Rules {
    std::vector<std::string> order;                // folders from the root, in dependency order
    std::vector<std::string> standardLibraryOnly;  // members of `order`
    std::vector<std::string> selfContained;        // members of `order`
};

struct Violation {
    std::string file;     // from the root
    int line = 0;         // 1-based
    std::string include;  // as written, with its quotes or angle brackets
    std::string reason;
};

// "file:line: forbidden #include "x": reason".
std::string describe(const Violation& v);

// Every forbidden include in the .h and .cpp files of the listed folders under root, in file order.
std::vector<Violation> check(const std::filesystem::path& root, const Rules& rules);

// Every line of the .h and .cpp files under root/folder that names `word` (any letter case).
std::vector<Violation> mentions(const std::filesystem::path& root, const std::string& folder,
                                const std::string& word);

// A ','-separated list split into its items.
std::vector<std::string> splitList(const std::string& text);

}  // namespace layering
