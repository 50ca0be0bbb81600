// Arbitrary bytes to the SAX reader: beyond not crashing, the events it reports nest properly
// (every close matches the open before it), and a document it accepts closes all it opened.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "engine/SaxParser.h"

namespace {

struct Nesting : engine::SaxDelegate {
    std::vector<std::string> open;
    void startElement(const std::string& name, const engine::XmlAttributes& attributes) override {
        fuzz::check(!name.empty());
        for (const auto& [key, value] : attributes) fuzz::check(!key.empty());
        open.push_back(name);
    }
    void endElement(const std::string& name) override {
        fuzz::check(!open.empty() && open.back() == name);
        open.pop_back();
    }
    // Character data comes only inside an element.
    void text(std::string_view) override { fuzz::check(!open.empty()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Nesting n;
    const engine::SaxResult r =
        engine::parseXml(std::string_view(reinterpret_cast<const char*>(data), size), n);
    fuzz::check(r.ok == r.error.empty());
    if (r.ok) fuzz::check(n.open.empty());
    return 0;
}
