// The SAX parser and the property-list reader built on it.

#include <gtest/gtest.h>

#include <string>

#include "engine/PropertyList.h"
#include "engine/SaxParser.h"

namespace engine::test {
namespace {

// Writes the events as "<name a=v>", "text", "</name>".
struct Journal : SaxDelegate {
    std::string out;
    void startElement(const std::string& name, const XmlAttributes& attrs) override {
        out += "<" + name;
        for (const auto& [k, v] : attrs) out += " " + k + "=" + v;
        out += ">";
    }
    void endElement(const std::string& name) override { out += "</" + name + ">"; }
    // Appends without any mark between calls, so the result is the same whether the parser
    // delivers a text in one piece or several.
    void text(std::string_view chars) override { out += chars; }
};

TEST(SaxParser, ReportsElementsAttributesAndUtf8Text) {
    Journal j;
    SaxResult r =
        parseXml(R"(<?xml version="1.0" encoding="UTF-8"?><r code="0"><name>홍길동</name><m/></r>)", j);
    EXPECT_TRUE(r.ok) << r.error;
    // The XML declaration leaves no event, and the self-closing m arrives as an open and a close,
    // just like an empty pair.
    EXPECT_EQ(j.out, "<r code=0><name>홍길동</name><m></m></r>");
}

TEST(SaxParser, MalformedInputEndsWithAnError) {
    // In order: a close that does not match, an element left open, an empty document, an attribute
    // value without quotes, and a second root element.
    const char* bad[] = {"<r><a></r>", "<r>", "", "<r attr=novalue/>", "<a/><b/>"};
    for (const char* doc : bad) {
        SCOPED_TRACE(doc);
        Journal j;
        SaxResult r = parseXml(doc, j);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(PropertyList, ReadsADictionaryOfTexts) {
    auto v = parsePlist(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>enter name</key><string>이름을 입력하세요</string>
  <key>count</key><integer>42</integer>
  <key>ratio</key><real>0.5</real>
  <key>on</key><true/>
  <key>list</key><array><string>a</string><dict><key>k</key><string>v</string></dict></array>
</dict></plist>)");
    ASSERT_TRUE(v.has_value());
    ASSERT_EQ(v->type, PlistValue::Type::Dict);
    EXPECT_EQ(v->stringFor("enter name"), "이름을 입력하세요");
    EXPECT_EQ(v->numberFor("count"), 42);
    // Integers and reals are both read through numberFor; 0.5 has an exact binary form, so plain
    // equality is enough.
    EXPECT_EQ(v->numberFor("ratio"), 0.5);
    EXPECT_TRUE(v->boolFor("on"));
    const PlistValue* list = v->find("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->array.size(), 2u);
    // The second entry is a dictionary inside the array, so this lookup shows that nested
    // containers keep their contents.
    EXPECT_EQ(list->array[1].stringFor("k"), "v");
    EXPECT_EQ(v->stringFor("absent", "fallback"), "fallback");
    // Input that breaks off gives no value at all, rather than a dictionary with the part read so
    // far.
    EXPECT_FALSE(parsePlist("<plist><dict><key>x</key>").has_value());
}

}  // namespace
}  // namespace engine::test
