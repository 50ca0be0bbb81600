// texts/strings.xml: the dictionary the game reads with G::getText, a property list of key to
// Korean text, written from tables/strings.txt (key, tab, text; "\n" in a text is a line break).
#include <stdexcept>

#include "Plan.h"
#include "Tables.h"

namespace gen {

namespace {

std::string escapeXml(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string stringsXml(const Tables& tables) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const Row& row : tables.rows("strings.txt")) {
        if (row.size() != 2) throw std::runtime_error("strings.txt: a row needs a key and a text: " + row[0]);
        xml += "\t<key>" + escapeXml(row[0]) + "</key>\n\t<string>" + escapeXml(row[1]) + "</string>\n";
    }
    // The help texts, for the help popup's body labels.
    int page = 1;
    for (const Row& row : tables.rows("help.txt")) {
        std::string n = std::to_string(page++);
        xml += "\t<key>help title " + n + "</key>\n\t<string>" + escapeXml(row[0]) + "</string>\n";
        xml += "\t<key>help body " + n + "</key>\n\t<string>" + escapeXml(row.size() > 1 ? row[1] : "") +
               "</string>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

void addTexts(Plan& plan, const Tables& tables) {
    std::string xml = stringsXml(tables);  // read now, so a bad table fails before any work starts
    plan.add("texts/strings.xml", [xml] { return xml; });
}

}  // namespace gen
