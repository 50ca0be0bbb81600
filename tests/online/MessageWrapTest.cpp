// The profile message on its two lines: broken between words where it can be, never starting a
// line with a space, and given back exactly as typed when the break is taken out again.

#include <gtest/gtest.h>

#include <string>

#include "engine/Utf8.h"
#include "popups/OnlineText.h"

namespace {

struct WrapCase {
    const char* typed;
    const char* shown;
};

const WrapCase kWrapCases[] = {
    // within a line: unchanged
    {"오늘도 한판", "오늘도 한판"},
    {"가나다라마바사아자차카타파하가", "가나다라마바사아자차카타파하가"},
    // the space after the 15th character: it ends the first line, the second starts with a word
    {"오늘도 한판 이기자 화이팅! 내일도 또 이기자", "오늘도 한판 이기자 화이팅! \n내일도 또 이기자"},
    // between words, at the last space that leaves both lines short enough
    {"가나다 라마바사아자차카타파하가나", "가나다 \n라마바사아자차카타파하가나"},
    {"한판 더 하자 이번엔 꼭 이긴다", "한판 더 하자 이번엔 꼭 \n이긴다"},
    // no space: cut after the 15th character
    {"가나다라마바사아자차카타파하가나다", "가나다라마바사아자차카타파하가\n나다"},
    // the only space too early (the second line would not fit): cut, and the spaces the cut
    // meets stay on the first line
    {"a bcdefghijklmnopqrstuvwx", "a bcdefghijklmn\nopqrstuvwx"},
    {"abcdefghijklmno   pq", "abcdefghijklmno   \npq"},
    // an old break is taken out first
    {"오늘도\n한판", "오늘도한판"},
};

TEST(MessageWrap, BreaksBetweenWordsAndNeverStartsALineWithASpace) {
    for (const auto& c : kWrapCases) {
        SCOPED_TRACE(c.typed);
        const std::string shown = OnlineText::wrapMessage(c.typed, 15);
        EXPECT_EQ(shown, c.shown);
        const size_t br = shown.find('\n');
        if (br == std::string::npos) continue;
        EXPECT_EQ(shown.find('\n', br + 1), std::string::npos) << "two lines at most";
        EXPECT_NE(shown[br + 1], ' ') << "the second line starts with a space";
        // each line's visible part fits the width
        std::string first = shown.substr(0, br);
        while (!first.empty() && first.back() == ' ') first.pop_back();
        EXPECT_LE(engine::utf8Length(first), 15u);
        EXPECT_LE(engine::utf8Length(shown.substr(br + 1)), 15u);
    }
}

TEST(MessageWrap, TakingTheBreakOutGivesBackWhatWasTyped) {
    for (const auto& c : kWrapCases) {
        const std::string typed = OnlineText::unwrapMessage(c.typed);
        EXPECT_EQ(OnlineText::unwrapMessage(OnlineText::wrapMessage(typed, 15)), typed);
        // and wrapping what is shown again changes nothing
        EXPECT_EQ(OnlineText::wrapMessage(OnlineText::wrapMessage(typed, 15), 15),
                  OnlineText::wrapMessage(typed, 15));
    }
}

}  // namespace
