// The reader of strings.xml on odd documents: only top-level key/string pairs count, an odd entry
// costs only itself, and a document broken half-way keeps the pairs before the break.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/TextDictionary.h"

namespace {

// Feeds small documents to TextDictionary::read and compares the success flag, the error text and
// the pairs it returns. A case gives just the inside of the dict, which is wrapped before reading,
// unless `whole` marks the body as the entire document; that is how the broken ones are written.
TEST(TextDictionary, OnlyTopLevelPairsCountAndABreakKeepsWhatCameBefore) {
    using Texts = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        std::string body;  // inside <plist><dict> ... </dict></plist>, unless whole
        bool whole;
        bool ok;
        // Compared after failed reads too: the document cut off inside its second pair has ok
        // false and still yields a = A.
        Texts want;
    };
    // An odd value uses up its key: the key a before the integer is dropped with it and is not
    // joined to the next string, B.
    const std::vector<Case> cases = {
        {"pairs",
         "<key>a</key><string>A</string><key>b</key><string>B</string>",
         false,
         true,
         {{"a", "A"}, {"b", "B"}}},
        {"odd value skipped",
         "<key>a</key><integer>1</integer><key>b</key><string>B</string>",
         false,
         true,
         {{"b", "B"}}},
        {"nested dict ignored",
         "<key>d</key><dict><key>x</key><string>X</string></dict><key>b</key><string>B</string>",
         false,
         true,
         {{"b", "B"}}},
        {"string without key",
         "<string>lonely</string><key>b</key><string>B</string>",
         false,
         true,
         {{"b", "B"}}},
        {"empty key and text", "<key></key><string></string>", false, true, {{"", ""}}},
        {"entities", "<key>&lt;k&gt;</key><string>&amp;%s%n</string>", false, true, {{"<k>", "&%s%n"}}},
        {"broken half-way",
         "<plist><dict><key>a</key><string>A</string><key>b</key><str",
         true,
         false,
         {{"a", "A"}}},
        {"not xml", "\x01\x02", true, false, {}},
        {"empty", "", true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string doc =
            c.whole ? c.body : "<plist version=\"1.0\"><dict>" + c.body + "</dict></plist>";
        const TextDictionary::Result r = TextDictionary::read(doc);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        // The error text is empty exactly when the read succeeded.
        EXPECT_EQ(r.error.empty(), c.ok);
        EXPECT_EQ(r.texts, c.want);
    }
}

}  // namespace
