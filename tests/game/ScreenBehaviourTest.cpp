// The screen's own behaviour around the rules: what a tap does and when, the hint, auto play,
// plays spent, the pile tip, and the card sprite's contract.

#include "GameFixture.h"
#include "engine/ActionGroup.h"
#include "engine/Director.h"
#include "game/BoardLayout.h"
#include "game/EatTipView.h"
#include "game/MatchDisplays.h"
#include "game/PaeNode.h"
#include "platform/util/OddUtil.h"
#include "player/AIPlayer.h"
#include "player/MatchMoney.h"
#include "popups/GoStopPopup.h"
#include "rules/H2Double.h"
#include "rules/H2Effect.h"
#include "rules/HeadlessRunner.h"

using namespace game_test;

namespace {

// The first seed whose first match (both sides played by the computer's best choices) shows `wanted`.
template <class F>
long firstSeedWith(F wanted) {
    // The levels have to match those the screen plays with. A seed found here is handed to
    // GameRoomScene, and it shows the same match there only if both sides choose alike.
    HeadlessRunner::Options ro;
    ro.level0 = 1000;
    ro.level1 = AIPlayer::matchLevel();
    // Each seed gets a fresh runner, so the match judged is that seed's first one and not a later
    // one of a longer run.
    for (long s = 1; s < 5000; ++s) {
        HeadlessRunner r(s, ro);
        if (wanted(r.playMatch())) return s;
    }
    // Seeds start at 1, so 0 is free to mean that none was found. Callers assert on it before
    // opening the screen.
    return 0;
}

// Waits for the human's card choice with nothing moving.
bool humanMayPlay(GameRoomScene& s) {
    // Waiting for a card is not enough by itself: a card may still be moving, an effect may be
    // playing or a dialog may be open, and a tap sent then would not test the card choice.
    return s.isWaitingForCard() && !s.isBusy() && !s.effectLayer()->isPlaying() && s.openDialog() == nullptr;
}

}  // namespace

// Plays four of the human's turns by tapping the hinted card, and checks at each one that the
// nodes marked on the table agree with the hint the flow computes.
TEST_F(GameTest, HintMarksThePolicysCardAndTheBoardCardItTakes) {
    GameRoomScene::Options opt;
    opt.seed = 21;
    opt.autoAnswer = true;
    GameRoomScene* screen = open(opt);
    int turns = 0;
    // The predicate does the playing as well as the checking. It returns false while the human
    // cannot play, and its own tap moves the match on to the next turn.
    ASSERT_TRUE(stepUntil([&] {
        if (!humanMayPlay(*screen)) return false;
        const MatchFlow::Hint h = screen->flow().hint();
        PaeNode* hand = screen->table().hintHandNode();
        EXPECT_NE(hand, nullptr);
        // EXPECT_NE does not stop the test, so returning true here ends the loop before the null
        // node is used below.
        if (!hand) return true;
        EXPECT_EQ(hand->paeNo(), screen->flow().h.playerPaes[0][h.handPos]);
        EXPECT_NE(hand->getChildByTag(0), nullptr) << "the hand card carries the mark";
        // Slot 99 stands for no board card to take. The marked board node must be missing in
        // exactly that case.
        EXPECT_EQ(screen->table().hintBoardNode() != nullptr, h.boardSlot != 99);
        if (screen->table().hintBoardNode()) {
            EXPECT_NE(screen->table().boardLayer()->getChildByTag(1), nullptr);
        }
        director->postTap(hand->position());
        // The count rises before it is compared, so the loop ends with the fourth tap.
        return ++turns >= 4;
    }));
}

// Sends taps that must be refused, then one that must be accepted, then more while the card flies.
// The same card is used for the lifted and the resting tap, so its position is the only
// difference.
TEST_F(GameTest, TapsCountOnlyOnARestingHandCardDuringTheHumansChoice) {
    GameRoomScene::Options opt;
    opt.seed = 21;
    opt.autoAnswer = true;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(stepUntil([&] { return humanMayPlay(*screen); }));
    // Taken before any tap, to show at the end that the throw count has not moved.
    const int before = screen->flow().h.throwCnt;
    PaeNode* card = screen->table().handPot().front();
    // A tap beside every card, and one on the pile area, play nothing.
    director->postTap({470, 20});
    director->step(kFrame);
    EXPECT_TRUE(screen->isWaitingForCard());
    // A card lifted out of its slot (still on its way) cannot be played.
    const engine::Vec2 rest = card->position();
    // The tap below is aimed at the lifted position, so it does hit the card. What refuses it is
    // the card being 60 away from its place, not a miss.
    card->setPosition(rest.x, rest.y + 60);
    director->postTap(card->position());
    director->step(kFrame);
    EXPECT_TRUE(screen->isWaitingForCard());
    // Back at the exact resting position, the same card must now accept the tap.
    card->setPosition(rest);
    director->postTap(rest);
    director->step(kFrame);
    EXPECT_FALSE(screen->isWaitingForCard()) << "a resting card is played";
    EXPECT_TRUE(screen->isBusy());
    // While it flies, taps on the other cards do nothing.
    for (PaeNode* n : screen->table().handPot()) director->postTap(n->position());
    director->step(kFrame);
    // The accepted play has not raised the count yet, two frames after its tap, so an unchanged
    // value shows that the extra taps threw nothing either.
    EXPECT_EQ(screen->flow().h.throwCnt, before);
    EXPECT_FALSE(screen->isWaitingForCard());
}

