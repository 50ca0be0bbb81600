/*
 * Opens the result screen on a hand-filled match and checks what it settles, what it shows and how
 * it leads to the next match. Money, push counts and levels are static records that the screen
 * reads and changes, so a test sets them before open(). Confirm, out and back do nothing while the
 * screen is busy, which is why tests of a normal confirm run finishAnimation() first. Each start
 * of a next match is counted through a hook. The later layout tests compare boxes in world
 * coordinates.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/AtlasLabel.h"
#include "engine/Sprite.h"
#include "platform/util/OddUtil.h"
#include "player/AIPlayer.h"
#include "player/Ladder.h"
#include "player/MatchMoney.h"
#include "player/Player.h"
#include "player/Startup.h"
#include "popups/FramedPopup.h"
#include "popups/ResultPopup.h"
#include "rules/H2.h"
#include "rules/SatMath.h"
#include "widgets/OOButton.h"
#include "widgets/ToolkitFixture.h"

using toolkit_test::ToolkitTest;
namespace fs = std::filesystem;

// The default match is won by side 0, the player, with 10 points and nothing doubled. Tests for a
// lost match set the winner and the scores of side 1 themselves.
class ResultPopupTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("matgo-result-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Prefs::setDataPath(dir.string());
        Player::useCharac = 0;
        Player::money = 100000;
        Player::boardMoney = 100;
        AIPlayer::money = 40000;
        // The money from before the match, which a push puts back: the player returns from 100000
        // to 90000 and the opponent from 40000 to 50000.
        MatchMoney::playerOldMoney = 90000;
        MatchMoney::aiOldMoney = 50000;
        h.winner = 0;
        h.score[0][0] = 10;
        h.goCount[0] = 0;
        h.doubles[0] = 1;
    }
    void TearDown() override {
        fs::remove_all(dir);
        ToolkitTest::TearDown();
    }
    // The screen works on the fixture's own match and writes the final points back into it, so a
    // test that opens several screens sets the scores again before each.
    ResultPopup* open() {
        ResultPopup::Hooks hooks;
        hooks.startNextMatch = [this] { ++nextMatches; };
        // A fixed number in place of chance gives the screen the same draw on each run.
        hooks.random = [] { return 7L; };
        return scene->addChild(ResultPopup::create(h, hooks));
    }
    // Plays the result animation (and an opponent's ruin) to its end.
    void finishAnimation(ResultPopup* p) {
        // The limit of 600 rounds turns an animation that never ends into a failure instead of a
        // hang. The assertion below leaves only this helper; the test that called it goes on.
        for (int i = 0; i < 600 && p->busy(); ++i) steps();
        ASSERT_FALSE(p->busy());
    }
    H2 h;
    int nextMatches = 0;
    fs::path dir;
};

TEST_F(ResultPopupTest, BbukWinsShowTheirFixedPoints) {
    // Three bbuks are worth 21 points and four are worth 7, whatever was scored. Two change
    // nothing, so the 10 stays.
    struct Case {
        int bbuks, points;
    } cases[] = {{3, 21}, {4, 7}, {2, 10}};
    for (const auto& c : cases) {
        // The screen opened for the row before has overwritten the score, with 7 by the time the
        // last row needs its 10.
        h.score[0][0] = 10;
        h.bbuckCount[0] = c.bbuks;
        auto* p = open();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(h.score[0][0], c.points) << c.bbuks;
        EXPECT_EQ(h.totalScore, c.points) << c.bbuks;
        p->removeFromParent();
        steps();
    }
}

TEST_F(ResultPopupTest, WhileBusyConfirmOutAndBackDoNothing) {
    auto* p = open();
    steps();
    // Without a busy screen the calls below would test nothing.
    ASSERT_TRUE(p->busy());
    p->confirm();
    p->disappear(ResultPopup::DISAPPEAR_OUT);
    OOPopupManager::back();
    steps();
    EXPECT_EQ(nextMatches, 0);
    EXPECT_TRUE(OOPopupManager::isTop(p));  // no quit question, no revival notice
    finishAnimation(p);
    p->confirm();
    steps();
    EXPECT_EQ(nextMatches, 1);
}

TEST_F(ResultPopupTest, ARuinedOpponentRaisesTheLevelOnceAndLeadsToTheNextOpponentOnce) {
    // An opponent without money is ruined, and that takes the longer way through the result.
    AIPlayer::money = 0;
    const int level = Player::clearLevel;
    auto* p = open();
    finishAnimation(p);
    // The level has already risen when the animation ends, before anything is confirmed.
    // Confirming then clears everMeet and leaves an opponent who has money again.
    EXPECT_EQ(Player::clearLevel, level + 1);
    EXPECT_EQ(Player::everMeet, 1);
    p->confirm();
    steps();
    EXPECT_EQ(nextMatches, 1);
    EXPECT_EQ(Player::everMeet, 0);
    // The next result against the new opponent takes the plain way.
    EXPECT_GT(AIPlayer::money, 0);
    // This opponent is not ruined, so a second result must leave the level where the first one put
    // it.
    auto* q = open();
    finishAnimation(q);
    EXPECT_EQ(Player::clearLevel, level + 1);
    q->confirm();
    steps();
    EXPECT_EQ(nextMatches, 2);
}

TEST_F(ResultPopupTest, PushBadgeDoublesUpToFivePushes) {
    // The badge is 2 doubled once for each push made by either side: none gives 2, one each gives
    // 8, two each give 32. At five pushes the button is gone, and a lost match does not offer it
    // either.
    struct Case {
        int mine, theirs, winner;
        bool button;
        int badge;
    } cases[] = {{0, 0, 0, true, 2},
                 {1, 1, 0, true, 8},
                 {2, 2, 0, true, 32},
                 {3, 2, 0, false, 0},
                 {0, 0, 1, false, 0}};
    for (const auto& c : cases) {
        Player::pushCount = c.mine;
        AIPlayer::pushCount = c.theirs;
        h.winner = c.winner;
        h.score[c.winner][0] = 7;
        h.doubles[c.winner] = 1;
        auto* p = open();
        EXPECT_EQ(p->pushButton() != nullptr, c.button) << c.mine << "+" << c.theirs;
        EXPECT_EQ(p->pushBadge(), c.badge) << c.mine << "+" << c.theirs;
        // Opening the screen at five pushes clears both counts, so a new series can begin.
        if (c.mine + c.theirs >= 5) {
            EXPECT_EQ(Player::pushCount, 0);
            EXPECT_EQ(AIPlayer::pushCount, 0);
        }
        p->removeFromParent();
        steps();
    }
}

TEST_F(ResultPopupTest, APushUndoesTheTransferAndCountsThePush) {
    auto* p = open();
    finishAnimation(p);
    p->pushByPlayer();
    steps();
    EXPECT_EQ(Player::money, 90000);
    EXPECT_EQ(AIPlayer::money, 50000);
    EXPECT_EQ(Player::pushCount, 1);
    // The push itself leads on to the next match, with no confirm needed.
    EXPECT_EQ(nextMatches, 1);
}

TEST_F(ResultPopupTest, ARevivalAddsFiftyThousandAndRestoresTheOpponent) {
    // A player left with nothing who has lost the match: the first confirm revives him instead of
    // starting a match.
    Player::money = 0;
    h.winner = 1;
    h.score[1][0] = 7;
    h.doubles[1] = 1;
    auto* p = open();
    EXPECT_EQ(p->pushButton(), nullptr);
    EXPECT_FALSE(p->outButton()->isVisible());
    finishAnimation(p);
    p->confirm();
    steps();
    // The player gets 50000 on top of 0, while the opponent goes back from 40000 to the 50000 it
    // had before the match.
    EXPECT_EQ(Player::money, 50000);
    EXPECT_EQ(AIPlayer::money, 50000);
    EXPECT_TRUE(p->revived());
    EXPECT_EQ(nextMatches, 0);  // the screen stays with its notice
    // The revival notice has to be closed before a second confirm can start the match.
    OOPopupManager::top()->close();
    steps(30);
    p->confirm();
    steps();
    EXPECT_EQ(nextMatches, 1);
}

TEST_F(ResultPopupTest, DetailColumns) {
    h.eachScore[0][0] = 3;  // kwang
    // The rows of the detail do not follow the indexes of the score table: entry 7 here is read
    // back as row 1, and the go count as row 7.
    h.eachScore[0][7] = 2;  // pi
    h.goCount[0] = 4;
    h.checkDoubles[0][0] = 1;  // a shake
    h.checkDoubles[0][7] = 1;
    h.checkDoubles[1][7] = 1;  // pushes of both: x4
    // Gobak is noted on the loser's side but doubles the winner's points, so it appears as 2 in
    // row 6 of the winner's detail.
    h.checkDoubles[1][8] = 1;  // the computer went first: gobak
    auto* p = open();
    EXPECT_EQ(p->getDetailNumber(0), 3);
    EXPECT_EQ(p->getDetailNumber(1), 2);
    EXPECT_EQ(p->getDetailNumber(7), 4);
    EXPECT_EQ(p->getDetail2Number(0), 4);  // four goes: x4
    EXPECT_EQ(p->getDetail2Number(2), 2);
    EXPECT_EQ(p->getDetail2Number(6), 2);
    EXPECT_EQ(p->getDetail2Number(8), 4);
    p->showDetail();
    steps(30);
    EXPECT_FALSE(OOPopupManager::isTop(p));
}

namespace {

// Where `child` is drawn among its parent's children: later is on top.
size_t drawIndex(const engine::Node* parent, const engine::Node* child) {
    for (size_t i = 0; i < parent->childCount(); ++i)
        if (parent->childAt(i) == child) return i;
    // A node that is not a direct child gets the child count, one past the last index.
    return parent->childCount();
}

// Takes what follows the last comma of the first line. Without a comma, npos + 1 wraps to 0 and
// the whole line comes back; a file that cannot be opened gives an empty string.
std::string rankingMoney(const fs::path& dir) {
    std::ifstream in(dir / "player_ranking");
    std::string line;
    std::getline(in, line);
    return line.substr(line.rfind(',') + 1);
}

}  // namespace

// A loser who cannot pay in full pays what it has: the screen and the ranking file show that, never
// the points times the stake.
TEST_F(ResultPopupTest, TheMoneyShownAndRankedIsTheMoneyThatMoved) {
    struct Case {
        const char* what;
        int winner;
        int points;
        int64_t player, ai, moved;
    };
    // At a stake of 100, 1056 points ask for 105600, more than the loser has in the first two
    // rows, so 49300 and 30000 move. The last row asks for 20 x 100 = 2000, which the opponent can
    // pay.
    const Case cases[] = {
        {"the opponent pays only what it has", 0, 1056, 200000, 49300, 49300},
        {"the player pays only what he has", 1, 1056, 30000, 500000, 30000},
        {"paid in full", 0, 20, 200000, 49300, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player::money = c.player;
        AIPlayer::money = c.ai;
        Player::boardMoney = 100;
        h.winner = c.winner;
        h.score[c.winner][0] = c.points;
        // With no goes, no doubling and no bbuks, the points of the row reach the screen
        // unchanged.
        h.goCount[c.winner] = 0;
        h.doubles[c.winner] = 1;
        h.bbuckCount[c.winner] = 0;
        // The money moves before the screen opens, and this also confirms that the row's amount is
        // right before the screen is compared with it.
        ASSERT_EQ(MatchMoney::calculateMoney(c.winner, c.points), c.moved);
        auto* p = open();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->moneyLabel(), nullptr);
        EXPECT_EQ(p->moneyLabel()->string(), OddUtil::getKMoney(c.moved, true, false));
        // The ranking file holds plain digits, where the label has the formatted amount.
        EXPECT_EQ(rankingMoney(dir), std::to_string(c.moved));
        p->removeFromParent();
        steps();
    }
}

TEST_F(ResultPopupTest, TheDetailPopupIsDrawnOverTheOpponentsRuin) {
    AIPlayer::money = 0;
    auto* p = open();
    finishAnimation(p);
    ASSERT_NE(p->opponentRuinImage(), nullptr);
    ASSERT_TRUE(p->opponentRuinImage()->isVisible()) << "the ruin image stays in its corner";
    OOPopup* d = p->showDetail();
    ASSERT_NE(d, nullptr);
    // Both are looked up among the children of the result screen, because the drawing order is
    // only comparable under one parent.
    EXPECT_GT(drawIndex(p, d), drawIndex(p, p->opponentRuinImage()));
    EXPECT_TRUE(OOPopupManager::isTop(d));
}

// The breakdown lists the factors the doubles were multiplied from, as the rules compute them, even
// where a factor runs past 32 bits.
TEST_F(ResultPopupTest, DetailDoublesAreTheRulesFactorsAndMultiplyToTheDoubles) {
    struct Case {
        const char* what;
        int goCount;
        int shakes, pushesMine, pushesTheirs;
        bool gobak, nagari, mission;
    };
    // The last two rows carry the doubles past 32 bits, so a row or a product kept in an int would
    // come out wrong.
    const Case cases[] = {
        {"nothing doubled", 0, 0, 0, 0, false, false, false},
        {"a bit of everything", 4, 1, 1, 1, true, true, true},
        {"forty goes", 40, 0, 0, 0, false, false, false},
        {"shakes and pushes past 32 bits", 3, 30, 2, 3, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flags below are set only where a row has them, so without clearing, the gobak and
        // nagari of the second row would still count in the third.
        initArray(h.checkDoubles, 0);
        // 1 is the neutral value of a factor; a 0 here would wipe out the whole product.
        h.missionDoubles[0] = h.missionDoubles[1] = 1;
        h.goCount[0] = c.goCount;
        h.checkDoubles[0][0] = c.shakes;
        h.checkDoubles[0][7] = c.pushesMine;
        h.checkDoubles[1][7] = c.pushesTheirs;
        if (c.gobak) h.checkDoubles[1][8] = 1;
        if (c.nagari) h.checkDoubles[0][12] = 2;
        if (c.mission) {
            h.checkDoubles[0][5] = 2;
            h.missionDoubles[0] = 7;
        }
        // Works out the doubles from the flags just set. It has to run before the screen opens and
        // before the product is compared with them.
        h.calcDouble(0);
        auto* p = open();
        const DoubleFactors f = h.doubleFactors(0);
        // The order is that of the rows in the detail, from go in row 0 to push in row 8, so a new
        // factor needs its place both here and there.
        const int64_t rows[9] = {f.go,    f.mission(), f.shake,    f.nagari, f.gwangbak,
                                 f.pibak, f.gobak,     f.meongbak, f.push};
        int64_t product = 1;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(p->getDetail2Number(i), rows[i]) << p->getDetail2String(i);
            // Saturates like the rules instead of overflowing, which would be undefined for signed
            // numbers.
            product = mulSat(product, p->getDetail2Number(i));
        }
        EXPECT_EQ(product, h.doubles[0]);
        p->removeFromParent();
        steps();
    }
}

// Push counts come from the records, which may hold anything an old or edited save left there: the
// badge stays one of the five there are pictures for.
TEST_F(ResultPopupTest, ThePushBadgeStaysWithinTheFivePushes) {
    // 40 pushes count as the most there is a badge for, and -3 as none. The last row is two times
    // INT_MAX, whose sum does not fit an int, so the counts cannot simply be added as ints.
    struct Case {
        int mine, theirs, badge;
    } cases[] = {{0, 0, 2}, {2, 2, 32}, {40, 0, 32}, {-3, 0, 2}, {2147483647, 2147483647, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mine) + "+" + std::to_string(c.theirs));
        Player::pushCount = c.mine;
        AIPlayer::pushCount = c.theirs;
        // Asked before the screen opens, since opening it can clear the counts.
        EXPECT_EQ(Ladder::pushBadge(), c.badge);
        // The computer's push after a video shows the badge.
        h.winner = 1;
        h.score[1][0] = 7;
        h.doubles[1] = 1;
        auto* p = open();
        ASSERT_NE(p, nullptr);
        p->onVideoAdCompletedSchedule2();
        steps();
        // A badge without a picture would be listed here as a missing file.
        EXPECT_TRUE(director->files().missingResources().empty())
            << director->files().missingResources().front();
        p->removeFromParent();
        steps();
    }
}

TEST_F(ResultPopupTest, TheComputersPushCountsOnItsSideAndUndoesTheTransfer) {
    h.winner = 1;
    h.score[1][0] = 7;
    h.doubles[1] = 1;
    // The tally is static and may already hold pushes from other tests, so only the difference is
    // checked.
    const int pushes = ResultPopup::tally.computerPushes;
    auto* p = open();
    finishAnimation(p);
    p->onVideoAdCompletedSchedule2();
    // The checks wait for the notice to close, because the next match is started only once in all,
    // with the money already put back.
    steps(200);  // the notice closes itself after 2.5 s
    EXPECT_EQ(AIPlayer::pushCount, 1);
    EXPECT_EQ(Player::pushCount, 0);
    EXPECT_EQ(Player::money, 90000);
    EXPECT_EQ(AIPlayer::money, 50000);
    EXPECT_EQ(ResultPopup::tally.computerPushes, pushes + 1);
    EXPECT_EQ(nextMatches, 1);
}

namespace {

// Measures a node by two opposite corners, so that its scale and the place of its parents are
// included.
engine::Rect onScreen(const engine::Node& n) {
    const engine::Vec2 a = n.convertToWorldSpace({0, 0});
    const engine::Vec2 b = n.convertToWorldSpace({n.contentSize().width, n.contentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
bool apart(const engine::Rect& a, const engine::Rect& b) {
    return a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() || b.maxY() <= a.minY();
}
bool inside(const engine::Rect& in, const engine::Rect& out) {
    return in.minX() >= out.minX() && in.maxX() <= out.maxX() && in.minY() >= out.minY() &&
           in.maxY() <= out.maxY();
}
std::string show(const engine::Rect& r) {
    return std::to_string(r.minX()) + "," + std::to_string(r.minY()) + " " + std::to_string(r.maxX()) + "," +
           std::to_string(r.maxY());
}

}  // namespace

// Nothing of the result screen lies on anything else: the player's money on its own band (the table's
// corner under it holds the mission cards), the detail button inside the panel rather than on its
// frame, the buttons apart from each other, the panel and the band, and the push badge in the free
// middle of its button, between the button's two words. The longest money a record can show.
TEST_F(ResultPopupTest, MoneyButtonsAndPanelKeepApart) {
    // Set before the screen opens, so that the label is laid out for this amount from the start.
    Player::money = 987654321987654LL;
    auto* p = open();
    ASSERT_NE(p, nullptr);
    finishAnimation(p);
    ASSERT_NE(p->pushButton(), nullptr) << "a won match may be pushed";
    ASSERT_NE(p->playerMoneyBand(), nullptr);
    ASSERT_NE(p->playerMoneyLabel(), nullptr);
    ASSERT_NE(p->detailButton(), nullptr);
    ASSERT_NE(p->confirmButton(), nullptr);
    ASSERT_NE(p->outButton(), nullptr);
    const engine::Rect screen{0, 0, 480, 800};
    const engine::Rect band = onScreen(*p->playerMoneyBand()), money = onScreen(*p->playerMoneyLabel());
    const engine::Rect panel = onScreen(*p->panel()), detail = onScreen(*p->detailButton());
    EXPECT_TRUE(inside(money, band)) << show(money) << " on " << show(band);
    EXPECT_TRUE(inside(band, screen)) << show(band);
    EXPECT_TRUE(inside(detail, panel)) << show(detail) << " in " << show(panel);
    // The name is carried along only so that a failed pair can be told from the others.
    struct Piece {
        const char* name;
        engine::Rect box;
    };
    const Piece pieces[] = {{"out", onScreen(*p->outButton())},
                            {"confirm", onScreen(*p->confirmButton())},
                            {"push", onScreen(*p->pushButton())},
                            {"panel", panel},
                            {"band", band}};
    // Starting j behind i takes each pair once and no piece with itself: five pieces give 10
    // pairs. The detail button and the money are left out, as they are meant to lie on the panel
    // and the band.
    for (size_t i = 0; i < std::size(pieces); ++i)
        for (size_t j = i + 1; j < std::size(pieces); ++j)
            EXPECT_TRUE(apart(pieces[i].box, pieces[j].box))
                << pieces[i].name << " " << show(pieces[i].box) << " / " << pieces[j].name << " "
                << show(pieces[j].box);
    // The push button's words stand in its outer thirds; its badge keeps to the middle one.
    ASSERT_EQ(p->pushButton()->childCount(), 1u);
    const engine::Rect push = onScreen(*p->pushButton());
    const engine::Rect badge = onScreen(*p->pushButton()->childAt(0));
    // On a button from x 100 to 250 a third is 50, so the badge has to stay between 150 and 200.
    const float third = push.size.width / 3;
    EXPECT_GE(badge.minX(), push.minX() + third) << show(badge);
    EXPECT_LE(badge.maxX(), push.maxX() - third) << show(badge);
}

// The detail popup's button stands inside the panel's frame, not on it.
TEST_F(ResultPopupTest, DetailButtonStandsInsideThePanelsFrame) {
    auto* p = open();
    finishAnimation(p);
    // showDetail hands back a plain popup, while panel() belongs to the framed kind. The cast
    // gives null for another kind, which the next check catches.
    auto* d = dynamic_cast<FramedPopup*>(p->showDetail());
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->panel(), nullptr);
    const engine::Rect panel = onScreen(*d->panel());
    // The frame is the outer 8 pixels on each side, so the width and height shrink by 16.
    const engine::Rect within{panel.minX() + 8, panel.minY() + 8, panel.size.width - 16,
                              panel.size.height - 16};
    int buttons = 0;
    for (size_t i = 0; i < d->panel()->childCount(); ++i)
        if (auto* b = dynamic_cast<OOButton*>(d->panel()->childAt(i))) {
            ++buttons;
            EXPECT_TRUE(inside(onScreen(*b), within)) << show(onScreen(*b)) << " in " << show(within);
        }
    // Without the count, a panel with no button among its direct children would pass the loop
    // unnoticed.
    EXPECT_EQ(buttons, 1);
}
