#include "platform/G.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SaxParser.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace G {

int playMode = 0;
namespace {

// Reads <key>K</key><string>V</string> pairs from the top-level dict. Anything else in the file
// (other value types, nested dicts) is skipped, so an odd entry costs only itself.
class DictionaryReader : public engine::SaxDelegate {
public:
    explicit DictionaryReader(std::map<std::string, std::string>& out) : out_(out) {}

    void startElement(const std::string& name, const engine::XmlAttributes&) override {
        ++depth_;
        chars_.clear();
        inText_ = depth_ == 3 && (name == "key" || name == "string");
        if (depth_ == 3 && name != "key" && name != "string") key_.reset();
    }
    void endElement(const std::string& name) override {
        if (depth_ == 3 && name == "key") {
            key_ = chars_;
        } else if (depth_ == 3 && name == "string" && key_) {
            out_[*key_] = chars_;
            key_.reset();
        }
        inText_ = false;
        --depth_;
    }
    void text(std::string_view chars) override {
        if (inText_) chars_.append(chars);
    }

private:
    std::map<std::string, std::string>& out_;
    std::optional<std::string> key_;
    std::string chars_;
    int depth_ = 0;  // plist = 1, dict = 2, key/string = 3
    bool inText_ = false;
};

struct Dictionary {
    bool loaded = false;
    std::map<std::string, std::string> texts;
    std::set<std::string> misses;  // also owns the text returned for a missing key
};

Dictionary& dictionary() {
    static Dictionary d;
    return d;
}

void load(Dictionary& d) {
    engine::Director* director = engine::Director::get();
    if (!director) return;  // try again once there are files to read
    d.loaded = true;
    auto xml = director->files().readText("strings.xml");
    if (!xml) {
        engine::logWarning("text dictionary strings.xml not found: every text shows its key");
        return;
    }
    DictionaryReader reader(d.texts);
    engine::SaxResult r = engine::parseXml(*xml, reader);
    if (!r.ok) engine::logWarning("text dictionary strings.xml: %s (line %d)", r.error.c_str(), r.line);
}

}  // namespace

const char* getText(const char* key) {
    if (!key) return "";
    Dictionary& d = dictionary();
    if (!d.loaded) load(d);
    if (auto it = d.texts.find(key); it != d.texts.end()) return it->second.c_str();
    auto [it, fresh] = d.misses.insert(key);
    if (fresh) engine::logWarning("text \"%s\" is missing from the dictionary", key);
    return it->c_str();
}

void resetText() {
    Dictionary& d = dictionary();
    d.loaded = false;
    d.texts.clear();
    d.misses.clear();
}

}  // namespace G