// Starts with auto play off, switches it on by tapping the button, and lets the match run to its
// result, where both the flag and the button's light must be off again.
TEST_F(GameTest, AutoPlayButtonPlaysAtOnceAndTheResultSwitchesItOff) {
    GameRoomScene::Options opt;
    opt.seed = 5;
    opt.autoAnswer = true;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(stepUntil([&] { return humanMayPlay(*screen); }));
    director->postTap(screen->autoButton()->position());
    director->step(kFrame);
    EXPECT_EQ(Player::autoOnOff, 1);
    EXPECT_FALSE(screen->isWaitingForCard()) << "switching auto on plays the hinted card at once";
    // The light is the button's child with tag 3. The same tag is looked up after the result to
    // see that it has gone.
    EXPECT_NE(screen->autoButton()->getChildByTag(3), nullptr) << "the light runs";
    ASSERT_TRUE(stepUntil([&] { return !results.empty(); }));
    EXPECT_EQ(Player::autoOnOff, 0);
    EXPECT_EQ(screen->autoButton()->getChildByTag(3), nullptr);
}

TEST_F(GameTest, ADrawnDealIsDealtAgainWithoutSpendingAPlay) {
    // The first seed whose first match has a drawn deal before its result.
    HeadlessRunner::Options ro;
    // The same two levels as in firstSeedWith, for the same reason: the drawn deal must turn up
    // again when the screen plays this seed.
    ro.level0 = 1000;
    ro.level1 = AIPlayer::matchLevel();
    long seed = 0;
    // The loop also stops as soon as seed is set, so the lowest matching seed is kept.
    for (long s = 1; s < 5000 && !seed; ++s) {
        HeadlessRunner r(s, ro);
        if (r.playMatch().drawnDeals > 0) seed = s;
    }
    ASSERT_NE(seed, 0);
    // Set before the screen opens, so that the match's own cost is counted: 50 less one play gives
    // the 49 expected below.
    Player::pansu = 50;
    GameRoomScene::Options opt;
    opt.seed = seed;
    opt.autoAnswer = opt.autoPlay = true;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(stepUntil([&] { return !results.empty(); }));
    // Confirms that the screen really went through a drawn deal. Without one, the count of plays
    // would prove nothing about it.
    EXPECT_GT(results[0].drawnDeals, 0);
    EXPECT_EQ(Player::pansu, 49) << "one play for the match, none for its drawn deals";
    (void)screen;
}

// Plays hinted cards until the human's pile 3 holds a card, opens the tip with a tap on that pile,
// and closes it with a tap that would otherwise play a card.
TEST_F(GameTest, PileTipOpensOverThePileAndAnyTouchClosesIt) {
    GameRoomScene::Options opt;
    opt.seed = 7;
    opt.autoAnswer = true;
    GameRoomScene* screen = open(opt);
    // The pile is looked at before the next tap is posted, so the loop ends on the human's turn
    // with no play under way.
    ASSERT_TRUE(stepUntil([&] {
        if (!humanMayPlay(*screen)) return false;
        if (!screen->table().eatPot(0, 3).empty()) return true;
        director->postTap(screen->table().hintHandNode()->position());
        return false;
    }));
    const OORect r = screen->table().eatRect(0, 3);
    ASSERT_FALSE(r.empty());
    // Counts by type among the screen's direct children. Each match adds 1, so a tip opened twice
    // would show up as 2.
    auto countTips = [&] {
        int n = 0;
        for (size_t i = 0; i < screen->childCount(); ++i)
            n += dynamic_cast<EatTipView*>(screen->childAt(i)) != nullptr;
        return n;
    };
    // The y of an OORect is its top edge, so this point lies 5 inside the left edge and 5 below
    // the top.
    director->postTap({r.x + 5, r.y - 5});
    director->step(kFrame);
    EXPECT_EQ(countTips(), 1);
    EXPECT_TRUE(screen->isWaitingForCard()) << "the tap opened the tip and played nothing";
    // Aimed at the hinted card on purpose. If the touch passed through the tip, the card would be
    // played and the wait would be over.
    director->postTap(screen->table().hintHandNode()->position());
    director->step(kFrame);
    EXPECT_EQ(countTips(), 0);
    EXPECT_TRUE(screen->isWaitingForCard()) << "the closing touch is the tip's";
}

