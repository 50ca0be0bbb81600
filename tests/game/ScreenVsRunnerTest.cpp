// The screen cannot drift from the rules: a match played through the real screen code, with the
// auto policy answering the dialogs and the test tapping the hinted cards, ends exactly as the same
// match played by the headless runner (same seed, same answers). Before every step of the match
// table the whole match state is checked, and the card sprites are checked against it.

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>

#include "GameFixture.h"
#include "engine/Director.h"
#include "game/BoardLayout.h"
#include "game/PaeNode.h"
#include "rules/HeadlessRunner.h"

using namespace game_test;

namespace {

// The level of player 0 in both the headless runner and the screen's auto policy. Both sides must
// use the same value, or they would choose different cards and the comparison would fail for that
// reason alone.
constexpr int kAutoLevel = 1000;

// What the headless match showed, step by step.
struct Watch : FlowObserver {
    // Each flag starts false and is only ever set to true, so it means "seen at least once". A
    // Watch therefore serves one match, and findSeed makes a new one for each seed.
    bool bonusFromHand = false, humanChoice = false, computerChoice = false, payment = false;
    bool warning = false, fourAtTheDeal = false, goStopAsked = false;
    void onReport(const MatchFlow& f, const FlowReport& r, int) override {
        // Month 13 is the test for a bonus card. The move counts only if it goes to Captured
        // during CheckThrow, so one captured in another step leaves the flag false.
        for (int i = 0; i < r.moveCount; ++i)
            if (r.step == FlowStep::CheckThrow && f.h.month(r.moves[i].card) == 13 &&
                r.moves[i].to == Zone::Captured)
                bonusFromHand = true;
        if (r.question == Question::SamePae) humanChoice = true;
        // The computer's choice is recognised by event code 5 of player 1 in either event step,
        // not by a question as on the line above.
        if ((r.step == FlowStep::ThrowEvent || r.step == FlowStep::GiriEvent) && r.eventCode == 5 &&
            r.player == 1)
            computerChoice = true;
        if (r.hasPayment && r.payment.notice != 0) payment = true;
        for (int i = 0; i < r.effectCount; ++i) {
            const int e = r.effects[i].effect;
            if (e >= 17 && e <= 20) warning = true;
            // Effect 22 counts only in PreStage. The four_of_a_kind case relies on the outcome's
            // president count instead, which is not tied to that step here.
            if (e == 22 && r.step == FlowStep::PreStage) fourAtTheDeal = true;
        }
        if (r.question == Question::GoStop) goStopAsked = true;
    }
};

// The name also becomes the test's suffix, so names must be unique and hold only letters, digits
// and underscores, as GoogleTest requires.
struct Case {
    const char* name;
    std::function<bool(const MatchOutcome&, const Watch&)> wanted;  // the seed's first match shows this
};
// The case as test listings show it (else its bytes, which hold addresses).
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Each condition is a minimum: the chosen match may show other events too, and two cases may
// settle on the same seed. "plain" accepts whatever comes, so it gets seed 1.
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

// Shared by the seed search and the comparison. If their levels differed, a seed found for an
// event might no longer show it when play runs it.
HeadlessRunner::Options runnerOptions() {
    HeadlessRunner::Options o;
    o.level0 = kAutoLevel;
    o.level1 = AIPlayer::matchLevel();
    return o;
}

// Tries seeds 1 to 4999 in order and returns the first match that fits. Seeds start at 1, so 0 is
// free to mean that none was found.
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

// Sorting drops the order of the sprites but keeps duplicates, so two equal results hold the same
// cards the same number of times. Blanks (51) are kept and must be in the match's arrays as well.
std::vector<int> labels(const std::vector<PaeNode*>& pot) {
    std::vector<int> out;
    for (const PaeNode* n : pot) out.push_back(n->paeNo());
    std::sort(out.begin(), out.end());
    return out;
}

// The match side of the comparison with labels(). The value 99 marks an empty slot and is skipped
// wherever it stands: {12, 99, 3} with a count of 3 gives {3, 12}.
std::vector<int> cards(const int* first, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        if (first[i] != 99) out.push_back(first[i]);
    std::sort(out.begin(), out.end());
    return out;
}

// Every sprite lies in one vector of the table, and every card 0..50 has exactly one (the bomb's
// blank cards, 51, come and go).
std::string spriteCountFault(const TableView& t) {
    // Holds distinct sprites, while total counts vector entries. A sprite listed twice raises
    // total by two but this set by one, so the sizes differ.
    std::set<const PaeNode*> seen;
    size_t total = 0;
    int perCard[51] = {};
    auto add = [&](const std::vector<PaeNode*>& pot) {
        total += pot.size();
        seen.insert(pot.begin(), pot.end());
        for (const PaeNode* n : pot)
            if (n->paeNo() >= 0 && n->paeNo() < 51) ++perCard[n->paeNo()];
    };
    for (const auto* pot : {&t.giriPot(), &t.boardPot(), &t.handPot(), &t.oppHandPot(), &t.gonePot()})
        add(*pot);
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 4; ++k) add(t.eatPot(p, k));
    // Checked before the counts per card, since a shared sprite would also give its card a count
    // of 2 and be reported as if the card had two sprites.
    if (seen.size() != total) return "a sprite is in two vectors";
    for (int c = 0; c < 51; ++c)
        if (perCard[c] != 1)
            return "card " + std::to_string(c) + " has " + std::to_string(perCard[c]) + " sprites";
    return "";
}

