// The ranking against a real server: the lists, the own row, the title's cycle, the medals.

#include <algorithm>

#include "OnlineFixture.h"
#include "engine/AtlasLabel.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "platform/util/OddUtil.h"
#include "popups/InfoEditPopup.h"
#include "popups/OnlineText.h"
#include "popups/RankingPopup.h"
#include "popups/ScoreReport.h"
#include "widgets/OOButton.h"

namespace online_test {
namespace {

class RankingTest : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        RankingPopup::_fetchCount = 0;
    }
    // Registers this device on the server with the local profile.
    void registerMe(int64_t score) {
        addPlayer(kDevice, Player::name, Player::avatarID, Player::money, score);
    }
    RankingPopup* openRanking() {
        RankingPopup* r = RankingPopup::open(scene);
        EXPECT_NE(r, nullptr);
        settle();
        return r;
    }
    // The rows of the list, first entry first.
    std::vector<engine::MenuItem*> rows(RankingPopup* r) const {
        std::vector<engine::MenuItem*> out;
        if (!r->scrollView()) return out;
        auto* menu = dynamic_cast<engine::Menu*>(r->scrollView()->container()->childAt(0));
        for (int i = 0; menu && i < 100; ++i)
            if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(RankingPopup::kRowTag + i)))
                out.push_back(item);
        return out;
    }
};

TEST_F(RankingTest, AnEmptyListStillShowsTheOwnRowWithTheLocalNameAndMoney) {
    Player::name = "나그네";
    Player::money = 123456789;
    RankingPopup* r = openRanking();
    EXPECT_EQ(r->scrollView(), nullptr);
    EXPECT_EQ(r->scrollBar(), nullptr);
    ASSERT_NE(r->ownRow(), nullptr);
    EXPECT_TRUE(r->ownRow()->isVisible());
    EXPECT_EQ(r->ownName()->string(), "나그네");
    EXPECT_EQ(r->ownMoney()->string(), OddUtil::getKMoney(123456789, false, false));
    // Not registered: the server does not know the place, so 100 stands, without a notice.
    EXPECT_EQ(r->ownRankLabel()->string(), "100");
    EXPECT_EQ(logged("server refused"), 0);
}

TEST_F(RankingTest, AFreshRecordsEmptyMessageIsShownAsItIs) {
    // A fresh record's message is empty, not "[]": nothing is cut from it.
    Player::message = "";
    Player::name = "초보";
    Player::avatarID = 2;
    registerMe(10);
    RankingPopup* r = openRanking();
    EXPECT_EQ(Prefs::myRank.message, "");
    EXPECT_EQ(Prefs::myRank.rank, 1);
    ASSERT_EQ(rows(r).size(), 1u);
}

TEST_F(RankingTest, FiftyEntriesMakeA3550HighListWithTheFirstOnTop) {
    for (int i = 0; i < 55; ++i)
        addPlayer("p" + std::to_string(i), "선수" + std::to_string(i), i % 20, 1000, 100000 - i * 10);
    RankingPopup* r = openRanking();
    ASSERT_NE(r->scrollView(), nullptr);
    EXPECT_FLOAT_EQ(r->scrollView()->container()->contentSize().height, 3550);
    const auto list = rows(r);
    ASSERT_EQ(list.size(), 50u);
    // Entry 0 stands at the top of the container, entry 49 at its bottom.
    EXPECT_FLOAT_EQ(list[0]->position().y, 3550 - 71);
    EXPECT_FLOAT_EQ(list[49]->position().y, 0);
    EXPECT_NE(textsUnder(list[0])[0].find("선수0"), std::string::npos);
    // Shown from the top: the container's top edge at the view's top.
    EXPECT_FLOAT_EQ(r->scrollView()->contentOffset().y, 284 - 3550);
    EXPECT_NE(r->scrollBar(), nullptr);
}

