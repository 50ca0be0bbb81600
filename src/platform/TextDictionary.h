#pragma once
// The reader of the text dictionary "strings.xml": a property list whose top-level dict holds
// <key>K</key><string>V</string> pairs. Anything else in the file (other value types, nested
// dicts) is skipped, so an odd entry costs only itself.

#include <map>
#include <string>
#include <string_view>

namespace TextDictionary {

struct Result {
    std::map<std::string, std::string> texts;
    bool ok = false;    // the document was well-formed XML to its end
    std::string error;  // the XML reader's message when !ok (the pairs before the fault are kept)
};

Result read(std::string_view xml);

}  // namespace TextDictionary
