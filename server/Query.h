#pragma once
// Query: the parameters of a request, read strictly from the raw query text, and the checks every
// value of the protocol must pass. A bad request is refused as a whole with a reason the client
// can show; nothing is guessed or repaired.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace matgo_server {

class Query {
  public:
    // Parses "k=v&k=v..." (percent-encoded UTF-8). Null with `reason` when a value is badly
    // encoded, is not UTF-8, or a key appears twice.
    static std::optional<Query> parse(std::string_view raw, std::string& reason);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    const std::string* find(const std::string& key) const;

    // Each reader fills `out`, or returns false with `reason` naming the key and what is wrong.
    // A device id: 1 to 64 of [0-9A-Za-z-].
    bool device(const std::string& key, std::string& out, std::string& reason) const;
    // A decimal integer without spaces or "+", within [lo, hi].
    bool integer(const std::string& key, int64_t lo, int64_t hi, int64_t& out, std::string& reason) const;
    // UTF-8 text of at most maxCodePoints, without control characters (a line feed is allowed
    // where allowNewline says so).
    bool text(const std::string& key, size_t maxCodePoints, bool allowNewline, std::string& out,
              std::string& reason) const;

  private:
    std::map<std::string, std::string> values_;
};

// Strict decimal parse of a whole text: optional "-", digits, no overflow.
std::optional<int64_t> parseDecimal(std::string_view text);
// The number of code points of valid UTF-8 (overlong forms and surrogates are invalid), or
// nothing when the text is not valid UTF-8.
std::optional<size_t> utf8Length(std::string_view text);
// Whether a text is a device id (1 to 64 of [0-9A-Za-z-]).
bool isDeviceId(std::string_view text);

}  // namespace matgo_server
