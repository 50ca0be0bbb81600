/*
 * Runs a whole in-memory document through expat in one call and forwards its C call-backs to a
 * SaxDelegate. The delegate travels as expat's user pointer, and its methods run before parseXml()
 * returns.
 */
#include "engine/SaxParser.h"

#include <expat.h>

#include <climits>

namespace engine {
namespace {

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char** attrs) {
    XmlAttributes list;
    // expat passes names and values alternately, ended by a null name.
    for (int i = 0; attrs[i]; i += 2) list.emplace_back(attrs[i], attrs[i + 1]);
    static_cast<SaxDelegate*>(user)->startElement(name, list);
}

void XMLCALL onEnd(void* user, const XML_Char* name) {
    static_cast<SaxDelegate*>(user)->endElement(name);
}

void XMLCALL onText(void* user, const XML_Char* s, int len) {
    // The text has no terminating zero, so the length must go along.
    static_cast<SaxDelegate*>(user)->text(std::string_view(s, size_t(len)));
}

}  // namespace

SaxResult parseXml(std::string_view document, SaxDelegate& delegate) {
    SaxResult result;
    // expat takes the length as an int.
    if (document.size() > size_t(INT_MAX)) {
        result.error = "document too large";
        return result;
    }
    XML_Parser p = XML_ParserCreate("UTF-8");
    if (!p) {
        result.error = "cannot create the XML parser";
        return result;
    }
    XML_SetUserData(p, &delegate);
    XML_SetElementHandler(p, onStart, onEnd);
    XML_SetCharacterDataHandler(p, onText);
    // XML_TRUE marks the input as complete, so a document that stops inside an element is an
    // error.
    if (XML_Parse(p, document.data(), int(document.size()), XML_TRUE) == XML_STATUS_OK) {
        result.ok = true;
    } else {
        result.line = int(XML_GetCurrentLineNumber(p));
        result.error =
            std::string(XML_ErrorString(XML_GetErrorCode(p))) + " at line " + std::to_string(result.line);
    }
    // Line and error code are read from the parser, so it is freed only after them.
    XML_ParserFree(p);
    return result;
}

}  // namespace engine