// Plays hinted cards until at least six throws are counted, then compares the shown texts with the
// rules' own numbers for both players.
TEST_F(GameTest, DisplaysFollowTheMatch) {
    GameRoomScene::Options opt;
    opt.seed = 7;
    opt.autoAnswer = true;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(stepUntil([&] {
        if (!humanMayPlay(*screen)) return false;
        if (screen->flow().h.throwCnt >= 6) return true;
        director->postTap(screen->table().hintHandNode()->position());
        return false;
    }));
    const H2& h = screen->flow().h;
    MatchDisplays& d = screen->displays();
    for (int p = 0; p < 2; ++p) {
        // The score text includes the go count: a score of 7 with 2 goes must read 9, while the
        // second text shows the 2 alone.
        EXPECT_EQ(d.scoreText(p, 0), std::to_string(h.score[p][0] + h.goCount[p]));
        EXPECT_EQ(d.scoreText(p, 1), std::to_string(h.goCount[p]));
        // Counts 3, 4 and 5 are worth one, two and three each. Five, one and one of them make 5 +
        // 2 + 3 = 10.
        const int pi = h.eatCounts[p][3] + 2 * h.eatCounts[p][4] + 3 * h.eatCounts[p][5];
        // A count of zero is shown as an empty text, not as "0".
        EXPECT_EQ(d.countText(p, 3), pi > 0 ? std::to_string(pi) : "");
        EXPECT_EQ(d.countText(p, 0), h.eatCounts[p][0] > 0 ? std::to_string(h.eatCounts[p][0]) : "");
    }
    EXPECT_EQ(d.moneyText(0), OddUtil::getKMoney(Player::money, true, false));
}

// The corner figures never lie on each other: each player's money, its full row of doubling badges
// and the pause button keep apart, with the longest money a record can show.
TEST_F(GameTest, MoneyBadgesAndPauseButtonKeepApart) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(stepUntil([&] { return screen->isWaitingForCard(); }, 600));
    // A writable reference to the running match's state. The test sets the doubles and scores by
    // hand instead of searching for a match that reaches them.
    H2& h = screen->flow().h;
    for (int p = 0; p < 2; ++p) {
        // Five different doubles are set for each player, to fill the badge row that is counted
        // further down.
        h.checkDoubles[p][H2D_GO_FIRST] = 1;
        h.checkDoubles[p][H2D_MEONGBAK] = h.checkDoubles[p][H2D_PIBAK] = h.checkDoubles[p][H2D_GWANGBAK] = 2;
        h.checkDoubles[p][H2D_SHAKES] = 2;
        h.score[p][0] = 7;
    }
    Player::money = AIPlayer::money = 987654321987654LL;
    MatchDisplays& d = screen->displays();
    // The values above were written straight into the state, so the displays are told to redraw
    // before their areas are measured.
    d.updateDoubleInfo();
    d.updateMoneyView();
    ASSERT_NE(screen->pauseButton(), nullptr);
    const engine::Rect pause = screen->pauseButton()->boundingBox();
    auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        // Rectangles that only touch count as apart: one ending at x = 100 and another starting at
        // 100 pass.
        return a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() || b.maxY() <= a.minY();
    };
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        const engine::Rect money = d.moneyArea(p), badges = d.badgeArea(p);
        // An empty or tiny area would keep apart from anything, so the money must first be shown
        // at a real width.
        ASSERT_GT(money.size.width, 60) << d.moneyText(p);
        ASSERT_EQ(d.badgeTexts(p).size(), 5u) << "all five badges";
        EXPECT_TRUE(apart(money, badges))
            << money.minX() << "," << money.minY() << " " << money.maxX() << "," << money.maxY() << " / "
            << badges.minX() << "," << badges.minY() << " " << badges.maxX() << "," << badges.maxY();
        EXPECT_TRUE(apart(money, pause));
        EXPECT_TRUE(apart(badges, pause));
        EXPECT_LE(money.maxX(), 480);
        EXPECT_LE(badges.maxX(), 480);
    }
}

