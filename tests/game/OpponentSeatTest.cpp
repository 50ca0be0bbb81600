// The opponent at the table: the seat shows the opponent of the records, its hand backs and the
// turn cue follow the match, its mouth moves while the computer calls and rests after, its eyes
// blink at irregular times, and none of it changes the match.

#include <algorithm>
#include <set>

#include "GameFixture.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "game/BoardLayout.h"
#include "game/EventVoice.h"
#include "game/MatchDisplays.h"
#include "game/OpponentSeat.h"
#include "game/PaeNode.h"
#include "game/ScreenRandom.h"
#include "game/TableView.h"
#include "rules/H2Effect.h"
#include "rules/HeadlessRunner.h"

using namespace game_test;

namespace {

constexpr int kAutoLevel = 1000;

int cardsIn(const int (&hand)[10]) {
    return static_cast<int>(std::count_if(std::begin(hand), std::end(hand), [](int c) { return c != 99; }));
}

bool apart(const engine::Rect& a, const engine::Rect& b) {
    return a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() || b.maxY() <= a.minY();
}

std::string text(const engine::Rect& r) {
    return std::to_string(r.minX()) + "," + std::to_string(r.minY()) + " .. " + std::to_string(r.maxX()) +
           "," + std::to_string(r.maxY());
}

// The first seed whose first headless match (the screen's auto policy against the record's
// opponent) shows what `wanted` asks for.
template <class F>
long seedWhere(F wanted) {
    for (long seed = 1; seed < 3000; ++seed) {
        HeadlessRunner::Options o;
        o.level0 = kAutoLevel;
        o.level1 = AIPlayer::matchLevel();
        HeadlessRunner r(seed, o);
        if (wanted(r.playMatch())) return seed;
    }
    return 0;
}

class Seat : public GameTest {
  protected:
    GameRoomScene* play(long seed) {
        GameRoomScene::Options o;
        o.seed = seed;
        o.autoAnswer = true;
        o.autoPlay = true;
        o.autoLevel = kAutoLevel;
        o.autoPush = false;
        return open(o);
    }
};

}  // namespace

// ============================================================================ who sits there ====

// The seat shows the opponent of the ladder record: its portrait, its name and its level; ladder
// places past the last portrait (the endless passes) wrap around to the first.
TEST_F(Seat, ShowsTheOpponentOfTheRecords) {
    const struct { int id, portrait; } cases[] = {{0, 1}, {41, 42}, {374, 375}, {375, 1}, {800, 51}};
    for (const auto& c : cases) {
        SCOPED_TRACE("opponent " + std::to_string(c.id));
        AIPlayer::id = c.id;
        GameRoomScene* screen = play(3);
        ASSERT_TRUE(stepUntil([&] { return screen->isWaitingForCard() || screen->flow().h.now == 1; }, 60));
        const OpponentSeat& seat = screen->seat();
        EXPECT_EQ(seat.opponentNumber(), c.portrait);
        EXPECT_EQ(seat.nameFile(), "game/seat/" + std::to_string(c.portrait) + "_n.png");
        EXPECT_EQ(seat.levelText(), "Lv." + std::to_string(c.id + 1));
        EXPECT_TRUE(director->files().missingResources().empty())
            << director->files().missingResources().front();
    }
}

// A ruined opponent leaves the table between two matches on the same screen: the next match seats
// the next opponent of the ladder.
TEST_F(Seat, TheNextOpponentTakesTheSeat) {
    const long seed = seedWhere([](const MatchOutcome& o) { return o.winner == 0; });
    ASSERT_NE(seed, 0);
    GameRoomScene* screen = play(seed);
    ASSERT_TRUE(stepUntil([&] { return screen->isInMatch(); }, 30));
    AIPlayer::money = 1;  // whatever the human wins ruins it
    const int before = AIPlayer::id;
    ASSERT_TRUE(stepUntil([&] { return AIPlayer::id != before && screen->isInMatch(); }, 900));
    ASSERT_TRUE(stepUntil([&] { return screen->isWaitingForCard() || screen->flow().h.now == 1; }, 60));
    EXPECT_EQ(screen->seat().opponentNumber(), AIPlayer::id + 1);
    EXPECT_EQ(screen->seat().levelText(), "Lv." + std::to_string(AIPlayer::id + 1));
}

