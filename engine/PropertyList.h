#pragma once
// Property lists (the XML form): the frame sheets of the effect animations and the text
// dictionary "strings.xml" are written in it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils;

struct PlistValue {
    enum class Type { String, Integer, Real, Boolean, Date, Data, Array, Dict };
    Type type = Type::String;
    std::string text;  // string, date, data (base64 as written), and the literal of numbers
    double number = 0;
    bool boolean = false;
    std::vector<PlistValue> array;
    std::map<std::string, PlistValue> dict;

    const PlistValue* find(const std::string& key) const;
    // Convenience reads; the fallback when the key is absent or of another type.
    std::string stringFor(const std::string& key, const std::string& fallback = {}) const;
    double numberFor(const std::string& key, double fallback = 0) const;
    bool boolFor(const std::string& key, bool fallback = false) const;
};

// The root value of a plist document; nullopt when it is not well-formed or not a plist.
std::optional<PlistValue> parsePlist(std::string_view xml);
// Reads a resource through the search paths; nullopt (the miss recorded) when absent.
std::optional<PlistValue> loadPlist(FileUtils& files, const std::string& name);

}  // namespace engine
