#pragma once
// XmlAnswer: the small XML documents the server answers with. Every text is escaped, so a
// nickname "a&b <x>" comes back as exactly those characters.

#include <cstdint>
#include <string>
#include <string_view>

namespace matgo_server {

std::string xmlEscape(std::string_view text);

class XmlAnswer {
  public:
    XmlAnswer& open(const char* name);
    XmlAnswer& close(const char* name);
    // <name>escaped text</name>
    XmlAnswer& element(const char* name, std::string_view text);
    XmlAnswer& element(const char* name, int64_t value);
    // The document: the declaration, then everything written.
    std::string document() const;

  private:
    std::string body_;
};

}  // namespace matgo_server
