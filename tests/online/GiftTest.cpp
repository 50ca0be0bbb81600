// The gift box against a real server: fetching, accepting one or all, what is applied and saved.

#include <algorithm>
#include <climits>
#include <functional>

#include "OnlineFixture.h"
#include "engine/Label.h"
#include "engine/ScrollView.h"
#include "popups/GiftBox.h"
#include "popups/GiftPopup.h"
#include "popups/OnlineText.h"
#include "widgets/OOButton.h"

namespace online_test {
namespace {

class GiftTest : public OnlineTest {
  protected:
    GiftPopup* openBox() {
        GiftPopup* g = GiftPopup::open(scene);
        EXPECT_NE(g, nullptr);
        settle();
        return g;
    }
    std::vector<int> rowTags(GiftPopup* g) const {
        std::vector<int> tags;
        for (auto* row : g->rows()) tags.push_back(row->tag());
        return tags;
    }
    // The record as the game reads it from disk.
    void reloadFromDisk() {
        Player::resetDefaults();
        ASSERT_TRUE(Player::load());
    }
};

TEST_F(GiftTest, AnEmptyBoxShowsNoListAndNoBar) {
    GiftPopup* g = openBox();
    EXPECT_TRUE(Prefs::gifts.empty());
    EXPECT_EQ(g->scrollView(), nullptr);
    EXPECT_EQ(g->scrollBar(), nullptr);
    EXPECT_TRUE(g->rows().empty());
}

TEST_F(GiftTest, AcceptingTheMiddleOfThreeMovesTheThirdUpAndIsSavedAtOnce) {
    addGift(GIFT_TAKE_PI, 2, "철수");
    addGift(GIFT_TAKE_KWANG, 4, "영희");
    addGift(GIFT_DOUBLE_MONEY, 1, "민수");
    Player::takeKwangCnt = 1;
    GiftPopup* g = openBox();
    ASSERT_EQ(rowTags(g), (std::vector<int>{10000, 10001, 10002}));
    tapNode(g->rows()[1]);
    settle();
    EXPECT_EQ(Player::takeKwangCnt, 5);
    ASSERT_EQ(Prefs::gifts.size(), 2u);
    EXPECT_EQ(Prefs::gifts[1].sender, "민수");
    EXPECT_EQ(rowTags(g), (std::vector<int>{10000, 10001}));
    EXPECT_NE(textsUnder(g->rows()[1])[0].find("민수"), std::string::npos);
    // On disk already: quitting now loses nothing.
    reloadFromDisk();
    EXPECT_EQ(Player::takeKwangCnt, 5);
}

TEST_F(GiftTest, AcceptingAllRaisesEveryCounterEmptiesTheListAndCloses) {
    addGift(GIFT_TAKE_ALL, 3, "보낸이");
    addGift(GIFT_INVALID_ROUND, 2, "보낸이");
    const int all = Player::takeAllCnt, invalid = Player::invalidRound;
    GiftPopup* g = openBox();
    ASSERT_EQ(g->rows().size(), 2u);
    tapNode(g->acceptAllButton());
    settle();
    EXPECT_EQ(Player::takeAllCnt, all + 3);
    EXPECT_EQ(Player::invalidRound, invalid + 2);
    EXPECT_TRUE(Prefs::gifts.empty());
    EXPECT_TRUE(OOPopupManager::isEmpty());
    reloadFromDisk();
    EXPECT_EQ(Player::takeAllCnt, all + 3);
    EXPECT_EQ(Player::invalidRound, invalid + 2);
    // The server has handed them over: the next box is empty.
    GiftPopup* again = openBox();
    EXPECT_TRUE(again->rows().empty());
}

TEST_F(GiftTest, AGiftTheServerNoLongerHoldsIsNotApplied) {
    addGift(GIFT_TAKE_PI, 5, "철수");
    const int before = Player::takePiCnt;
    GiftPopup* g = openBox();
    ASSERT_EQ(g->rows().size(), 1u);
    // Taken meanwhile (another copy of the game on this device): the server refuses.
    ASSERT_NE(ask("gift.aspx?actionid=accept_gift&devid=" + std::string(kDevice) + "&index=-1").find("true"),
              std::string::npos);
    tapNode(g->rows()[0]);
    settle();
    EXPECT_EQ(Player::takePiCnt, before);
    EXPECT_EQ(Prefs::gifts.size(), 1u);
    EXPECT_EQ(g->rows().size(), 1u);
}

TEST_F(GiftTest, TheBoxDoesNotCloseWhileARequestRuns) {
    addGift(GIFT_TAKE_PI, 1, "철수");
    GiftPopup* g = GiftPopup::open(scene);
    // Step to the frame that starts the fetch and no further: a loopback answer can be back by the
    // next frame, and the box must be closed while the request still runs.
    for (int i = 0; i < 40 && !WWW::_running; ++i) steps(1);
    ASSERT_TRUE(WWW::_running);
    g->close();
    director->postBackKey();
    director->step(0);
    EXPECT_FALSE(OOPopupManager::isEmpty());
    ASSERT_TRUE(waitFor([] { return !WWW::_running; }));
    EXPECT_EQ(g->rows().size(), 1u);
    tapNode(g->closeButton());
    steps(30);
    EXPECT_TRUE(OOPopupManager::isEmpty());
}

TEST_F(GiftTest, UnknownKindsAndEmptyCountsAreNeitherListedNorApplied) {
    GiftPopup* g = openBox();
    const int pi = Player::takePiCnt, all = Player::takeAllCnt;
    Prefs::gifts = {GiftItem{1, static_cast<GiftKind>(0), 3, "a"}, GiftItem{2, GIFT_TAKE_PI, 2, "b"},
                    GiftItem{3, static_cast<GiftKind>(6), 3, "c"}, GiftItem{4, GIFT_TAKE_ALL, 0, "d"},
                    GiftItem{5, GIFT_TAKE_ALL, -4, "e"}};
    g->updateGifts();
    // Only the second is listed, under its own place in the list.
    EXPECT_EQ(rowTags(g), (std::vector<int>{10001}));
    EXPECT_TRUE(GiftBox::acceptGifts(-1));
    EXPECT_EQ(Player::takePiCnt, pi + 2);
    EXPECT_EQ(Player::takeAllCnt, all);
}

struct AddCase {
    int owned;
    int count;
    int after;
};
class GiftAdd : public GiftTest, public ::testing::WithParamInterface<AddCase> {};
TEST_P(GiftAdd, CountsAddAndStopAtTheLimit) {
    Player::takeKwangCnt = GetParam().owned;
    Prefs::gifts = {GiftItem{7, GIFT_TAKE_KWANG, GetParam().count, "x"}};
    GiftBox::acceptGifts(0);
    EXPECT_EQ(Player::takeKwangCnt, GetParam().after);
    EXPECT_TRUE(Prefs::gifts.empty());
}
INSTANTIATE_TEST_SUITE_P(Counts, GiftAdd,
                         ::testing::Values(AddCase{0, 5, 5}, AddCase{INT_MAX - 1, 5, INT_MAX},
                                           AddCase{INT_MAX, 1, INT_MAX}, AddCase{3, 0, 3},
                                           AddCase{3, -9, 3}));

TEST_F(GiftTest, ASenderNameIsNeverReadAsAFormat) {
    addGift(GIFT_TAKE_PI, 3, "%s%d%n%%");
    GiftPopup* g = openBox();
    ASSERT_EQ(g->rows().size(), 1u);
    const std::string text = textsUnder(g->rows()[0])[0];
    EXPECT_EQ(text, OnlineText::giftSent("%s%d%n%%", G::getText("take pi"), 3));
    EXPECT_EQ(text.find("%s%d%n%%"), 0u) << text;
    EXPECT_NE(text.find("3"), std::string::npos);
}

// A row's words wrap onto the plate's second line at a space, but never inside the gift's name
// and count: "피 가져오기 3개" reads as one thing.
TEST_F(GiftTest, TheGiftsNameAndCountStayOnOneLine) {
    addGift(GIFT_TAKE_PI, 3, "김철수");
    addGift(GIFT_TAKE_ALL, 1, "운영자");
    addGift(GIFT_INVALID_ROUND, 12, "부산갈매기");
    GiftPopup* g = openBox();
    ASSERT_EQ(g->rows().size(), 3u);
    // The gifts' names as the rows show them, their spaces bound.
    std::vector<std::string> names;
    for (const char* key : {"take pi", "take all", "invalid round"}) {
        std::string bound;
        for (char c : std::string(G::getText(key)))
            bound += c == ' ' ? std::string("\u00A0") : std::string(1, c);
        names.push_back(bound);
    }
    std::function<const engine::Label*(const engine::Node*)> wordsOf = [&](const engine::Node* n) {
        if (auto* l = dynamic_cast<const engine::Label*>(n); l && l->string().find(':') != std::string::npos)
            return l;
        const engine::Label* found = nullptr;
        for (size_t i = 0; i < n->childCount() && !found; ++i) found = wordsOf(n->childAt(i));
        return found;
    };
    for (auto* row : g->rows()) {
        const engine::Label* words = wordsOf(row);
        ASSERT_NE(words, nullptr);
        SCOPED_TRACE(words->string());
        const auto& lines = words->lines();
        ASSERT_EQ(lines.size(), 2u) << "these senders' words take both lines of the plate";
        // the sender's words, then on a line of its own the gift's name and count, whole
        EXPECT_EQ(lines[0].back(), ':');
        const bool whole = std::any_of(names.begin(), names.end(),
                                       [&](const std::string& name) { return lines[1].rfind(name, 0) == 0; });
        EXPECT_TRUE(whole) << "the line breaks inside the gift's name: " << lines[1];
        EXPECT_EQ(lines[1].substr(lines[1].size() - 3), "개");
    }
}

struct FillCase {
    const char* pattern;
    const char* expected;
};
class Fill : public ::testing::TestWithParam<FillCase> {};
TEST_P(Fill, FieldsTakeTheirValuesInOrder) {
    const std::string texts[] = {"철수", "피"};
    EXPECT_EQ(OnlineText::fill(GetParam().pattern, texts, 2, 7), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Patterns, Fill,
                         ::testing::Values(FillCase{"%s님의 선물: %s %d개", "철수님의 선물: 피 7개"},
                                           FillCase{"%d%%", "7%"}, FillCase{"%s %s %s", "철수 피 "},
                                           FillCase{"%x %", "%x %"}, FillCase{"", ""},
                                           FillCase{"%n%s", "%n철수"}));

}  // namespace
}  // namespace online_test