// At the start of a turn the table shows the match exactly: each place holds the sprites of its cards.
std::string tableFault(const TableView& t, const H2& h) {
    for (int p = 0; p < 2; ++p) {
        if (labels(p == 0 ? t.handPot() : t.oppHandPot()) != cards(h.playerPaes[p], 10))
            return "hand " + std::to_string(p);
        // The first three counts belong to one array each, but the last three are added up because
        // eatPi holds all of those cards in one run. Counts of {1, 2, 0, 3, 1, 0} read four
        // entries of eatPi.
        const int* n = h.eatCounts[p];
        const std::vector<int> piles[4] = {cards(h.eatKwang[p], n[0]), cards(h.eatYol[p], n[1]),
                                           cards(h.eatO[p], n[2]), cards(h.eatPi[p], n[3] + n[4] + n[5])};
        for (int k = 0; k < 4; ++k)
            if (labels(t.eatPot(p, k)) != piles[k])
                return "pile " + std::to_string(k) + " of " + std::to_string(p);
    }
    // The 12 by 7 board is read as one run of 84 slots, so this compares which cards lie on the
    // board, not which row each is in.
    if (labels(t.boardPot()) != cards(&h.boardPaes[0][0], 12 * 7)) return "board";
    // giriPaeCnt is the index of the first card still in the pile of 23. At 5, slots 5 to 22 are
    // read, which is 18 cards.
    if (labels(t.giriPot()) != cards(h.giriPaes + h.giriPaeCnt, 23 - h.giriPaeCnt)) return "pile";
    return "";
}

