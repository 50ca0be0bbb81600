#include "popups/OnlineText.h"

#include <algorithm>
#include <vector>

#include "engine/Utf8.h"
#include "platform/G.h"

namespace OnlineText {

std::string withoutBrackets(const std::string& stored) {
    if (stored.size() >= 2 && stored.front() == '[' && stored.back() == ']')
        return stored.substr(1, stored.size() - 2);
    return stored;
}

std::string withBrackets(const std::string& shown) {
    return "[" + shown + "]";
}

std::string unwrapMessage(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\n' && c != '\r') out.push_back(c);
    return out;
}

std::string wrapMessage(const std::string& text, size_t width) {
    const std::vector<char32_t> chars = engine::decodeUtf8(unwrapMessage(text));
    const size_t n = chars.size();
    if (n <= width) return unwrapMessage(text);
    // Where the first line ends (characters on it). Between words where there is a space that
    // leaves both lines no longer than `width`; otherwise after the `width`-th character, as a
    // word longer than a line must be cut somewhere.
    size_t cut = width;
    for (size_t space = std::min(width, n - 1); space > 0; --space) {
        if (chars[space] != U' ') continue;
        if (n - (space + 1) <= width) cut = space + 1;
        break;
    }
    // The spaces at the break stay at the end of the first line, where they show as nothing:
    // the second line never starts with a space, and taking the line break out again gives back
    // exactly what was typed.
    while (cut < n && chars[cut] == U' ') ++cut;
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        if (i == cut) out.push_back('\n');
        out += engine::encodeUtf8(chars[i]);
    }
    return out;
}

std::string withoutControls(const std::string& text, bool keepLineBreaks) {
    std::string out;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x7F || (b < 0x20 && !(keepLineBreaks && c == '\n'))) continue;
        out.push_back(c);
    }
    return out;
}

bool isValidNickname(const std::string& name) {
    return engine::utf8Length(name) > 1;
}

std::string fill(const std::string& pattern, const std::string* texts, size_t textCount, long long number) {
    std::string out;
    size_t nextText = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%' || i + 1 == pattern.size()) {
            out.push_back(c);
            continue;
        }
        const char f = pattern[i + 1];
        if (f == 's') {
            if (nextText < textCount) out += texts[nextText];
            ++nextText;
        } else if (f == 'd') {
            out += std::to_string(number);
        } else if (f == '%') {
            out.push_back('%');
        } else {
            out.push_back('%');
            continue;  // the next character is an ordinary one
        }
        ++i;
    }
    return out;
}

namespace {

constexpr const char* kNoBreakSpace = "\u00A0";

std::string withoutBreaks(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ')
            out += kNoBreakSpace;
        else
            out.push_back(c);
    }
    return out;
}

}  // namespace

std::string giftSent(const std::string& sender, const std::string& kindText, int count) {
    // The gift's name and its count are one thing to a reader ("피 가져오기 3개"): a label that
    // must wrap the line breaks it at a space before or after them, never inside.
    const std::string kind = withoutBreaks(kindText);
    const std::string texts[] = {sender, kind};
    std::string out = fill(G::getText("gift sent"), texts, 2, count);
    const std::string countText = " " + std::to_string(count);
    if (const size_t at = out.rfind(kind + countText); !kind.empty() && at != std::string::npos)
        out.replace(at + kind.size(), 1, kNoBreakSpace);
    return out;
}

}  // namespace OnlineText