// ============================================================================== hand and turn ====

// Through a whole match: at the start of every turn the seat shows one back per card in the
// computer's hand, and once a turn is under way the cue lies on the player to move, the glow round
// the portrait for the computer, the light over the hand for the human, never both. Before the first
// turn and after the result nobody's turn shows.
TEST_F(Seat, BacksAndTurnCueFollowTheMatch) {
    GameRoomScene* screen = play(7);
    const OpponentSeat& seat = screen->seat();
    int turnStarts = 0, computerTurns = 0, humanTurns = 0, dealChecks = 0;
    std::set<int> counts;
    std::string fault;
    screen->onStep = [&](FlowStep next) {
        if (!fault.empty()) return;
        const H2& h = screen->flow().h;
        if (next == FlowStep::StartTurn) {
            ++turnStarts;
            counts.insert(seat.backsShown());
            if (seat.backsShown() != cardsIn(h.playerPaes[1]))
                fault = "turn " + std::to_string(turnStarts) + ": " + std::to_string(seat.backsShown()) +
                        " backs for " + std::to_string(cardsIn(h.playerPaes[1])) + " cards";
        }
        if (next == FlowStep::PreStage) {
            ++dealChecks;
            if (seat.cue() != OpponentSeat::Cue::None || seat.glowShown() || seat.handLightShown())
                fault = "a turn cue during the deal";
        }
        if (next == FlowStep::CheckThrow) {
            const bool computer = h.now == 1;
            (computer ? computerTurns : humanTurns)++;
            if (seat.glowShown() != computer || seat.handLightShown() == computer)
                fault = std::string("the cue misses the ") + (computer ? "computer's" : "human's") + " turn";
        }
    };
    ASSERT_TRUE(stepUntil([&] { return !results.empty(); }, 900));
    screen->onStep = nullptr;
    EXPECT_EQ(fault, "");
    EXPECT_GE(turnStarts, 18);
    EXPECT_GT(computerTurns, 5);
    EXPECT_GT(humanTurns, 5);
    EXPECT_GE(dealChecks, 1);
    EXPECT_GE(counts.size(), 5u) << "the count moved as the computer played";
    EXPECT_EQ(seat.cue(), OpponentSeat::Cue::None);
    EXPECT_FALSE(seat.glowShown());
    EXPECT_FALSE(seat.handLightShown());
}

// ==================================================================== cards leaving the fan ====

namespace {

// Which of the computer's plays a match holds, read from the headless runner's reports.
struct ComputerPlays : FlowObserver {
    bool bomb = false, shake = false, bonus = false;
    void onReport(const MatchFlow&, const FlowReport& r, int) override {
        if (r.step != FlowStep::CheckThrow || r.player != 1) return;
        bomb = bomb || r.eventCode == H2E_BOMB;
        shake = shake || r.eventCode == H2E_SHAKE;
        for (int i = 0; i < r.moveCount; ++i)
            bonus = bonus || (r.moves[i].from == Zone::Pile && r.moves[i].to == Zone::Hand);
    }
};

long seedWhereComputer(bool ComputerPlays::*play) {
    for (long seed = 1; seed < 3000; ++seed) {
        ComputerPlays plays;
        HeadlessRunner::Options o;
        o.level0 = kAutoLevel;
        o.level1 = AIPlayer::matchLevel();
        o.observer = &plays;
        HeadlessRunner r(seed, o);
        r.playMatch();
        if (plays.*play) return seed;
    }
    return 0;
}

bool onScreen(const engine::Rect& r) {
    return r.maxX() > 0 && r.minX() < 480 && r.maxY() > 0 && r.minY() < 800;
}

}  // namespace

