/*
 * Collects key/string pairs while the XML parser walks a property list. Reader tracks the element
 * depth, holds a key until its string closes, and writes straight into the Result's map, which is
 * why pairs read before a parse error survive.
 */
#include "platform/TextDictionary.h"

#include <optional>

#include "engine/SaxParser.h"

namespace TextDictionary {
namespace {

class Reader : public engine::SaxDelegate {
  public:
    explicit Reader(std::map<std::string, std::string>& out) : out_(out) {}

    void startElement(const std::string& name, const engine::XmlAttributes&) override {
        ++depth_;
        chars_.clear();
        inText_ = depth_ == 3 && (name == "key" || name == "string");
        // A value of another type uses up its key: after key A, an integer and then a string, the
        // string is not stored under A.
        if (depth_ == 3 && name != "key" && name != "string") key_.reset();
    }
    void endElement(const std::string& name) override {
        if (depth_ == 3 && name == "key") {
            key_ = chars_;
        } else if (depth_ == 3 && name == "string" && key_) {
            // A repeated key overwrites the earlier text.
            out_[*key_] = chars_;
            key_.reset();
        }
        inText_ = false;
        --depth_;
    }
    void text(std::string_view chars) override {
        // Appends, so text that arrives in several pieces is joined.
        if (inText_) chars_.append(chars);
    }

  private:
    std::map<std::string, std::string>& out_;
    std::optional<std::string> key_;
    std::string chars_;
    int depth_ = 0;  // plist = 1, dict = 2, key/string = 3
    bool inText_ = false;
};

}  // namespace

Result read(std::string_view xml) {
    Result result;
    Reader reader(result.texts);
    engine::SaxResult r = engine::parseXml(xml, reader);
    result.ok = r.ok;
    result.error = r.error;
    return result;
}

}  // namespace TextDictionary
