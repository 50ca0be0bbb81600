// Arbitrary documents to the text dictionary's reader: beyond not crashing, what it reads it can
// write back: the texts, written as a dictionary again, read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/TextDictionary.h"

namespace {

// XML text for any characters expat can report (a carriage return would come back as a line
// feed unless written as a reference).
std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '\r')
            out += "&#13;";
        else
            out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto first = TextDictionary::read(std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::check(first.ok == first.error.empty());
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
    for (const auto& [key, value] : first.texts)
        doc += "<key>" + escaped(key) + "</key><string>" + escaped(value) + "</string>";
    doc += "</dict></plist>";
    const auto again = TextDictionary::read(doc);
    fuzz::check(again.ok);
    fuzz::check(again.texts == first.texts);
    return 0;
}
