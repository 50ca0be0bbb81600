/*
 * Cuts a line at its commas into views that stay valid only while the line does, reads such fields
 * as strict numbers, and rids texts of commas before they are stored.
 */
#include "player/RecordText.h"

namespace {
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

namespace RecordText {

// An empty line gives one empty field, and "1,,3" gives "1", "" and "3".
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<int64_t> readInt64(std::string_view field, int64_t lo, int64_t hi) {
    while (!field.empty() && blank(field.front())) field.remove_prefix(1);
    while (!field.empty() && blank(field.back())) field.remove_suffix(1);
    bool negative = false;
    if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    if (field.empty()) return std::nullopt;
    // Accumulate towards the sign's side so INT64_MIN is reachable without overflow.
    int64_t value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        const int d = c - '0';
        if (negative) {
            // The division truncates towards zero, which keeps the bound exact: with value
            // -922337203685477580, d = 8 passes and gives INT64_MIN, while d = 9 makes the bound
            // -922337203685477579 and is refused.
            if (value < (INT64_MIN + d) / 10) return std::nullopt;
            value = value * 10 - d;
        } else {
            if (value > (INT64_MAX - d) / 10) return std::nullopt;
            value = value * 10 + d;
        }
    }
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

std::optional<int> readInt(std::string_view field, int lo, int hi) {
    const auto v = readInt64(field, lo, hi);
    if (!v) return std::nullopt;
    // The bounds are ints, so a value that passed them fits the cast.
    return static_cast<int>(*v);
}

std::string clean(std::string_view text) {
    std::string out;
    // A lower bound only: each comma grows from one byte to three.
    out.reserve(text.size());
    for (const char c : text) {
        if (c == ',') {
            out += "\xEF\xBC\x8C";  // U+FF0C FULLWIDTH COMMA
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace RecordText
