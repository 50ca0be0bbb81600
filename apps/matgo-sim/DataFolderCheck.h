#pragma once
#include <optional>
#include <string>

// Whether the records can be kept in a data folder, asked before any match is played, so a run
// whose every save would fail stops at once with one clear line instead of playing for nothing.
namespace DataFolderCheck {

// Why no record can be saved in `dataDir` (empty: the game's default folder), created when missing;
// nothing when a file can be made there.
std::optional<std::string> problem(const std::string& dataDir);

}  // namespace DataFolderCheck