// The mission lies in the lower right corner between the human's hand, its capture piles and the
// table's corner mark, and covers none of them: with four cards or three, with a two-digit multiplier.
TEST_F(GameTest, MissionKeepsClearOfTheCornerMarkTheHandAndThePiles) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(stepUntil([&] { return screen->isWaitingForCard(); }, 600));
    ASSERT_NE(screen->cornerMark(), nullptr);
    const engine::Rect mark = screen->cornerMark()->boundingBox();
    auto apart = [](const engine::Rect& a, const engine::Rect& b) {
        return a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() || b.maxY() <= a.minY();
    };
    // The lowest a capture pile card reaches: its area spans 67 from 33 above the pile's line.
    const float pilesBottom = BoardLayout::eatPaeY(0) + 33 - 67;
    H2& h = screen->flow().h;
    struct Case {
        const char* name;
        int selMission, multiple;
    };
    // Mission 0 is drawn with four cards and mission 1 with three. The multiplier of 16 in the
    // second case gives the two-digit text.
    const Case cases[] = {{"four cards", 0, 2}, {"three cards", 1, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.selMission = c.selMission;
        h.missionDoubles[c.selMission] = c.multiple;
        // The pieces of the mission drawn before are removed first, then the displays are reset
        // and the view is built again from the values just set.
        screen->table().missionNode()->removeAllChildren();
        screen->displays().resetForMatch();
        screen->displays().updateMissionView();
        const std::vector<engine::Rect> pieces = screen->displays().missionPieces();
        // The multiplier is a piece of its own, so four cards give 5 pieces and three cards give
        // 4.
        ASSERT_EQ(pieces.size(), c.selMission ? 4u : 5u) << "the cards and the multiplier";
        for (size_t k = 0; k < pieces.size(); ++k) {
            const engine::Rect& m = pieces[k];
            SCOPED_TRACE("piece " + std::to_string(k) + " at " + std::to_string(m.minX()) + "," +
                         std::to_string(m.minY()) + " " + std::to_string(m.maxX()) + "," +
                         std::to_string(m.maxY()));
            EXPECT_TRUE(apart(m, mark)) << "the corner mark";
            for (int i = 0; i < 10; ++i) {
                const OORect r = BoardLayout::handRect(i);
                // handRect gives the top edge as y, while engine::Rect starts at the bottom. With
                // y = 100 and height 30, the rectangle runs from 70 to 100.
                EXPECT_TRUE(apart(m, {r.x, r.y - r.height, r.width, r.height})) << "hand place " << i;
            }
            // Comparing with the earlier pieces only covers each pair once and never sets a piece
            // against itself.
            for (size_t j = 0; j < k; ++j) EXPECT_TRUE(apart(m, pieces[j])) << "piece " << j;
            EXPECT_LE(m.maxY(), pilesBottom);
            EXPECT_GE(m.minX(), 0);
            EXPECT_LE(m.maxX(), 480);
            EXPECT_GE(m.minY(), 0);
        }
    }
}

// Needs no fixture, as the functions are called directly: 3 points at a stake of 100, times 4,
// make 1200.
TEST(GoStopMoney, PointsTimesStakeTimesDoubles) {
    EXPECT_EQ(GoStopPopup::stopMoney(3, 100, 4), 1200);
    EXPECT_EQ(OddUtil::getKMoney(GoStopPopup::stopMoney(3, 100, 4), false, false), "1200냥");
}

// Puts single cards in a bare scene, with no match running, and checks taps, flips and month marks
// one after another. Later checks use the state that earlier ones leave on the card.
TEST_F(GameTest, CardSpriteContract) {
    auto scene = engine::Scene::create();
    // The plain pointer is taken before the scene is moved to the director, since the local owner
    // cannot be used afterwards.
    engine::Scene* s = scene.get();
    director->runWithScene(std::move(scene));
    PaeNode* card = s->addChild(PaeNode::create(5, 10));
    card->setPosition(240, 400);
    int taps = 0;
    card->onClicked([&](PaeNode*) { ++taps; });
    // Not the human's: a tap is not claimed.
    director->postTap({240, 400});
    director->step(kFrame);
    EXPECT_EQ(taps, 0);
    // The card and the tap are the same as before, so this setting alone decides whether the tap
    // is claimed.
    card->setMyPae(true);
    director->postTap({240, 400});
    director->step(kFrame);
    EXPECT_EQ(taps, 1);
    // Two camera flips in a row leave the card as it was.
    const bool open = card->isOpen();
    // The second flip starts when the first has ended, and the frames stepped below must outlast
    // both.
    card->runAction(engine::Sequence::create(card->flipAction2(0.1f, true), card->flipAction2(0.1f, false)));
    for (int i = 0; i < 20; ++i) director->step(kFrame);
    EXPECT_EQ(card->isOpen(), open);
    // The bonus and blank cards never show a month mark.
    PaeNode* bonus = s->addChild(PaeNode::create(49, 10));
    bonus->setMarkType(0, false);
    // The value -1 means that no mark is shown, though type 0 was asked for.
    EXPECT_EQ(bonus->markShown(), -1);
    card->setMarkType(1, true);
    EXPECT_EQ(card->markShown(), 1);
    EXPECT_TRUE(card->isCovered());
    // A mark goes with the human's own cards: once the card is no longer one, the type set above
    // must stop showing.
    card->setMyPae(false);
    EXPECT_EQ(card->markShown(), -1);
}

