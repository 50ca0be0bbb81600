/*
 * Turns property list XML into a tree of PlistValue and offers typed reads with a fallback.
 * parsePlist() runs the SAX parser over a PlistBuilder, which opens a value at each start tag,
 * gathers its text, and at the end tag attaches it to the container now on top of the stack, or
 * makes it the root. An unknown element or too deep nesting makes the whole parse return nullopt.
 */
#include "engine/PropertyList.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/SaxParser.h"

namespace engine {

const PlistValue* PlistValue::find(const std::string& key) const {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

std::string PlistValue::stringFor(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    return v && v->type == Type::String ? v->text : fallback;
}

double PlistValue::numberFor(const std::string& key, double fallback) const {
    const PlistValue* v = find(key);
    if (!v) return fallback;
    if (v->type == Type::Integer || v->type == Type::Real) return v->number;
    // Numbers written as strings are accepted too: "12" reads as 12, but text that does not start
    // with a number reads as 0, not as the fallback.
    if (v->type == Type::String) return std::atof(v->text.c_str());
    return fallback;
}

bool PlistValue::boolFor(const std::string& key, bool fallback) const {
    const PlistValue* v = find(key);
    if (!v) return fallback;
    if (v->type == Type::Boolean) return v->boolean;
    if (v->type == Type::Integer) return v->number != 0;
    return fallback;
}

namespace {

// Deeper than any sheet or dictionary nests; a deeper document is refused, because the values
// are freed recursively and a hostile file must not be able to exhaust the stack that way.
constexpr size_t kMaxDepth = 256;

// Builds values with a stack of open containers; a dict remembers the key waiting for its value.
// After the first element it cannot use, it ignores the rest of the document.
class PlistBuilder : public SaxDelegate {
  public:
    std::optional<PlistValue> root;
    bool failed = false;

    void startElement(const std::string& name, const XmlAttributes&) override {
        if (failed) return;
        // Drops the white space between tags, so a value's text holds just what stands inside its
        // own element.
        text_.clear();
        if (name == "plist") return;
        if (name == "key") return;
        PlistValue v;
        if (name == "dict")
            v.type = PlistValue::Type::Dict;
        else if (name == "array")
            v.type = PlistValue::Type::Array;
        else if (name == "string")
            v.type = PlistValue::Type::String;
        else if (name == "integer")
            v.type = PlistValue::Type::Integer;
        else if (name == "real")
            v.type = PlistValue::Type::Real;
        else if (name == "true" || name == "false") {
            v.type = PlistValue::Type::Boolean;
            v.boolean = name == "true";
        } else if (name == "date")
            v.type = PlistValue::Type::Date;
        else if (name == "data")
            v.type = PlistValue::Type::Data;
        else {
            failed = true;
            return;
        }
        // Scalars count as well as containers, since each sits on the stack until its end tag: 256
        // open values pass, one more fails.
        if (stack_.size() >= kMaxDepth) {
            failed = true;
            return;
        }
        stack_.push_back(std::move(v));
        // keys_ grows and shrinks in step with stack_, so each open value keeps its own key while
        // nested dicts read theirs. Inside an array the saved key is empty and goes unused.
        keys_.push_back(pendingKey_);
        pendingKey_.clear();
    }

    void endElement(const std::string& name) override {
        if (failed || name == "plist") return;
        if (name == "key") {
            pendingKey_ = text_;
            return;
        }
        if (stack_.empty()) return;
        // Popped before it is attached, so that stack_.back() below is the parent.
        PlistValue v = std::move(stack_.back());
        stack_.pop_back();
        std::string key = std::move(keys_.back());
        keys_.pop_back();
        if (v.type != PlistValue::Type::Dict && v.type != PlistValue::Type::Array &&
            v.type != PlistValue::Type::Boolean) {
            v.text = text_;
            if (v.type == PlistValue::Type::Integer || v.type == PlistValue::Type::Real)
                v.number = std::strtod(text_.c_str(), nullptr);
        }
        text_.clear();
        if (stack_.empty()) {
            root = std::move(v);
        } else if (stack_.back().type == PlistValue::Type::Dict) {
            // A key that occurs twice in a dict keeps the later value.
            stack_.back().dict[key] = std::move(v);
        } else {
            stack_.back().array.push_back(std::move(v));
        }
    }

    void text(std::string_view chars) override {
        if (!failed) text_.append(chars);
    }

  private:
    std::vector<PlistValue> stack_;
    std::vector<std::string> keys_;
    std::string pendingKey_;
    std::string text_;
};

}  // namespace

std::optional<PlistValue> parsePlist(std::string_view xml) {
    PlistBuilder b;
    SaxResult r = parseXml(xml, b);
    if (!r.ok) {
        logWarning("property list: %s", r.error.c_str());
        return std::nullopt;
    }
    // Well-formed XML can still end up here: an element the builder refused, or a document without
    // any value in it.
    if (b.failed || !b.root) return std::nullopt;
    return std::move(b.root);
}

}  // namespace engine
