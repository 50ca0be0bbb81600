// The table in motion, frame by frame on the game's clock: what a player would see jump, change
// face or update before its time.

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "game/MatchDisplays.h"
#include "game/PaeNode.h"
#include "game/TableView.h"
#include "platform/util/OddUtil.h"
#include "player/AIPlayer.h"
#include "player/Player.h"
#include "popups/AutoDeadPopup.h"
#include "rules/H2Effect.h"

using namespace game_test;

namespace {

bool noticeOpen(GameRoomScene& s) {
    for (size_t i = 0; i < s.childCount(); ++i)
        if (dynamic_cast<AutoDeadPopup*>(s.childAt(i))) return true;
    return false;
}

struct Seen {
    int card;
    engine::Vec2 at;
    bool moving;
};

}  // namespace

// Once the turns have begun, a card in the human's hand keeps its face (the hand is never
// re-labelled under the player's eyes), and a card at rest in the hand or in a capture pile moves
// only by an action: when the hand closes up over a played card or a pile re-spaces for a new card
// or a stolen pi, the cards slide to their places instead of jumping there.
class TableMotion : public GameTest, public ::testing::WithParamInterface<long> {};

TEST_P(TableMotion, CardsKeepTheirFacesAndNeverJump) {
    GameRoomScene::Options opt;
    opt.seed = GetParam();
    opt.autoAnswer = opt.autoPlay = true;
    opt.speedOverride = 1;
    GameRoomScene* screen = open(opt);
    // From the human's first turn (its cards become its own then) to the end of the match.
    ASSERT_TRUE(stepUntil(
        [&] {
            const auto& hand = screen->table().handPot();
            return !hand.empty() && hand.front()->isMyPae();
        },
        600));
    std::map<PaeNode*, Seen> last;
    int handSlides = 0, pileSlides = 0;
    ASSERT_TRUE(stepUntil(
        [&] {
            TableView& t = screen->table();
            std::vector<std::pair<PaeNode*, bool>> watched;  // the sprite, and whether it is in the hand
            for (PaeNode* n : t.handPot()) watched.push_back({n, true});
            for (int p = 0; p < 2; ++p)
                for (int k = 0; k < 4; ++k)
                    for (PaeNode* n : t.eatPot(p, k)) watched.push_back({n, false});
            std::map<PaeNode*, Seen> now;
            for (auto [n, inHand] : watched) {
                const bool moving = n->numberOfRunningActions() > 0;
                now[n] = {n->paeNo(), n->position(), moving};
                if (n->getActionByTag(TableView::kHandSlideTag)) ++handSlides;
                if (n->getActionByTag(TableView::kPileSlideTag)) ++pileSlides;
                auto it = last.find(n);
                if (it == last.end()) continue;
                const Seen& was = it->second;
                if (inHand) {
                    EXPECT_EQ(was.card, n->paeNo())
                        << "a hand card changed its face at " << director->totalTime();
                }
                const float moved =
                    std::abs(was.at.x - n->position().x) + std::abs(was.at.y - n->position().y);
                if (!was.moving && !moving) {
                    EXPECT_LT(moved, 0.5f)
                        << "card " << n->paeNo() << (inHand ? " in the hand" : " in a pile") << " jumped at "
                        << director->totalTime();
                }
            }
            last = std::move(now);
            return !results.empty() || ::testing::Test::HasFailure();
        },
        600));
    EXPECT_GT(handSlides, 0) << "the hand never closed up";
    EXPECT_GT(pileSlides, 0) << "no pile ever re-spaced";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TableMotion, ::testing::Values(7L, 100L, 238L));

// An instant payment (here the first-cycle ddadak of seed 7) moves the money on the table when its
// notice shows the amount, not while the event's effect is still playing.
TEST_F(GameTest, MoneyMovesWithThePaymentNotice) {
    GameRoomScene::Options opt;
    opt.seed = 7;
    opt.autoAnswer = opt.autoPlay = true;
    // Money small enough that a payment of a few hundred shows in the figure.
    Player::money = AIPlayer::money = 12'345'678;
    GameRoomScene* screen = open(opt);
    MatchDisplays& d = screen->displays();
    const int64_t before = Player::money;
    ASSERT_TRUE(stepUntil([&] { return Player::money != before || !results.empty(); }, 600));
    ASSERT_TRUE(results.empty()) << "seed 7 pays at its first ddadak";
    ASSERT_TRUE(screen->effectLayer()->isPlaying());
    EXPECT_EQ(screen->effectLayer()->lastEffect(), H2E_DDADAK);
    EXPECT_EQ(d.moneyText(0), OddUtil::getKMoney(before, true, false))
        << "the figure moved before the notice";
    ASSERT_TRUE(stepUntil([&] { return noticeOpen(*screen); }, 10));
    EXPECT_EQ(d.moneyText(0), OddUtil::getKMoney(Player::money, true, false));
}
