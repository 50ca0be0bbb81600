#pragma once
// Small UTF-8 helpers shared by labels and text fields.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Code points of a UTF-8 text; malformed bytes come out as U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view s);
std::string encodeUtf8(char32_t cp);
// The text without its last character (not its last byte).
std::string dropLastUtf8Char(std::string_view s);
size_t utf8Length(std::string_view s);

}  // namespace engine
