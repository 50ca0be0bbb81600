/*
 * Reads options by name from the words of the command line and marks each word it consumes. text()
 * finds the option and its value, and integer() and cardList() parse what it returns. Failures
 * don't stop the reading: the first message is kept, and the caller asks for it at the end.
 * finish() must therefore come after every option has been read.
 */
#include "Args.h"

#include <charconv>

Args::Args(int argc, char** argv, int first) {
    for (int i = first; i < argc; ++i) _words.emplace_back(argv[i]);
    _used.assign(_words.size(), false);
}

// Gives the first match only, so a repeated option stays unmarked and finish() reports it.
int Args::find(const std::string& name) {
    for (size_t i = 0; i < _words.size(); ++i)
        if (_words[i] == "--" + name) return static_cast<int>(i);
    return -1;
}

bool Args::flag(const std::string& name) {
    int i = find(name);
    if (i < 0) return false;
    _used[i] = true;
    return true;
}

std::optional<std::string> Args::text(const std::string& name) {
    int i = find(name);
    if (i < 0) return std::nullopt;
    _used[i] = true;
    // A value never starts with "--": that is the next option, and the value was forgotten.
    if (i + 1 >= static_cast<int>(_words.size()) || _words[i + 1].rfind("--", 0) == 0) {
        fail("--" + name + " needs a value");
        return std::nullopt;
    }
    _used[i + 1] = true;
    return _words[i + 1];
}

int64_t Args::integer(const std::string& name, int64_t fallback, int64_t lo, int64_t hi) {
    auto value = text(name);
    if (!value) return fallback;
    int64_t n = 0;
    const char* begin = value->data();
    const char* end = begin + value->size();
    // from_chars takes no leading space or plus sign, and ptr must reach the end, so "7x" fails.
    auto [ptr, ec] = std::from_chars(begin, end, n);
    if (ec != std::errc() || ptr != end) {
        fail("--" + name + ": not a whole number: '" + *value + "'");
        return fallback;
    }
    if (n < lo || n > hi) {
        fail("--" + name + ": " + *value + " is out of range [" + std::to_string(lo) + ", " +
             std::to_string(hi) + "]");
        return fallback;
    }
    return n;
}

std::vector<int> Args::cardList(const std::string& name) {
    std::vector<int> list;
    auto value = text(name);
    if (!value) return list;
    size_t start = 0;
    // The test is <= so that a trailing comma is caught: "3," has size 2, start becomes 2, and the
    // empty item is refused.
    while (start <= value->size()) {
        size_t comma = value->find(',', start);
        if (comma == std::string::npos) comma = value->size();
        std::string item = value->substr(start, comma - start);
        int n = 0;
        auto [ptr, ec] = std::from_chars(item.data(), item.data() + item.size(), n);
        if (item.empty() || ec != std::errc() || ptr != item.data() + item.size() || n < 0 || n > 50) {
            fail("--" + name + ": '" + item + "' is not a card number 0..50");
            return {};
        }
        list.push_back(n);
        start = comma + 1;
    }
    return list;
}

// Each unmarked word calls fail(), but an earlier error keeps its place.
bool Args::finish() {
    for (size_t i = 0; i < _words.size(); ++i)
        if (!_used[i]) fail("unknown argument '" + _words[i] + "'");
    return ok();
}
