/*
 * Splits a raw query into decoded parameters and checks them as typed values. Query::parse()
 * accepts or refuses the query as a whole; device(), integer() and text() then each look up one
 * key, check it, and write the output only when every check has passed. A refusal puts a short
 * reason naming the parameter, not its value, into the caller's string.
 */
#include "Query.h"

#include <charconv>

namespace matgo_server {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" becomes its byte; a "%" without two hex digits is an error. "+" stays a plus: the
// client percent-encodes every space.
std::optional<std::string> percentDecode(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out.push_back(in[i]);
            continue;
        }
        // Two characters must follow the "%": "%4" has size 2 and is refused as 0 + 2 >= 2, while
        // "%41" has size 3 and gives 4 * 16 + 1 = 65, the letter A.
        if (i + 2 >= in.size()) return std::nullopt;
        const int hi = hexValue(in[i + 1]), lo = hexValue(in[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

}  // namespace

// Takes an optional minus and digits, and the whole text must be used: "12a" stops early and is
// refused, as are a leading plus, a space, and a number beyond 64 bits.
std::optional<int64_t> parseDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '-' && text.size() == 1) return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

// Counts code points, not bytes. Empty text gives 0, which is still a value, so callers test for
// the missing value to detect bad UTF-8, not for zero.
std::optional<size_t> utf8Length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++count) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t len;
        uint32_t cp;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
        } else {
            return std::nullopt;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes would be
        // read.
        if (i + len > s.size()) return std::nullopt;
        for (size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 41 =
            // 233, counted as one character.
            cp = (cp << 6) | (c & 0x3F);
        }
        const uint32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        // Refuses a character written with more bytes than it needs (C0 80 decodes to 0, below
        // 0x80), values past the end of Unicode, and surrogate halves.
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        i += len;
    }
    return count;
}

bool isDeviceId(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text) {
        const bool ok =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Splits before decoding, so an encoded "&" or "=" stays part of its key or value. Only the first
// "=" separates: "a=b=c" gives a the value "b=c", and a piece without one gets an empty value. An
// empty query is valid and holds nothing.
std::optional<Query> Query::parse(std::string_view raw, std::string& reason) {
    Query q;
    while (!raw.empty()) {
        const size_t amp = raw.find('&');
        const std::string_view piece = raw.substr(0, amp);
        raw = amp == std::string_view::npos ? std::string_view() : raw.substr(amp + 1);
        // Skips the empty piece made by a doubled, leading or trailing "&".
        if (piece.empty()) continue;
        const size_t eq = piece.find('=');
        auto key = percentDecode(piece.substr(0, eq));
        auto value = percentDecode(eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1));
        if (!key || !value) {
            reason = "bad percent-encoding";
            return std::nullopt;
        }
        if (!utf8Length(*key) || !utf8Length(*value)) {
            // The key is quoted only if it is valid UTF-8 itself, because the reason ends up in
            // the XML answer.
            reason = (utf8Length(*key) ? *key : std::string("parameter")) + ": invalid UTF-8";
            return std::nullopt;
        }
        // Keys are compared after decoding, so "a=1&%61=2" counts as a given twice. Refusing it
        // avoids having to choose which value wins.
        if (!q.values_.emplace(*key, *value).second) {
            reason = *key + ": given twice";
            return std::nullopt;
        }
    }
    return q;
}

// The pointer refers into this Query and lasts only as long as it does. Null means the key is
// absent; a key with an empty value gives a pointer to an empty string.
const std::string* Query::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Query::device(const std::string& key, std::string& out, std::string& reason) const {
    const std::string* v = find(key);
    if (!v) {
        reason = "missing parameter: " + key;
        return false;
    }
    if (!isDeviceId(*v)) {
        reason = key + ": not a device id (1 to 64 of 0-9, A-Z, a-z, -)";
        return false;
    }
    out = *v;
    return true;
}

bool Query::integer(const std::string& key, int64_t lo, int64_t hi, int64_t& out, std::string& reason) const {
    const std::string* v = find(key);
    if (!v) {
        reason = "missing parameter: " + key;
        return false;
    }
    // Scanned separately only to choose the reason: "12a" is "not a number", while twenty nines
    // are all digits, fail to fit 64 bits, and are "out of range".
    bool digitsOnly = !v->empty();
    for (size_t i = 0; i < v->size(); ++i)
        if (!((*v)[i] >= '0' && (*v)[i] <= '9') && !(i == 0 && (*v)[i] == '-')) digitsOnly = false;
    if (!digitsOnly) {
        reason = key + ": not a number";
        return false;
    }
    const auto n = parseDecimal(*v);
    if (!n || *n < lo || *n > hi) {
        reason = key + ": out of range";
        return false;
    }
    out = *n;
    return true;
}

bool Query::text(const std::string& key, size_t maxCodePoints, bool allowNewline, std::string& out,
                 std::string& reason) const {
    const std::string* v = find(key);
    if (!v) {
        reason = "missing parameter: " + key;
        return false;
    }
    const auto length = utf8Length(*v);
    if (!length) {
        reason = key + ": invalid UTF-8";
        return false;
    }
    // An empty value has length 0 and passes, so a present but empty parameter is accepted here.
    if (*length > maxCodePoints) {
        reason = key + ": longer than " + std::to_string(maxCodePoints) + " characters";
        return false;
    }
    for (char c : *v) {
        const auto b = static_cast<unsigned char>(c);
        // Checking single bytes is enough, since all bytes of a multi-byte character are 0x80 or
        // above. Even where line breaks are allowed, a carriage return is refused.
        if ((b < 0x20 && !(allowNewline && c == '\n')) || b == 0x7F) {
            reason = key + ": control character";
            return false;
        }
    }
    out = *v;
    return true;
}

}  // namespace matgo_server
