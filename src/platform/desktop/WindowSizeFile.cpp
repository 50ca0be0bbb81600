/*
 * Stores a window size as one short line of text and reads it back. save writes what format makes;
 * load passes the file's content to parse, which uses side for each number and accepts nothing
 * before, between or after them but the one space and an optional line end.
 */
#include "platform/desktop/WindowSizeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"
#include "platform/desktop/SmallFile.h"

namespace WindowSizeFile {

namespace {

constexpr size_t kMaxFileBytes = 64;

// Reads one number from position at and leaves at behind it. Six digits at most keep v small; a
// seventh stays unread and makes parse fail, as it expects a space or the end there.
bool side(const std::string& text, size_t& at, int& out) {
    size_t digits = 0;
    long long v = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 6) {
        v = v * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    if (digits == 0 || v < kMinSide || v > kMaxSide) return false;
    out = int(v);
    return true;
}

}  // namespace

std::string format(Size size) {
    return std::to_string(size.width) + " " + std::to_string(size.height) + "\n";
}

std::optional<Size> parse(const std::string& text) {
    Size s;
    size_t at = 0;
    if (!side(text, at, s.width)) return std::nullopt;
    if (at >= text.size() || text[at] != ' ') return std::nullopt;
    ++at;
    if (!side(text, at, s.height)) return std::nullopt;
    // For "1280 720\n" at stands on 4 after the width, 8 after the height and 9 here, the text's
    // length. A "\r\n" ending is refused.
    if (at < text.size() && text[at] == '\n') ++at;
    if (at != text.size()) return std::nullopt;
    return s;
}

std::optional<Size> load(const std::string& dataFolder) {
    const SmallFile f = SmallFile::read(dataFolder + kFileName, kMaxFileBytes);
    if (f.status == SmallFile::Status::missing) return std::nullopt;
    if (f.status != SmallFile::Status::ok) {
        engine::logWarning("window size: %s, ignored", f.error.c_str());
        return std::nullopt;
    }
    auto size = parse(f.text);
    if (!size) engine::logWarning("window size: %s%s holds no size, ignored", dataFolder.c_str(), kFileName);
    return size;
}

bool save(const std::string& dataFolder, Size size) {
    const std::string path = dataFolder + kFileName, temp = path + ".new";
    const std::string text = format(size);
    // The x makes fopen fail if the name already exists, instead of writing into whatever is
    // there.
    std::FILE* f = std::fopen(temp.c_str(), "wbx");
    if (!f) {
        // A leftover of an earlier start that was killed while writing: replace it.
        std::remove(temp.c_str());
        f = std::fopen(temp.c_str(), "wbx");
    }
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered bytes may reach the disk only at the close, so a full disk can show up here first.
    if (f && std::fclose(f) != 0) ok = false;
    // Renamed only after a complete write, so a failure before this leaves the old size file
    // untouched.
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        engine::logWarning("window size: cannot write %s: %s", path.c_str(), std::strerror(errno));
        std::remove(temp.c_str());
    }
    return ok;
}

}  // namespace WindowSizeFile
