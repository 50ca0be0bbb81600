#include "popups/OnlineText.h"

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
    const std::u32string chars = [&] {
        const auto v = engine::decodeUtf8(unwrapMessage(text));
        return std::u32string(v.begin(), v.end());
    }();
    std::string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i == width) out.push_back('\n');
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

std::string giftSent(const std::string& sender, const std::string& kindText, int count) {
    const std::string texts[] = {sender, kindText};
    return fill(G::getText("gift sent"), texts, 2, count);
}

}  // namespace OnlineText