TEST_F(RankingTest, TiesHighlightOnlyThePlayersOwnRow) {
    // Three players with the same best winnings as the player: the server orders them by who got
    // there first, so each has a place of its own and only one row is the player's.
    addPlayer("tie-a", "동점하나", 1, 10, 5000);
    addPlayer("tie-b", "동점둘", 2, 10, 5000);
    Player::name = "나야나";
    Player::avatarID = 4;
    Player::money = 777;
    registerMe(5000);
    addPlayer("tie-c", "동점셋", 3, 10, 5000);
    RankingPopup* r = openRanking();
    const auto list = rows(r);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(Prefs::myRank.rank, 3);
    EXPECT_EQ(r->ownListRow(), 2);
    const std::vector<std::string> names = {"동점하나", "동점둘", "나야나", "동점셋"};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(textsUnder(list[i])[0], names[i]) << "row " << i;
        EXPECT_EQ(showsImage(list[i], "common/plate_h.png"), i == 2) << "row " << i;
    }
    // The own row of the list shows the local money, not the server's score.
    EXPECT_EQ(textsUnder(list[2])[1], OddUtil::getKMoney(777, false, false));
}

namespace {

// The brightest text colour under a node (0 when it holds no text): the sum of its three channels.
int brightestText(const engine::Node* n) {
    int best = 0;
    if (!n) return best;
    if (auto* l = dynamic_cast<const engine::Label*>(n))
        best = l->textColor().r + l->textColor().g + l->textColor().b;
    for (size_t i = 0; i < n->childCount(); ++i) best = std::max(best, brightestText(n->childAt(i)));
    return best;
}

}  // namespace

// The player's row of the list lies on a light gold plate: its name and money are written dark on it,
// as the own row under the list writes them, and the others' rows light on their dark plates.
TEST_F(RankingTest, TheHighlightedRowIsWrittenDarkOnItsGoldPlate) {
    addPlayer("other", "남이다", 1, 10, 9000);
    Player::name = "나야나";
    registerMe(5000);
    RankingPopup* r = openRanking();
    const auto list = rows(r);
    ASSERT_EQ(list.size(), 2u);
    ASSERT_EQ(r->ownListRow(), 1);
    EXPECT_GT(brightestText(list[0]), 600) << "light on the dark plate";
    EXPECT_LT(brightestText(list[1]), 450) << "dark on the gold plate";
    EXPECT_LT(brightestText(r->ownRow()), 450);
}

// The band of the week's deadline ends inside the panel's frame, not on it.
TEST_F(RankingTest, TheTimeBandEndsInsideThePanelsFrame) {
    RankingPopup* r = openRanking();
    ASSERT_NE(r->timeBand(), nullptr);
    const float frame = 12;  // the panel's gold edge and its inner line
    EXPECT_LE(r->timeBand()->position().x + r->timeBand()->contentSize().width,
              r->panel()->contentSize().width - frame);
}

TEST_F(RankingTest, ThreeTitleTapsReturnToWeekBestFetchingEachTime) {
    addPlayer("rich", "부자", 1, 900000, 10);     // first by money owned
    addPlayer("lucky", "행운아", 2, 10, 900000);  // first by best winnings
    RankingPopup* r = openRanking();
    struct Step {
        const char* rankType;
        const char* title;
        const char* first;
    };
    const Step steps3[] = {{"own_asset", "ranking/own_asset.png", "부자"},
                           {"honor_edifice", "ranking/honour_edifice.png", nullptr},
                           {"week_best", "ranking/week_best.png", "역전승"}};
    EXPECT_EQ(textsUnder(rows(r).at(0))[0], "행운아");
    // Someone overtakes while the list is shown: only a new fetch can tell.
    addPlayer("later", "역전승", 3, 10, 990000);
    for (const Step& s : steps3) {
        tapNode(r->titleButton());
        settle();
        EXPECT_EQ(Prefs::rankType, s.rankType);
        EXPECT_TRUE(showsImage(r->titleButton(), s.title)) << s.title;
        ASSERT_FALSE(rows(r).empty()) << s.rankType;
        if (s.first) {
            EXPECT_EQ(textsUnder(rows(r)[0])[0], s.first) << s.rankType;
        }
    }
    EXPECT_EQ(r->titleTaps(), 3);
}