// Runs the landing effect followed by a callback, once for each kind of landing, and checks that
// the callback comes at the expected time with the marker gone soon after.
TEST_F(GameTest, ALandingWaitsForItsMarker) {
    auto scene = engine::Scene::create();
    engine::Scene* s = scene.get();
    director->runWithScene(std::move(scene));
    PaeNode::initShare();
    for (bool onCard : {true, false}) {
        SCOPED_TRACE(onCard ? "on a card" : "on an empty place");
        PaeNode* card = s->addChild(PaeNode::create(5, 10));
        card->setPosition(240, 400);
        bool done = false;
        const double start = director->totalTime();
        double doneAt = -1;
        // A sequence starts its next action when the one before has ended, so the callback records
        // the moment the landing is over.
        card->runAction(engine::Sequence::create(card->throwEndEffect(onCard), engine::CallFunc::create([&] {
                                                     done = true;
                                                     doneAt = director->totalTime();
                                                 })));
        director->step(kFrame);
        director->step(kFrame);
        EXPECT_EQ(PaeNode::landingMarkersShown(), 1) << "the marker shows as the card lands";
        EXPECT_FALSE(done);
        ASSERT_TRUE(stepUntil([&] { return done; }, 2));
        // Time moves in whole frames, so the end cannot fall exactly on the constant. Two and a
        // half frames are allowed either way.
        EXPECT_NEAR(doneAt - start, onCard ? PaeNode::kPutOnSeconds : PaeNode::kPutEmptySeconds,
                    2.5 * kFrame);
        director->step(kFrame);
        director->step(kFrame);
        // The marker count is not kept per card, so it must be back at 0 before the second round
        // can expect exactly 1.
        EXPECT_EQ(PaeNode::landingMarkersShown(), 0) << "what follows the landing comes after the marker";
    }
}

// Finds a seed with a bomb, replays it on the screen, and stops at the first check that sees the
// bomb effect playing, to look at where its cards are at that moment.
TEST_F(GameTest, ABombGoesOffAsItsFirstCardLands) {
    const long seed = firstSeedWith([](const MatchOutcome& o) { return o.bomb > 0; });
    ASSERT_NE(seed, 0);
    GameRoomScene::Options opt;
    opt.seed = seed;
    // Both are switched on so that the match plays itself, as it did in the search.
    opt.autoAnswer = opt.autoPlay = true;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(stepUntil([&] {
        return screen->effectLayer()->isPlaying() && screen->effectLayer()->lastEffect() == H2E_BOMB;
    })) << "seed "
        << seed << " shows no bomb";
    // The bomb's cards of the month on the played card's slot: the first has landed, the last flies.
    const H2& h = screen->flow().h;
    const int slot = h.throwPae[1];
    // The slot indexes boardPaes below, so it is held to 0 to 11 before use.
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, 12);
    const int month = h.month(h.throwPae[0]);
    int landed = 0, flying = 0;
    for (int k = 0; k < 7; ++k) {
        const int c = h.boardPaes[slot][k];
        // Empty places hold 99 and are passed over before month() is asked. Cards of other months
        // on the slot are not part of the bomb.
        if (c == 99 || h.month(c) != month) continue;
        // The state holds only card numbers, so the sprite with the same number is looked up. One
        // with an action still running counts as flying.
        for (PaeNode* n : screen->table().boardPot())
            if (n->paeNo() == c) (n->numberOfRunningActions() > 0 ? flying : landed) += 1;
    }
    EXPECT_GE(landed, 1);
    // With three cards, one landed and two flying passes. All three landed would mean that the
    // effect had started too late.
    EXPECT_GE(flying, 1) << "the effect waited for every card";
}
