/*
 * Builds an XML reply in one growing string: the writing calls append to the same body and return
 * the object so that they chain, and document() puts the declaration in front. Only element text
 * is escaped; tag names go out as given, and each open() needs its close() from the caller.
 */
#include "XmlAnswer.h"

namespace matgo_server {

std::string xmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Goes byte by byte: the bytes of a multi-byte UTF-8 character match none of these cases and
    // pass through unchanged.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            case '\n':
                out += "&#10;";
                break;  // kept through readers that fold white space
            default:
                out.push_back(c);
        }
    }
    return out;
}

XmlAnswer& XmlAnswer::open(const char* name) {
    body_ += "<";
    body_ += name;
    body_ += ">";
    return *this;
}

XmlAnswer& XmlAnswer::close(const char* name) {
    body_ += "</";
    body_ += name;
    body_ += ">";
    return *this;
}

XmlAnswer& XmlAnswer::element(const char* name, std::string_view text) {
    open(name);
    body_ += xmlEscape(text);
    return close(name);
}

XmlAnswer& XmlAnswer::element(const char* name, int64_t value) {
    return element(name, std::to_string(value));
}

std::string XmlAnswer::document() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body_ + "\n";
}

}  // namespace matgo_server