TEST_F(RankingTest, MedalsForTheFirstThreePlacesOnly) {
    for (int i = 0; i < 5; ++i)
        addPlayer("m" + std::to_string(i), "메달" + std::to_string(i), i, 1, 1000 - i);
    RankingPopup* r = openRanking();
    const auto list = rows(r);
    ASSERT_EQ(list.size(), 5u);
    const char* medals[] = {"gold_medal", "silver_medal", "bronze_medal", nullptr, nullptr};
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(showsImage(list[i], "_medal.png"), medals[i] != nullptr) << "place " << i + 1;
        if (medals[i]) {
            EXPECT_TRUE(showsImage(list[i], medals[i]));
        }
    }
    // Place 100 (the server does not know this device) has none either.
    EXPECT_EQ(r->ownRankLabel()->string(), "100");
    EXPECT_FALSE(showsImage(r->ownRow(), "_medal.png"));
}

TEST_F(RankingTest, OpenedWhileTheScoreReportIsOutItStillFetches) {
    addPlayer("early", "일등", 1, 10, 500);
    registerMe(100);
    ASSERT_TRUE(ScoreReport::send());
    RankingPopup* r = RankingPopup::open(scene);
    settle();
    ASSERT_TRUE(waitFor([&] { return !WWW::_running && r->scrollView() != nullptr; }));
    EXPECT_EQ(rows(r).size(), 2u);
    EXPECT_EQ(Prefs::myRank.rank, 2);
}

TEST_F(RankingTest, TheOwnRowHoldsItsPressLongerAndItsEditButtonOpensTheEditor) {
    RankingPopup* r = openRanking();
    EXPECT_FLOAT_EQ(r->ownRow()->releaseDuration(), 1.02f);
    tapNode(r->editButton());
    EXPECT_NE(dynamic_cast<InfoEditPopup*>(OOPopupManager::top()), nullptr);
}

TEST_F(RankingTest, AConfirmedEditShowsTheNewProfileInTheOwnRows) {
    Player::name = "옛이름";
    Player::avatarID = 2;
    registerMe(700);
    RankingPopup* r = openRanking();
    ASSERT_EQ(r->ownListRow(), 0);
    tapNode(r->editButton());
    auto* editor = dynamic_cast<InfoEditPopup*>(OOPopupManager::top());
    ASSERT_NE(editor, nullptr);
    editor->nicknameBox()->setText("새이름");
    tapNode(editor->confirmButton());
    settle();
    EXPECT_EQ(dynamic_cast<RankingPopup*>(OOPopupManager::top()), r);
    EXPECT_EQ(r->ownName()->string(), "새이름");
    EXPECT_EQ(textsUnder(rows(r).at(0))[0], "새이름");
    EXPECT_NE(serverProfile().find("<nickname>새이름</nickname>"), std::string::npos);
}

TEST_F(RankingTest, TheStartButtonClosesTheRankingUnlessTheOpenerSaysOtherwise) {
    RankingPopup* r = openRanking();
    int started = 0;
    r->setOnStart([&] { ++started; });
    tapNode(r->startButton());
    EXPECT_EQ(started, 1);
    r->setOnStart(nullptr);
    tapNode(r->startButton());
    steps(30);
    EXPECT_TRUE(OOPopupManager::isEmpty());
}

struct BracketCase {
    const char* stored;
    const char* shown;
};
class MessageBrackets : public ::testing::TestWithParam<BracketCase> {};
TEST_P(MessageBrackets, OnlyAWrappedTextLosesItsBrackets) {
    EXPECT_EQ(OnlineText::withoutBrackets(GetParam().stored), GetParam().shown);
}
INSTANTIATE_TEST_SUITE_P(Texts, MessageBrackets,
                         ::testing::Values(BracketCase{"", ""}, BracketCase{"[]", ""}, BracketCase{"[", "["},
                                           BracketCase{"]", "]"}, BracketCase{"[안녕]", "안녕"},
                                           BracketCase{"안녕", "안녕"}, BracketCase{"[안녕", "[안녕"},
                                           BracketCase{"안녕]", "안녕]"}, BracketCase{"[[x]]", "[x]"}));

}  // namespace
}  // namespace online_test
