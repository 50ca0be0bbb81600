#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pieces of the one-line, comma-separated record format.
namespace RecordText {

// Splits at every comma and nowhere else: empty fields are kept, spaces stay inside their field.
std::vector<std::string_view> split(std::string_view line);

// Strict number fields: optional blanks (space, tab, CR, LF) around an optional sign and at least one
// digit, nothing else, inside [lo, hi]. Anything else is not a number of the record.
std::optional<int64_t> readInt64(std::string_view field, int64_t lo = INT64_MIN, int64_t hi = INT64_MAX);
std::optional<int> readInt(std::string_view field, int lo = INT32_MIN, int hi = INT32_MAX);

// A text field as it is stored: the format has no escaping, so each comma becomes the full-width
// comma U+FF0C, which looks the same to a reader and never splits the record.
std::string clean(std::string_view text);

}  // namespace RecordText