// Through whole matches, frame by frame: the backs in the fan and the computer's cards on screen
// outside it add up to the cards its hand holds (dealt cards fly into the fan, a drawn replacement
// too, a shake shows cards out of it and puts two back, a bomb leaves it), and every card it plays
// sets off, face down, from its back in the fan, and is face up by the time it has landed.
TEST_F(Seat, TheFanAndTheComputersCardsAgreeAtEveryFrame) {
    struct Case {
        const char* name;
        bool ComputerPlays::*play;  // null: the plain match of seed 7
    };
    const Case cases[] = {{"a plain match", nullptr},
                          {"the computer bombs", &ComputerPlays::bomb},
                          {"the computer shakes", &ComputerPlays::shake},
                          {"the computer plays a bonus card", &ComputerPlays::bonus}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long seed = c.play ? seedWhereComputer(c.play) : 7;
        ASSERT_NE(seed, 0);
        results.clear();
        GameRoomScene* screen = play(seed);
        const OpponentSeat& seat = screen->seat();
        const H2& h = screen->flow().h;
        TableView& table = screen->table();
        PaeNode* played = nullptr;  // the computer's card of this turn
        bool awaitThrow = false;
        int throws = 0, landings = 0;
        std::string fault;
        screen->onStep = [&](FlowStep next) {
            if (next == FlowStep::StartTurn) awaitThrow = true;
            // The flip follows the played card's landing.
            if (next == FlowStep::OpenGiri && h.now == 1 && played && played->isVisible()) {
                ++landings;
                if (!played->isOpen() && fault.empty())
                    fault = "card " + std::to_string(played->paeNo()) + " landed face down";
            }
        };
        auto frame = [&] {
            if (!fault.empty()) return true;
            int out = 0;
            for (const PaeNode* n : table.oppHandPot())
                if (n->isVisible() && onScreen(n->worldBoundingBox())) ++out;
            if (seat.backsShown() + out != cardsIn(h.playerPaes[1]))
                fault = std::to_string(seat.backsShown()) + " backs and " + std::to_string(out) +
                        " cards on screen for " + std::to_string(cardsIn(h.playerPaes[1])) +
                        " in the hand at " + std::to_string(director->totalTime()) + " s";
            if (awaitThrow && h.now == 1) {
                PaeNode* n = table.findPaeInPot(table.boardPot(), h.throwPae[0]);
                if (n) {
                    awaitThrow = false;
                    played = n;
                    ++throws;
                    const engine::Rect fan = seat.area();
                    const engine::Vec2 p = n->position();
                    const bool atFan = p.x > fan.minX() - 20 && p.x < fan.maxX() + 20 &&
                                       p.y > fan.minY() - 20 && p.y < fan.maxY() + 20;
                    if (!atFan || n->isOpen())
                        fault = "card " + std::to_string(n->paeNo()) + " set off at " + std::to_string(p.x) +
                                "," + std::to_string(p.y) + (n->isOpen() ? " face up" : "") +
                                ", the fan at " + text(fan);
                }
            }
            return !results.empty();
        };
        ASSERT_TRUE(stepUntil(frame, 900));
        screen->onStep = nullptr;
        EXPECT_EQ(fault, "");
        EXPECT_GT(throws, 3);
        EXPECT_GT(landings, 2);
    }
}

// ======================================================================= talking and blinking ====

// While the computer's go or stop shows, its mouth opens and shuts; a little after, it rests shut,
// with the sound on and off alike (a silenced game still shows who speaks).
TEST_F(Seat, MouthMovesWhileTheComputerCallsAndRestsAfter) {
    struct Case {
        const char* name;
        bool (*wanted)(const MatchOutcome&);
        int effect;
        // The effect on screen is the computer's: its first go (nobody's go counts for it before), or
        // the stop that made it the winner.
        bool (*computers)(const H2&);
    };
    const Case cases[] = {
        {"go", [](const MatchOutcome& o) { return o.goCalls[1] > 0; }, H2E_GO,
         [](const H2& h) { return h.goCount[1] > 0; }},
        {"stop", [](const MatchOutcome& o) { return o.winner == 1 && o.reason == EndReason::Stop; }, H2E_STOP,
         [](const H2& h) { return h.now == 1; }},
    };
    for (const Case& c : cases)
        for (int sound : {1, 0}) {
            SCOPED_TRACE(std::string(c.name) + (sound ? ", sound on" : ", sound off"));
            const long seed = seedWhere(c.wanted);
            ASSERT_NE(seed, 0);
            Prefs::sound = sound;
            GameRoomScene* screen = play(seed);
            const OpponentSeat& seat = screen->seat();
            EffectLayer* fx = screen->effectLayer();
            auto computerCall = [&] {
                return fx->isPlaying() && fx->lastEffect() == c.effect && c.computers(screen->flow().h);
            };
            ASSERT_TRUE(stepUntil(computerCall, 900));
            EXPECT_TRUE(seat.talking());
            int openFrames = 0, shutFrames = 0;
            while (computerCall()) {
                (seat.mouthOpen() ? openFrames : shutFrames)++;
                director->step(kFrame);
            }
            EXPECT_GT(openFrames, 0);
            EXPECT_GT(shutFrames, 0) << "the mouth opens and shuts, it does not just hang open";
            stepUntil([] { return false; }, 1.0f);
            EXPECT_FALSE(seat.mouthOpen());
            EXPECT_FALSE(seat.talking());
        }
}

