// The desktop host's pause menu leads to the server's ranking, over the match, and back.

#include "GameFixture.h"
#include "platform/HostCallbacks.h"
#include "popups/RankingPopup.h"
#include "widgets/OOPopupManager.h"

namespace {

// Runs a match, calls the host's menu callback and follows the popup stack to the ranking and
// back. The callbacks are attached after the base set-up and reset before the base tear-down, so
// they are in place only while the fixture stands.
class PauseMenuRanking : public game_test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        attachHostCallbacks();
    }
    void TearDown() override {
        resetHostCallbacks();
        GameTest::TearDown();
    }
};

}  // namespace

TEST_F(PauseMenuRanking, OpensTheRankingOverTheMatchAndTheBackKeyReturnsToIt) {
    GameRoomScene::Options o;
    o.seed = 4;
    o.autoAnswer = true;
    open(o);
    ASSERT_TRUE(stepUntil([this] { return room->isWaitingForCard() && !room->isBusy(); }));
    Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(5);
    director->step(game_test::kFrame);
    auto* ranking = dynamic_cast<RankingPopup*>(OOPopupManager::top());
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->parent(), room);
    ASSERT_NE(ranking->ownRow(), nullptr);
    EXPECT_TRUE(OOPopupManager::back());
    // Thirty frames pass before the stack is checked, which leaves time for the popup to close.
    for (int i = 0; i < 30; ++i) director->step(game_test::kFrame);
    EXPECT_TRUE(OOPopupManager::isEmpty());
    EXPECT_TRUE(room->isWaitingForCard());
}
