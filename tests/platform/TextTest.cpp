// The text dictionary.

#include "ToolkitFixture.h"
#include "platform/G.h"

using namespace toolkit_test;

namespace {

// The dictionary is reset on both sides of a test, inside the base fixture's own set-up and
// tear-down, so a text loaded or a miss already reported in one test does not change the counts in
// the next.
class TextTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        G::resetText();
    }
    void TearDown() override {
        G::resetText();
        ToolkitTest::TearDown();
    }
};

TEST_F(TextTest, KnownKeysGiveTheirTexts) {
    EXPECT_STREQ(G::getText("buy success"), "구매가 완료되었습니다!");
    EXPECT_STREQ(G::getText("finish after"), "%s 후 마감");
    EXPECT_STREQ(G::getText("failed to connect"), "서버에 연결하지 못했습니다.\n잠시 후 다시 시도해 주세요.");
}

TEST_F(TextTest, AMissingKeyGivesTheKeyAndIsLoggedOnce) {
    std::string key = "no such text";
    const char* first = G::getText(key.c_str());
    key = "overwritten";  // the answer must not point into the caller's text
    EXPECT_STREQ(first, "no such text");
    EXPECT_STREQ(G::getText("no such text"), "no such text");
    // Two lookups of the same text through different pointers leave one log entry, so a miss is
    // remembered by its content.
    EXPECT_EQ(logged("no such text"), 1);
    EXPECT_STREQ(G::getText(nullptr), "");
}

TEST_F(TextTest, AMissingDictionaryGivesKeysAndIsReportedOnce) {
    director->files().setResourceRoots({"/nonexistent"});
    EXPECT_STREQ(G::getText("buy success"), "buy success");
    EXPECT_STREQ(G::getText("take pi"), "take pi");
    // Two different keys were asked for, yet the count is 1: the report is about the dictionary,
    // not about each key.
    EXPECT_EQ(logged("strings.xml not found"), 1);
}

}  // namespace