// Every call-out the computer makes (the events' voices and its stop) moves the portrait's mouth for
// a moment; the same call-outs in the human's voice leave it shut.
TEST_F(Seat, EveryCallOutOfTheComputerMovesTheMouth) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(stepUntil([&] { return screen->isWaitingForCard(); }, 120));
    const OpponentSeat& seat = screen->seat();
    for (const char* name : {"voice_jjok", "voice_bbuk", "voice_ddadak", "voice_bomb", "voice_ssul",
                             "voice_shake", "voice_stop"}) {
        SCOPED_TRACE(name);
        EventVoice::callOut(true, name);
        EXPECT_FALSE(seat.talking());
        EventVoice::callOut(false, name);
        EXPECT_TRUE(seat.talking());
        stepUntil([] { return false; }, 1.2f);
        EXPECT_FALSE(seat.talking());
        EXPECT_FALSE(seat.mouthOpen());
    }
}

// The human's own calls leave the opponent's mouth shut.
TEST_F(Seat, TheHumansCallsDoNotMoveTheOpponentsMouth) {
    const long seed = seedWhere([](const MatchOutcome& o) { return o.goCalls[0] > 0 && o.goCalls[1] == 0; });
    ASSERT_NE(seed, 0);
    GameRoomScene* screen = play(seed);
    EffectLayer* fx = screen->effectLayer();
    ASSERT_TRUE(stepUntil([&] { return fx->isPlaying() && fx->lastEffect() == H2E_GO; }, 900));
    const int talks = screen->seat().talks();
    while (fx->isPlaying()) {
        EXPECT_FALSE(screen->seat().mouthOpen());
        director->step(kFrame);
    }
    EXPECT_EQ(screen->seat().talks(), talks);
}

// The eyes blink at irregular times, a few seconds apart, and the blinking draws on no generator of
// the match or the screen: a match played on the screen while the portrait blinks ends as the
// headless runner's match of the same seed, and the screen's own numbers are still untouched.
TEST_F(Seat, BlinksIrregularlyWithoutChangingTheMatch) {
    const long seed = 11;
    HeadlessRunner::Options o;
    o.level0 = kAutoLevel;
    o.level1 = AIPlayer::matchLevel();
    HeadlessRunner runner(seed, o);
    const MatchOutcome expected = runner.playMatch();

    GameRoomScene* screen = play(seed);
    const OpponentSeat& seat = screen->seat();
    std::vector<double> closings;
    bool wasClosed = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            const bool closed = seat.eyesClosed();
            if (closed && !wasClosed) closings.push_back(director->totalTime());
            wasClosed = closed;
            return !results.empty();
        },
        900));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].winner, expected.winner);
    EXPECT_EQ(results[0].totalScore, expected.totalScore);
    EXPECT_EQ(results[0].reason, expected.reason);
    EXPECT_EQ(screen->screenRandom(), ScreenRandom().next()) << "the screen's stream was drawn from";

    ASSERT_GE(closings.size(), 4u) << "a match lasts long enough for several blinks";
    std::set<int> gaps;  // in tenths of a second
    for (size_t i = 1; i < closings.size(); ++i) {
        const double gap = closings[i] - closings[i - 1];
        EXPECT_GT(gap, 0.15);  // the second closing of a double blink comes this soon
        EXPECT_LT(gap, 5.6);
        gaps.insert(static_cast<int>(gap * 10));
    }
    EXPECT_GE(gaps.size(), 3u) << "blinks at regular times read as a machine";
}

// ================================================================================= the layout ====

