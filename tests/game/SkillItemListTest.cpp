// The item list of the desktop host against a live match: a skill item is used up only by a skill
// that took something.

#include <array>
#include <memory>

#include "GameFixture.h"
#include "game/PaeNode.h"
#include "platform/HostCallbacks.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/HostOverlay.h"
#include "player/SkillItems.h"

using game_test::GameTest;

namespace {

class SkillItemList : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        host = std::make_unique<DesktopHost>(DesktopSettings{}, dir + "/");
        HostBridge::install(host.get());
        attachHostCallbacks();
        Player::takePiCnt = Player::takeKwangCnt = Player::takeAllCnt = 2;
        Player::winner = 0;  // the human plays first: the computer has captured nothing yet
        GameRoomScene::Options o;
        o.seed = 4;
        o.autoAnswer = true;  // dialogs answer themselves; the cards are still played by taps
        open(o);
        ASSERT_TRUE(waitForCard());
    }
    void TearDown() override {
        HostBridge::install(nullptr);
        resetHostCallbacks();
        host.reset();
        GameTest::TearDown();
    }
    bool waitForCard() {
        return stepUntil([this] {
            return room->isWaitingForCard() && !room->isBusy() && !room->effectLayer()->isPlaying() &&
                   room->openDialog() == nullptr;
        });
    }
    // Picks `skill` (1..3) in the host's item list, as a player would, and lets the match answer.
    void useFromTheList(int skill) {
        HostBridge::showItem();
        ASSERT_NE(host->overlay(), nullptr);
        director->postTap(host->overlay()->rowCentre(static_cast<size_t>(skill - 1)));
        for (int i = 0; i < 3; ++i) director->step(game_test::kFrame);
    }
    std::array<int, 3> counts() const {
        return {Player::takePiCnt, Player::takeKwangCnt, Player::takeAllCnt};
    }

    std::unique_ptr<DesktopHost> host;
};

}  // namespace

TEST_F(SkillItemList, ASkillThatFindsNothingCostsNothing) {
    H2& h = room->flow().h;
    ASSERT_EQ(h.eatCounts[1][0] + h.eatCounts[1][1] + h.eatCounts[1][2] + h.getPiEatCount(1), 0);
    for (int skill = 1; skill <= 3; ++skill) {
        SCOPED_TRACE(skill);
        useFromTheList(skill);
        EXPECT_EQ(counts(), (std::array<int, 3>{2, 2, 2}));
        EXPECT_TRUE(room->isWaitingForCard()) << "the turn goes on as before";
    }
}

TEST_F(SkillItemList, ASkillThatTakesUsesUpOneOfItsOwnKind) {
    H2& h = room->flow().h;
    // Play on until the computer owns some pi and the human is to move.
    ASSERT_TRUE(stepUntil([&] {
        const bool ready = room->isWaitingForCard() && !room->isBusy() && !room->effectLayer()->isPlaying() &&
                           room->openDialog() == nullptr;
        if (ready && h.getPiEatCount(1) > 0) return true;
        if (ready && room->table().hintHandNode())
            director->postTap(room->table().hintHandNode()->position());
        return false;
    }));
    useFromTheList(1);
    EXPECT_EQ(h.getPiEatCount(1), 0);
    EXPECT_EQ(counts(), (std::array<int, 3>{1, 2, 2}));
    EXPECT_TRUE(waitForCard()) << "the turn comes back to the human";
}
