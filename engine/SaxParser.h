#pragma once
// A SAX XML parser on expat: the document arrives as element opens, closes and text, in UTF-8.
// Malformed input ends the parse with an error result (the handlers may have seen a prefix).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

class SaxDelegate {
  public:
    virtual ~SaxDelegate() = default;
    virtual void startElement(const std::string& name, const XmlAttributes& attributes) = 0;
    virtual void endElement(const std::string& name) = 0;
    // Character data; one run of text may arrive in several pieces.
    virtual void text(std::string_view chars) = 0;
};

struct SaxResult {
    bool ok = false;
    std::string error;  // expat's message, with the line, when !ok
    int line = 0;
};

SaxResult parseXml(std::string_view document, SaxDelegate& delegate);

}  // namespace engine
