#include <gtest/gtest.h>

#include "platform/util/OoText.h"

namespace {

TEST(OoGstrncpy, StopsAtLimitOrAfterTerminator) {
    char16_t dest[8];
    std::fill(std::begin(dest), std::end(dest), u'#');
    char16_t* end = oo_gstrncpy(dest, u"abcdef", 3);
    EXPECT_EQ(end, dest + 3);
    EXPECT_EQ(std::u16string(dest), u"abc");

    std::fill(std::begin(dest), std::end(dest), u'#');
    end = oo_gstrncpy(dest, u"ab", 5);
    EXPECT_EQ(end, dest + 3);  // the terminator was copied
    EXPECT_EQ(std::u16string(dest), u"ab");
    EXPECT_EQ(dest[5], 0);
    EXPECT_EQ(dest[6], u'#');

    EXPECT_EQ(oo_gstrncpy(dest, u"zz", 0), dest);
}

TEST(CookLongString, BreaksAfterTheNthCharacter) {
    struct Case {
        const char* text;
        int n;
        const char* cooked;
    };
    const Case cases[] = {
        {"abcdefghijklmn", 15, "abcdefghijklmn"},        // 14 characters: unchanged
        {"abcdefghijklmno", 15, "abcdefghijklmno\r\n"},  // 15: an empty second line
        {"abcdefghijklmnopq", 15, "abcdefghijklmno\r\npq"},
        {"가나다라마바사아자차카타파하가나", 15, "가나다라마바사아자차카타파하가\r\n나"},
        {"ab\r\ncdefghijklmnopq", 15, "ab\r\ncdefghijklmnopq"},  // already broken: no second break
        {"", 15, ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(cookLongString(c.text, c.n), c.cooked) << c.text;
}

TEST(CookLongString, NeverCutsACharacterInTwo) {
    // Emoji take four bytes in UTF-8 and two units in UTF-16; the break falls between whole characters.
    EXPECT_STREQ(cookLongString("😀😀😀", 2), "😀😀\r\n😀");
}

}  // namespace
