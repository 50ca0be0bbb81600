// The screen cannot drift from the rules: a match played through the real screen code, with the
// auto policy answering the dialogs and the test tapping the hinted cards, ends exactly as the same
// match played by the headless runner (same seed, same answers).

#include <cstdlib>
#include <functional>
#include <ostream>

#include "GameFixture.h"
#include "engine/Director.h"
#include "game/BoardLayout.h"
#include "game/PaeNode.h"
#include "rules/HeadlessRunner.h"

using namespace game_test;

namespace {

constexpr int kAutoLevel = 1000;

// What the headless match showed, step by step.
struct Watch : FlowObserver {
    bool bonusFromHand = false, humanChoice = false, computerChoice = false, payment = false;
    bool warning = false, fourAtTheDeal = false, goStopAsked = false;
    void onReport(const MatchFlow& f, const FlowReport& r, int) override {
        for (int i = 0; i < r.moveCount; ++i)
            if (r.step == FlowStep::CheckThrow && f.h.month(r.moves[i].card) == 13 && r.moves[i].to == Zone::Captured)
                bonusFromHand = true;
        if (r.question == Question::SamePae) humanChoice = true;
        if ((r.step == FlowStep::ThrowEvent || r.step == FlowStep::GiriEvent) && r.eventCode == 5 && r.player == 1)
            computerChoice = true;
        if (r.hasPayment && r.payment.notice != 0) payment = true;
        for (int i = 0; i < r.effectCount; ++i) {
            const int e = r.effects[i].effect;
            if (e >= 17 && e <= 20) warning = true;
            if (e == 22 && r.step == FlowStep::PreStage) fourAtTheDeal = true;
        }
        if (r.question == Question::GoStop) goStopAsked = true;
    }
};

struct Case {
    const char* name;
    std::function<bool(const MatchOutcome&, const Watch&)> wanted;  // the seed's first match shows this
};
// The case as test listings show it (else its bytes, which hold addresses).
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const Case kCases[] = {
    {"plain", [](const MatchOutcome&, const Watch&) { return true; }},
    {"drawn_deal", [](const MatchOutcome& o, const Watch&) { return o.drawnDeals > 0; }},
    {"four_of_a_kind_at_the_deal", [](const MatchOutcome&, const Watch& w) { return w.fourAtTheDeal; }},
    {"four_of_a_kind", [](const MatchOutcome& o, const Watch&) { return o.president > 0; }},
    {"bonus_card_from_the_hand", [](const MatchOutcome&, const Watch& w) { return w.bonusFromHand; }},
    {"bomb", [](const MatchOutcome& o, const Watch&) { return o.bomb > 0; }},
    {"shake", [](const MatchOutcome& o, const Watch&) { return o.shake > 0; }},
    {"human_chooses_a_board_card", [](const MatchOutcome&, const Watch& w) { return w.humanChoice; }},
    {"computer_chooses_a_board_card", [](const MatchOutcome&, const Watch& w) { return w.computerChoice; }},
    {"bbuk", [](const MatchOutcome& o, const Watch&) { return o.bbuk > 0; }},
    {"payment_notice", [](const MatchOutcome&, const Watch& w) { return w.payment; }},
    {"ddadak_and_jjok", [](const MatchOutcome& o, const Watch&) { return o.ddadak > 0 && o.jjok > 0; }},
    {"sweep", [](const MatchOutcome& o, const Watch&) { return o.sweep > 0; }},
    {"bbuk_pile_taken", [](const MatchOutcome& o, const Watch&) { return o.bbukPileEaten > 0; }},
    {"set_warning", [](const MatchOutcome&, const Watch& w) { return w.warning; }},
    {"card32_to_pi", [](const MatchOutcome& o, const Watch&) { return o.gukjinToPi; }},
    {"go_stop_asked", [](const MatchOutcome&, const Watch& w) { return w.goStopAsked; }},
    {"human_goes", [](const MatchOutcome& o, const Watch&) { return o.goCalls[0] > 0; }},
    {"computer_goes", [](const MatchOutcome& o, const Watch&) { return o.goCalls[1] > 0; }},
    {"three_bbuk", [](const MatchOutcome& o, const Watch&) { return o.reason == EndReason::ThreeBbuk; }},
    {"computer_wins", [](const MatchOutcome& o, const Watch&) { return o.winner == 1; }},
};

HeadlessRunner::Options runnerOptions() {
    HeadlessRunner::Options o;
    o.level0 = kAutoLevel;
    o.level1 = AIPlayer::matchLevel();
    return o;
}

long findSeed(const Case& c) {
    for (long seed = 1; seed < 5000; ++seed) {
        Watch w;
        HeadlessRunner::Options o = runnerOptions();
        o.observer = &w;
        HeadlessRunner r(seed, o);
        const MatchOutcome out = r.playMatch();
        if (c.wanted(out, w)) return seed;
    }
    return 0;
}




class Comparing : public GameTest {
protected:
    // Plays `matches` matches of `seed` on the screen and headless, and compares them.
    void play(long seed, int matches, const char* name) {
        HeadlessRunner runner(seed, runnerOptions());
        std::vector<MatchSummary> expected;
        int bombs = 0;
        for (int i = 0; i < matches; ++i) {
            const MatchOutcome o = runner.playMatch();
            bombs += o.bomb;
            expected.push_back(MatchSummary::of(runner.flow().h, o.reason, o.drawnDeals));
            expected.back().totalScore = o.totalScore;
        }

        GameRoomScene::Options opt;
        opt.seed = seed;
        opt.autoAnswer = true;  // the dialogs are answered by the policy, through their buttons
        opt.autoLevel = kAutoLevel;
        opt.autoPush = false;
        GameRoomScene* screen = open(opt);
        int stray = 0;
        const bool finished = stepUntil([&] {
            if (static_cast<int>(results.size()) >= matches) return true;
            const bool idle =
                !screen->isBusy() && !screen->effectLayer()->isPlaying() && screen->openDialog() == nullptr;
            if (screen->isWaitingForCard() && idle) {
                // The hint is the policy's card: tap it where it rests.
                if (PaeNode* hint = screen->hintHandNode()) director->postTap(hint->position());
            } else if (screen->isInMatch()) {
                // Taps while cards move, an effect plays or the computer plays must change nothing.
                director->postTap(BoardLayout::handRestPos(stray++ % 10));
            }
            return false;
        });
        ASSERT_TRUE(finished) << name << " seed " << seed << " did not finish";
        ASSERT_EQ(results.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed) + " match " + std::to_string(i + 1));
            EXPECT_EQ(results[i].winner, expected[i].winner);
            EXPECT_EQ(results[i].totalScore, expected[i].totalScore);
            EXPECT_EQ(results[i].reason, expected[i].reason);
            EXPECT_EQ(results[i].drawnDeals, expected[i].drawnDeals);
            EXPECT_EQ(results[i].captured[0], expected[i].captured[0]);
            EXPECT_EQ(results[i].captured[1], expected[i].captured[1]);
        }
        EXPECT_EQ(screen->spritesCreatedInTurns(), 0) << "a turn created a sprite";
        EXPECT_EQ(screen->bombBlanksCreated(), 2 * bombs);
        EXPECT_TRUE(director->files().missingResources().empty())
            << "missing: " << director->files().missingResources().front();
    }
};

class ScreenVsRunner : public Comparing, public ::testing::WithParamInterface<Case> {};
class ScreenVsRunnerSweep : public Comparing {};

}  // namespace

TEST_P(ScreenVsRunner, SameEndSameCardsNoNewSprites) {
    const Case& c = GetParam();
    const long seed = findSeed(c);
    ASSERT_NE(seed, 0) << "no seed shows " << c.name;
    play(seed, std::string(c.name) == "plain" ? 3 : 1, c.name);
}

// A wider sweep for a release build: MATGO_SWEEP=N compares N seeds of two matches each.
TEST_F(ScreenVsRunnerSweep, ManySeeds) {
    const char* n = std::getenv("MATGO_SWEEP");
    if (!n) GTEST_SKIP() << "set MATGO_SWEEP=<seeds> for the sweep";
    const long count = std::atol(n);
    for (long seed = 100; seed < 100 + count && !HasFailure(); ++seed) {
        play(seed, 2, "sweep");
        TearDown();
        results.clear();
        SetUp();
    }
}

INSTANTIATE_TEST_SUITE_P(Events, ScreenVsRunner, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });
