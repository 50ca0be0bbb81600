#pragma once
// The window size the player last chose, kept in the data folder as "window.txt" holding
// "WIDTH HEIGHT", so the next start opens the window as it was left. Anyone can put anything in
// its place: it is read as a small file (no blocking, no endless reads), and a size no window can
// have is ignored, never obeyed.

#include <optional>
#include <string>

namespace WindowSizeFile {

inline constexpr const char* kFileName = "window.txt";
inline constexpr int kMinSide = 100;
inline constexpr int kMaxSide = 16384;

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The remembered size; nothing when there is none or it is not a believable one (the log says why).
// `dataFolder` ends with a slash.
std::optional<Size> load(const std::string& dataFolder);

// The size as a line of text, and back (nothing for anything but two sides in range).
std::string format(Size size);
std::optional<Size> parse(const std::string& text);

// Replaces the file (written beside it, then renamed into place); false when the folder is not
// writable. The window's size is a convenience, not a record: a failure is only logged.
bool save(const std::string& dataFolder, Size size);

}  // namespace WindowSizeFile