// The seat and the human's turn light lie where they cover nothing: the seat keeps clear of the
// computer's captures, its score band, all five doubling badges, its money with the longest figure a
// record can hold, the pause button and every place of the board; the light keeps clear of the
// human's captures and lies over no card of the hand.
TEST_F(Seat, CoversNothingAtTheTable) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(stepUntil([&] { return screen->isWaitingForCard(); }, 120));
    H2& h = screen->flow().h;
    // All five of the computer's doubling badges: go-bak, meong-bak, pi-bak, gwang-bak and shakes.
    h.checkDoubles[1][H2D_GO_FIRST] = 1;
    h.score[0][0] = 7;
    h.checkDoubles[1][H2D_SHAKES] = 2;
    h.checkDoubles[0][H2D_MEONGBAK] = h.checkDoubles[0][H2D_PIBAK] = h.checkDoubles[0][H2D_GWANGBAK] = 2;
    AIPlayer::money = 987654321987654LL;
    MatchDisplays& d = screen->displays();
    d.updateDoubleInfo();
    d.updateMoneyView();
    ASSERT_EQ(d.badgeTexts(1).size(), 5u);
    director->step(kFrame);

    const OpponentSeat& seat = screen->seat();
    const engine::Rect area = seat.area();
    ASSERT_GT(area.size.width, OpponentSeat::kPortraitSize);
    EXPECT_LE(area.maxX(), 480);
    EXPECT_LE(area.maxY(), 800);

    const float cardW = PaeNode::kWidth * BoardLayout::kTableScaleX;
    const float cardH = PaeNode::kHeight * BoardLayout::kTableScaleY;
    const float eatW = cardW * BoardLayout::kEatScale, eatH = cardH * BoardLayout::kEatScale;
    struct Figure {
        std::string name;
        engine::Rect r;
    };
    std::vector<Figure> figures = {
        {"the computer's money", d.moneyArea(1)},
        {"the computer's badges", d.badgeArea(1)},
        {"the computer's score band", {5, 685, 214, 33}},
        {"the pause button", screen->pauseButton()->worldBoundingBox()},
        // The computer's captures, from the left edge of the first pile to the right edge of the
        // longest pi pile.
        {"the computer's captures",
         {BoardLayout::eatPaeX(EAT_KWANG, 0, 1) - eatW / 2, BoardLayout::eatPaeY(1) - eatH / 2,
          BoardLayout::eatPaeX(EAT_PI, 20, 21) + eatW / 2, eatH}},
    };
    for (int slot = 0; slot < 12; ++slot)
        for (int place = 0; place < 4; ++place) {
            const engine::Vec2 p = BoardLayout::stackPlace(slot, place).pos;
            figures.push_back({"board slot " + std::to_string(slot) + " place " + std::to_string(place),
                               {p.x - cardW / 2, p.y - cardH / 2, cardW, cardH}});
        }
    for (const Figure& f : figures)
        EXPECT_TRUE(apart(area, f.r)) << f.name << ": " << text(f.r) << " / seat " << text(area);
    // The badges, however many, keep clear of the rest of the computer's corner too.
    const engine::Rect badges = d.badgeArea(1);
    EXPECT_LE(badges.maxX(), 480);
    EXPECT_LE(badges.maxY(), 800);
    for (const Figure& f : figures)
        if (f.name != "the computer's badges" && f.name.rfind("board slot", 0) != 0) {
            EXPECT_TRUE(apart(badges, f.r)) << f.name << ": " << text(f.r) << " / badges " << text(badges);
        }

    const engine::Rect light = seat.handLightArea(), tag = seat.myTurnTagArea();
    ASSERT_GT(light.size.width, 300);
    ASSERT_GT(tag.size.width, 30);
    const engine::Rect humanCaptures{0, BoardLayout::eatPaeY(0) - eatH / 2, 480, eatH};
    for (const engine::Rect& cue : {light, tag}) {
        EXPECT_LE(cue.maxX(), 480);
        EXPECT_TRUE(apart(cue, humanCaptures)) << text(cue) << " / " << text(humanCaptures);
        for (int i = 0; i < 10; ++i) {
            const engine::Vec2 p = BoardLayout::handRestPos(i);
            // The light runs along the top edge of the upper row: over its rim at most.
            const engine::Rect card{p.x - cardW / 2, p.y - cardH / 2, cardW, cardH - 2};
            EXPECT_TRUE(apart(cue, card)) << "hand card " << i << ": " << text(card) << " / " << text(cue);
        }
    }
}
