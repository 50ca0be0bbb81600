#include "platform/util/OoText.h"

#include <string>

char16_t* oo_gstrncpy(char16_t* dest, const char16_t* source, int n) {
    if (n <= 0) return dest;
    dest[n] = 0;
    int i = 0;
    while (i < n) {
        const char16_t c = source[i];
        dest[i++] = c;
        if (c == 0) break;
    }
    return dest + i;
}

namespace {

// A byte starts a character unless it is a UTF-8 continuation byte (10xxxxxx).
bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

const char* cookLongString(std::string_view text, int n) {
    thread_local std::string result;
    // Byte offset of the (n+1)-th character, or npos when the text has n characters or fewer.
    size_t cut = std::string_view::npos;
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!startsCharacter(text[i])) continue;
        if (count == n) {
            cut = i;
            break;
        }
        ++count;
    }
    if (count < n || n < 0) {
        result.assign(text);
        return result.c_str();
    }
    if (cut == std::string_view::npos) cut = text.size();
    result.assign(text.substr(0, cut));
    if (text.find("\r\n") == std::string_view::npos) result += "\r\n";
    result.append(text.substr(cut));
    return result.c_str();
}
