#include "popups/ResultPopup.h"

#include <filesystem>

#include "player/AIPlayer.h"
#include "player/MatchMoney.h"
#include "player/Player.h"
#include "player/Startup.h"
#include "rules/H2.h"
#include "widgets/ToolkitFixture.h"

using toolkit_test::ToolkitTest;
namespace fs = std::filesystem;

class ResultPopupTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        dir = fs::temp_directory_path() / ("matgo-result-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Prefs::setDataPath(dir.string());
        Startup::resetAllRecords();
        Player::useCharac = 0;
        Player::money = 100000;
        Player::boardMoney = 100;
        AIPlayer::money = 40000;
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
    ResultPopup* open() {
        ResultPopup::Hooks hooks;
        hooks.startNextMatch = [this] { ++nextMatches; };
        hooks.random = [] { return 7L; };
        return scene->addChild(ResultPopup::create(h, hooks));
    }
    // Plays the result animation (and an opponent's ruin) to its end.
    void finishAnimation(ResultPopup* p) {
        for (int i = 0; i < 600 && p->busy(); ++i) steps();
        ASSERT_FALSE(p->busy());
    }
    H2 h;
    int nextMatches = 0;
    fs::path dir;
};

TEST_F(ResultPopupTest, BbukWinsShowTheirFixedPoints) {
    struct Case {
        int bbuks, points;
    } cases[] = {{3, 21}, {4, 7}, {2, 10}};
    for (const auto& c : cases) {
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
    AIPlayer::money = 0;
    const int level = Player::clearLevel;
    auto* p = open();
    finishAnimation(p);
    EXPECT_EQ(Player::clearLevel, level + 1);
    EXPECT_EQ(Player::everMeet, 1);
    p->confirm();
    steps();
    EXPECT_EQ(nextMatches, 1);
    EXPECT_EQ(Player::everMeet, 0);
    // The next result against the new opponent takes the plain way.
    EXPECT_GT(AIPlayer::money, 0);
    auto* q = open();
    finishAnimation(q);
    EXPECT_EQ(Player::clearLevel, level + 1);
    q->confirm();
    steps();
    EXPECT_EQ(nextMatches, 2);
}

TEST_F(ResultPopupTest, PushBadgeDoublesUpToFivePushes) {
    struct Case {
        int mine, theirs, winner;
        bool button;
        int badge;
    } cases[] = {{0, 0, 0, true, 2}, {1, 1, 0, true, 8}, {2, 2, 0, true, 32}, {3, 2, 0, false, 0}, {0, 0, 1, false, 0}};
    for (const auto& c : cases) {
        Player::pushCount = c.mine;
        AIPlayer::pushCount = c.theirs;
        h.winner = c.winner;
        h.score[c.winner][0] = 7;
        h.doubles[c.winner] = 1;
        auto* p = open();
        EXPECT_EQ(p->pushButton() != nullptr, c.button) << c.mine << "+" << c.theirs;
        EXPECT_EQ(p->pushBadge(), c.badge) << c.mine << "+" << c.theirs;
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
    EXPECT_EQ(nextMatches, 1);
}

TEST_F(ResultPopupTest, ARevivalAddsFiftyThousandAndRestoresTheOpponent) {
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
    EXPECT_EQ(Player::money, 50000);
    EXPECT_EQ(AIPlayer::money, 50000);
    EXPECT_TRUE(p->revived());
    EXPECT_EQ(nextMatches, 0);  // the screen stays with its notice
    OOPopupManager::top()->close();
    steps(30);
    p->confirm();
    steps();
    EXPECT_EQ(nextMatches, 1);
}

TEST_F(ResultPopupTest, DetailColumns) {
    h.eachScore[0][0] = 3;  // kwang
    h.eachScore[0][7] = 2;  // pi
    h.goCount[0] = 4;
    h.checkDoubles[0][0] = 1;  // a shake
    h.checkDoubles[0][7] = 1;
    h.checkDoubles[1][7] = 1;  // pushes of both: x4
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