class Comparing : public GameTest {
  protected:
    // Plays `matches` matches of `seed` on the screen and headless, and compares them.
    void play(long seed, int matches, const char* name) {
        // One runner plays all the matches in turn, as the one screen does below, so whatever
        // carries over from one match to the next is compared too.
        HeadlessRunner runner(seed, runnerOptions());
        std::vector<MatchSummary> expected;
        int bombs = 0;
        for (int i = 0; i < matches; ++i) {
            const MatchOutcome o = runner.playMatch();
            bombs += o.bomb;
            // The summary is taken from the runner's live state, so it must be made before the
            // next playMatch call.
            expected.push_back(MatchSummary::of(runner.flow().h, o.reason, o.drawnDeals));
            expected.back().totalScore = o.totalScore;
        }

        GameRoomScene::Options opt;
        opt.seed = seed;
        opt.autoAnswer = true;  // the dialogs are answered by the policy, through their buttons
        opt.autoLevel = kAutoLevel;
        opt.autoPush = false;
        GameRoomScene* screen = open(opt);
        int checks = 0;
        std::string fault;
        // Runs before each step and refers to local variables of play, so the screen must not step
        // after play returns. The first fault is kept and the later calls only count, so the
        // message names the step where things first went wrong.
        screen->onStep = [&](FlowStep next) {
            ++checks;
            if (!fault.empty()) return;
            const char* why = "";
            if (!screen->flow().checkInvariants(&why)) fault = why;
            if (fault.empty()) fault = spriteCountFault(screen->table());
            // The full comparison waits for StartTurn, because within a turn the sprites need not
            // match the state place by place. The two checks above run before every step.
            if (fault.empty() && next == FlowStep::StartTurn)
                fault = tableFault(screen->table(), screen->flow().h);
            if (!fault.empty())
                fault += " before step " + std::to_string(static_cast<int>(next)) + " (check " +
                         std::to_string(checks) + ")";
        };
        int stray = 0;
        // The condition also drives the match: each call may post a tap, and it returns true only
        // when enough results have arrived.
        const bool finished = stepUntil([&] {
            if (static_cast<int>(results.size()) >= matches) return true;
            const bool idle =
                !screen->isBusy() && !screen->effectLayer()->isPlaying() && screen->openDialog() == nullptr;
            if (screen->isWaitingForCard() && idle) {
                // The hint is the policy's card: tap it where it rests.
                if (PaeNode* hint = screen->table().hintHandNode()) director->postTap(hint->position());
            } else if (screen->isInMatch()) {
                // Taps while cards move, an effect plays or the computer plays must change nothing.
                director->postTap(BoardLayout::handRestPos(stray++ % 10));
            }
            return false;
        });
        ASSERT_TRUE(finished) << name << " seed " << seed << " did not finish";
        EXPECT_EQ(fault, "") << name << " seed " << seed;
        // Without this, a callback that never ran would leave fault empty and pass. Three matches
        // need more than 60 checks.
        EXPECT_GT(checks, 20 * matches) << "the checks ran before every step";
        // Stops here if the sizes differ, because the loop indexes results by the size of
        // expected.
        ASSERT_EQ(results.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed) + " match " +
                         std::to_string(i + 1));
            EXPECT_EQ(results[i].winner, expected[i].winner);
            EXPECT_EQ(results[i].totalScore, expected[i].totalScore);
            EXPECT_EQ(results[i].reason, expected[i].reason);
            EXPECT_EQ(results[i].drawnDeals, expected[i].drawnDeals);
            EXPECT_EQ(results[i].captured[0], expected[i].captured[0]);
            EXPECT_EQ(results[i].captured[1], expected[i].captured[1]);
        }
        EXPECT_EQ(screen->table().spritesCreatedInTurns(), 0) << "a turn created a sprite";
        // Each bomb brings two blank cards, and bombs sums the headless matches: three bombs in
        // all must give six blanks.
        EXPECT_EQ(screen->table().bombBlanksCreated(), 2 * bombs);
        EXPECT_TRUE(director->files().missingResources().empty())
            << "missing: " << director->files().missingResources().front();
    }
};

// The event cases take a Case as parameter, while the sweep picks its own seeds and needs a
// fixture without one.
class ScreenVsRunner : public Comparing, public ::testing::WithParamInterface<Case> {};
class ScreenVsRunnerSweep : public Comparing {};

}  // namespace

TEST_P(ScreenVsRunner, SameEndSameCardsNoNewSprites) {
    const Case& c = GetParam();
    const long seed = findSeed(c);
    ASSERT_NE(seed, 0) << "no seed shows " << c.name;
    // An event is only known to be in the seed's first match, so one match is enough. "plain"
    // plays three to cover the passage from one match to the next.
    play(seed, std::string(c.name) == "plain" ? 3 : 1, c.name);
}

// A wider sweep for a release build: MATGO_SWEEP=N compares N seeds of two matches each.
TEST_F(ScreenVsRunnerSweep, ManySeeds) {
    const char* n = std::getenv("MATGO_SWEEP");
    if (!n) GTEST_SKIP() << "set MATGO_SWEEP=<seeds> for the sweep";
    const long count = std::atol(n);
    // MATGO_SWEEP=3 runs seeds 100, 101 and 102. The loop ends at the first seed that fails.
    for (long seed = 100; seed < 100 + count && !HasFailure(); ++seed) {
        play(seed, 2, "sweep");
        // Rebuilds the fixture by hand so that each seed starts afresh. results must be emptied,
        // or play would count old matches as its own, and the last SetUp leaves a fixture for
        // GoogleTest's own TearDown.
        TearDown();
        results.clear();
        SetUp();
    }
}

// Names each test after its case, so a single event can be picked with a filter, such as the one
// ending in /bomb.
INSTANTIATE_TEST_SUITE_P(Events, ScreenVsRunner, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });
