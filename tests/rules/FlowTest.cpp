/*
 * Drives MatchFlow through whole matches and through positions built by hand, and checks the
 * turns, questions, payments and endings that come out. A hand-built test fills the H2 state,
 * picks a step with setNextStep and calls step(); the report returned tells the next step, any
 * question and any payment, and a pending question is settled with answer(). Whole matches go
 * through HeadlessRunner, or through startMatch and dealAll before the first step, and are
 * compared with a second run or an independent count. Player 0 is the human, player 1 the
 * computer, and 99 marks an empty card place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Position.h"
#include "rules/AutoAnswer.h"
#include "rules/HeadlessRunner.h"

namespace {

// Records every report of a match as text, to compare two runs.
class Recorder : public FlowObserver {
  public:
    std::string log;
    // Appends one line per report: step name, player, event code and answer, then the moved cards,
    // the effects marked with e and both scores after s. With the scores in the line, two runs
    // that move the same cards but count them differently still give different logs.
    void onReport(const MatchFlow& f, const FlowReport& r, int answer) override {
        log += flowStepName(r.step);
        log +=
            " " + std::to_string(r.player) + " " + std::to_string(r.eventCode) + " " + std::to_string(answer);
        for (int i = 0; i < r.moveCount; ++i) log += " " + std::to_string(r.moves[i].card);
        for (int i = 0; i < r.effectCount; ++i) log += " e" + std::to_string(r.effects[i].effect);
        log += " s" + std::to_string(f.h.score[0][0]) + ":" + std::to_string(f.h.score[1][0]) + "\n";
    }
};

std::string playLogged(long seed, int matches) {
    Recorder rec;
    HeadlessRunner::Options o;
    // The options hold only a pointer to the recorder, so it is declared before the runner and
    // outlives it.
    o.observer = &rec;
    HeadlessRunner runner(seed, o);
    // One runner plays all the matches, so whatever it carries from one match into the next is
    // compared as well.
    for (int i = 0; i < matches; ++i) runner.playMatch();
    return rec.log;
}

// A flow whose position is built by hand, positioned at a given step.
struct FlowAt {
    MatchFlow flow{5};
    // Bound to the flow of this same object, so flow has to be declared first. A copied FlowAt
    // would still refer to the state of the original.
    H2& h = flow.h;
    FlowAt() {
        // With 99 in place of the mission cards, the cards a test hands out cannot complete a
        // mission and change the outcome.
        initArray(h.mainMission, 99);
        initArray(h.subMission, 99);
    }
};

}  // namespace

TEST(Flow, SameSeedSameMatches) {
    const std::string a = playLogged(77, 5);
    const std::string b = playLogged(77, 5);
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // A different seed must give a different log; otherwise the equality above would also hold for
    // a flow that ignores its seed.
    EXPECT_NE(a, playLogged(78, 5));
}

TEST(Flow, EveryStepKeepsEveryCardInOnePlace) {
    HeadlessRunner::Options o;
    o.check = true;
    o.level0 = 300;
    o.level1 = 150;
    HeadlessRunner runner(2026, o);
    int results = 0;
    for (int i = 0; i < 300; ++i) {
        MatchOutcome m = runner.playMatch();
        // Adds 1 for a match won by either player, so the total reaches 300 only if every call of
        // playMatch names a winner.
        results += m.winner == 0 || m.winner == 1;
        ASSERT_EQ(runner.invariantFailures(), 0) << runner.lastInvariantFailure() << " in match " << i;
    }
    EXPECT_EQ(results, 300);
}

TEST(Flow, NoQuestionWithoutAGainSinceTheLastGo) {
    FlowAt f;
    f.h.now = f.h.winner = 0;
    f.h.throwCnt = 4;
    // Seven points of pi for the human.
    for (int c : {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31}) f.h.eatOne(0, c);
    f.h.goCount[0] = 1;
    // Slot 1 is the score at the last go. The captured pi are again worth 7, and 7 is no gain over
    // 7, so the turn passes without a question.
    f.h.score[0][1] = 7;  // already decided at seven
    f.flow.setNextStep(FlowStep::EndTurn);
    const FlowReport& r = f.flow.step();
    EXPECT_EQ(f.h.score[0][0], 7);
    EXPECT_EQ(r.question, Question::None);
    EXPECT_EQ(r.next, FlowStep::StartTurn);
    EXPECT_EQ(f.h.now, 1);
}

TEST(Flow, GoStopAskedOnAGainAndGoPassesTheTurn) {
    FlowAt f;
    f.h.winner = 1;  // the computer plays first, so the human's go ends the cycle
    f.h.now = 0;
    f.h.throwCnt = 4;
    for (int c : {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31}) f.h.eatOne(0, c);
    f.flow.setNextStep(FlowStep::EndTurn);
    const FlowReport& r = f.flow.step();
    ASSERT_EQ(r.question, Question::GoStop);
    // The question carries the points on which the human decides, counted during this step from
    // the sixteen captured pi.
    EXPECT_EQ(r.questionValue, 7);
    const FlowReport& a = f.flow.answer(1);
    EXPECT_EQ(f.h.goCount[0], 1);
    EXPECT_EQ(f.h.checkDoubles[0][H2D_GO_FIRST], 1);  // went first
    // The human plays second in the cycle, so going on completes it and the count moves from 4 to
    // 5.
    EXPECT_EQ(f.h.throwCnt, 5);
    EXPECT_EQ(f.h.now, 1);
    EXPECT_EQ(a.next, FlowStep::StartTurn);
}

TEST(Flow, LastCycleStopsByItself) {
    FlowAt f;
    f.h.now = f.h.winner = 0;
    // Cycles count from 0, so 9 is the tenth and last. The seven points would normally raise the
    // go or stop question, but no further cycle is left to go on to, and the match ends at once.
    f.h.throwCnt = 9;
    for (int c : {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31}) f.h.eatOne(0, c);
    f.flow.setNextStep(FlowStep::EndTurn);
    const FlowReport& r = f.flow.step();
    EXPECT_EQ(r.question, Question::None);
    EXPECT_EQ(r.end, EndReason::LastCycle);
    // The total is filled in by the result step, so the end of the turn alone is not enough for
    // the check below.
    f.flow.step();  // result
    EXPECT_EQ(f.h.totalScore, 7);
}

TEST(Flow, TenCyclesWithoutAStopIsADrawnMatchAndDoublesTheNext) {
    FlowAt f;
    f.h.winner = 0;
    // Player 1 is second in the cycle, so this turn closes the tenth one. Nobody has captured
    // anything, so there is no score to win with.
    f.h.now = 1;
    f.h.throwCnt = 9;
    f.flow.setNextStep(FlowStep::EndTurn);
    const FlowReport& r = f.flow.step();
    EXPECT_EQ(r.end, EndReason::Nagari);
    EXPECT_EQ(r.next, FlowStep::Done);
    EXPECT_EQ(f.h.checkDoubles[0][H2D_DRAWN_MATCH], 2);
    // The reset of the next match keeps the double, and it applies once.
    f.flow.startMatch({});
    EXPECT_EQ(f.h.checkDoubles[1][H2D_DRAWN_MATCH], 2);
    // The kept double must already be in the stored doubles once the match has started, before
    // anything calls calcDouble again.
    EXPECT_EQ(f.h.doubles[0], 2);
    f.flow.clearDrawnMatchDouble();
    EXPECT_EQ(f.h.calcDouble(0), 1);
}

TEST(Flow, BbuksInTheFirstThreeCyclesPayAndTheThirdWins) {
    struct Case {
        int throwCnt;
        int bbukMonths;  // bbuks recorded so far, this one included
        int multiple;
        bool wins;
    } cases[] = {{0, 1, 7, false}, {1, 2, 14, false}, {2, 3, 21, true}, {5, 1, 0, false}, {6, 3, 7, true}};
    // In cycles 0 to 2 the payment is 7 times the cycle number plus one: 7, 14 and 21. In cycle 5
    // a first bbuk pays nothing, while a third one in cycle 6 pays 7 and wins.
    for (const auto& c : cases) {
        FlowAt f;
        f.h.now = f.h.winner = 0;
        f.h.throwCnt = c.throwCnt;
        // The months listed here and the count below describe the same bbuks, so both are set
        // together.
        for (int i = 0; i < c.bbukMonths; ++i) f.h.checkBBuck[0][i] = i + 1;
        f.h.bbuckCount[0] = c.bbukMonths;
        f.flow.setNextStep(FlowStep::GiriEvent, H2E_BBUK);
        const FlowReport& r = f.flow.step();
        EXPECT_EQ(r.hasPayment, c.multiple != 0) << c.throwCnt;
        // The payment is looked at only when the report says there is one; the row with multiple 0
        // expects none.
        if (r.hasPayment) {
            EXPECT_EQ(r.payment.multiple, c.multiple) << c.throwCnt;
        }
        EXPECT_EQ(r.end == EndReason::ThreeBbuk, c.wins) << c.throwCnt;
        if (c.wins) {
            EXPECT_EQ(f.h.winner, 0);
        }
    }
}

TEST(Flow, BonusCardFromTheHandTakesAPiAndPlaysAgain) {
    FlowAt f;
    f.h.now = f.h.winner = 0;
    for (int i = 0; i < 23; ++i) f.h.giriPaes[i] = i < 10 ? 10 + i : 99;
    // The top of the pile gets a card that occurs nowhere else in this position, so finding 30 in
    // the hand proves where the replacement came from.
    f.h.giriPaes[0] = 30;
    f.h.playerPaes[0][0] = 48;
    f.h.playerPaes[0][1] = 4;
    // A single pi for the computer, the one card there is to steal.
    f.h.eatOne(1, 2);
    // These lines put the flow where a throw would have left it: the place played, the card
    // thrown, and that place in the hand emptied. CheckThrow then starts from a card that is no
    // longer in the hand.
    f.h.throwPaePos = 0;
    f.h.throwPae[0] = 48;
    f.h.playerPaes[0][0] = 99;
    f.flow.setNextStep(FlowStep::CheckThrow);
    const FlowReport& r = f.flow.step();
    EXPECT_EQ(r.next, FlowStep::JokerEnd);
    EXPECT_EQ(f.h.playerPaes[0][0], 30);  // replaced from the pile
    EXPECT_EQ(f.h.getPiEatCount(1), 0);
    EXPECT_EQ(f.h.getPiEatCount(0), 3);  // the double-pi bonus and the stolen single
    EXPECT_EQ(f.flow.step().next, FlowStep::StartTurn);
    // The turn has not passed: the human starts again after the bonus card.
    EXPECT_EQ(f.h.now, 0);
}

TEST(Flow, HintChangesNothing) {
    MatchFlow flow(9);
    flow.startMatch({});
    flow.dealAll();
    while (flow.nextStep() == FlowStep::PreStage) flow.step();
    const H2 before = flow.h;
    // The generator belongs to the flow and not to H2, so comparing the two states would not
    // notice a draw made by the hint.
    const uint64_t randBefore = flow.rand.state();
    MatchFlow::Hint hint = flow.hint();
    EXPECT_NE(hint.handPos, 99);
    EXPECT_EQ(flow.rand.state(), randBefore);
    EXPECT_EQ(std::memcmp(before.playerPaes, flow.h.playerPaes, sizeof before.playerPaes), 0);
    EXPECT_EQ(std::memcmp(before.boardPaes, flow.h.boardPaes, sizeof before.boardPaes), 0);
    // Covers the whole state; the two comparisons before it only make a changed hand or board
    // easier to recognise in the output.
    EXPECT_TRUE(before == flow.h);
}

TEST(Flow, SkillsTakeCardsAndKeepTheHumansTurn) {
    struct Case {
        int skill;
        std::initializer_list<int> computerHas;
        int moved;
    } cases[] = {{1, {}, 0}, {1, {2, 41, 50, 0}, 3}, {2, {0, 8, 2}, 2}, {3, {0, 4, 1, 2, 41}, 5}};
    for (const auto& c : cases) {
        MatchFlow flow(3);
        flow.startMatch({});
        flow.dealAll();
        // Take the listed cards from wherever the deal put them and give them to the computer.
        while (flow.nextStep() == FlowStep::PreStage) flow.step();
        ASSERT_EQ(flow.nextStep(), FlowStep::StartTurn);
        ASSERT_EQ(flow.h.now, 0);
        H2& h = flow.h;
        // Each card is cleared from hands, board and pile before the computer receives it, so that
        // it is not in two places at once.
        for (int c2 : c.computerHas) {
            for (auto& hand : h.playerPaes)
                for (int& x : hand)
                    if (x == c2) x = 99;
            for (auto& slot : h.boardPaes)
                for (int& x : slot)
                    if (x == c2) x = 99;
            for (int& x : h.giriPaes)
                if (x == c2) x = 99;
            h.eatOne(1, c2);
        }
        h.indexBoard();  // cards were taken off the board by hand
        flow.step();     // the human is asked for a card
        ASSERT_TRUE(flow.waitingForAnswer());
        const FlowReport& r = flow.runSkill(c.skill);
        EXPECT_EQ(r.moveCount, c.moved) << "skill " << c.skill;
        // With nothing to take, the skill must leave the question open, so the human can still
        // choose a card.
        if (c.moved == 0) {
            EXPECT_EQ(flow.pendingQuestion(), Question::ChooseCard);
            continue;
        }
        EXPECT_FALSE(flow.waitingForAnswer());
        // Mission, announcements, card 32 and the end of the turn lead back to the human's turn.
        for (int i = 0; i < 12 && flow.nextStep() != FlowStep::StartTurn; ++i)
            if (!flow.waitingForAnswer())
                flow.step();
            else
                flow.answer(0);
        // The loop above gives up after 12 rounds, so a flow that never comes back to the human
        // fails here and does not hang.
        EXPECT_EQ(flow.nextStep(), FlowStep::StartTurn);
        EXPECT_EQ(h.now, 0);
    }
}

TEST(Flow, ABbukWinCountsItsFixedPoints) {
    struct Case {
        // The points are fixed amounts and do not grow with the count: three bbuks give 21, four
        // give 7, and a single one gives 0.
        int bbuks, points;
    } cases[] = {{3, 21}, {4, 7}, {1, 0}};
    for (const auto& c : cases) {
        FlowAt f;
        f.h.winner = f.h.now = 1;
        f.h.bbuckCount[1] = c.bbuks;
        // Starts directly at the result with no captured cards, so the score can come only from
        // the bbuks.
        f.flow.setNextStep(FlowStep::Result);
        f.flow.step();
        EXPECT_EQ(f.h.score[1][0], c.points) << c.bbuks;
        EXPECT_EQ(f.h.totalScore, c.points) << c.bbuks;
    }
}

TEST(Flow, HintsInTheReportsOrOnRequestPlayTheSameMatches) {
    // The headless runner leaves the hint out of its reports when nobody watches them and asks for
    // it only when the automatic human wants it; with an observer the reports carry it, as on the
    // screen. Both ways must play every match the same.
    struct Silent : FlowObserver {};
    // Overrides nothing: its mere presence as an observer is what makes the runner put hints in
    // the reports.
    Silent watcher;
    HeadlessRunner::Options watched;
    watched.observer = &watcher;
    HeadlessRunner withHints(5, watched);
    HeadlessRunner withoutHints(5, HeadlessRunner::Options{});
    // Confirms that the two runners really work in different modes; otherwise the loop would
    // compare a mode with itself.
    ASSERT_TRUE(withHints.flow().reportHints);
    ASSERT_FALSE(withoutHints.flow().reportHints);
    for (int i = 0; i < 300; ++i) {
        const MatchOutcome a = withHints.playMatch();
        const MatchOutcome b = withoutHints.playMatch();
        ASSERT_EQ(a.hash, b.hash) << "match " << i;
        ASSERT_EQ(a.steps, b.steps) << "match " << i;
    }
}

TEST(Flow, TheTallyCountsTheEventsTheReportsTell) {
    // The runner's statistics come from the flow's own tally; a watcher that reads every report and
    // counts what it tells must arrive at the same numbers, match after match (drawn deals included).
    struct Counter : FlowObserver {
        MatchOutcome seen;
        int matches = 0, mismatches = 0;
        std::string first;
        void onReport(const MatchFlow&, const FlowReport& r, int) override {
            if (r.step == FlowStep::ThrowEvent) {
                seen.bomb += r.eventCode == H2E_BOMB;
                seen.shake += r.eventCode == H2E_SHAKE;
                // A bbuk pile can be eaten by the thrown card or by the one turned from the pile,
                // so this counter is fed from both steps.
                seen.bbukPileEaten += r.eventCode == H2E_EAT_BBUK;
            }
            if (r.step == FlowStep::GiriEvent) {
                seen.jjok += r.eventCode == H2E_JJOK;
                seen.bbuk += r.eventCode == H2E_BBUK;
                seen.ddadak += r.eventCode == H2E_DDADAK;
                seen.bbukPileEaten += r.eventCode == H2E_EAT_BBUK;
            }
            for (int i = 0; i < r.effectCount; ++i) {
                seen.sweep += r.effects[i].effect == H2E_SSUL;
                seen.president += r.effects[i].effect == H2E_CHONGTONG;
            }
            if (r.hasPayment) {
                // What one side receives the other pays, so the two entries sum to zero: a
                // multiple of 14 for player 0 gives 14 and -14.
                seen.instantStake[r.payment.payee] += r.payment.multiple;
                seen.instantStake[1 - r.payment.payee] -= r.payment.multiple;
            }
        }
        void onMatchEnd(const MatchFlow&, const MatchOutcome& o) override {
            ++matches;
            const int a[] = {o.jjok, o.bbuk,  o.ddadak,        o.sweep,
                             o.bomb, o.shake, o.bbukPileEaten, o.president};
            const int b[] = {seen.jjok, seen.bbuk,  seen.ddadak,        seen.sweep,
                             seen.bomb, seen.shake, seen.bbukPileEaten, seen.president};
            const bool same = std::equal(a, a + 8, b) && o.instantStake[0] == seen.instantStake[0] &&
                              o.instantStake[1] == seen.instantStake[1];
            // The short circuit raises the counter only on a difference, and the test against 0
            // keeps the first differing match for the message.
            if (!same && mismatches++ == 0) first = "match " + std::to_string(matches);
            // Cleared only when a match ends, so the events of drawn deals replayed within it stay
            // in its count.
            seen = MatchOutcome{};
        }
    };
    Counter counter;
    HeadlessRunner::Options options;
    options.observer = &counter;
    HeadlessRunner runner(13, options);
    MatchOutcome all;
    for (int i = 0; i < 400; ++i) {
        const MatchOutcome o = runner.playMatch();
        all.jjok += o.jjok;
        all.bbuk += o.bbuk;
        all.bomb += o.bomb;
        all.shake += o.shake;
        all.president += o.president;
        // Counts matches with an instant payment instead of adding the amounts, because gains and
        // losses could cancel out to zero.
        all.instantStake[0] += o.instantStake[0] != 0;
    }
    EXPECT_EQ(counter.mismatches, 0) << "first at " << counter.first;
    // The matches meet every kind of event, so every counter was compared at least once.
    EXPECT_GT(all.jjok, 0);
    EXPECT_GT(all.bbuk, 0);
    EXPECT_GT(all.bomb, 0);
    EXPECT_GT(all.shake, 0);
    EXPECT_GT(all.president, 0);
    EXPECT_GT(all.instantStake[0], 0);
}

TEST(Flow, RunningToTheNextQuestionIsSteppingThere) {
    // run() is step() after step() until a question or the end: at every question, and at the end of
    // every match, a table driven by run() is where a table driven step by step is.
    MatchFlow byStep(21), byRun(21);
    // Each flow has its own answerer with the same seed. The two agree only while they are asked
    // the same questions in the same order.
    AutoAnswer answerStep(byStep, 19), answerRun(byRun, 19);
    int questions = 0;
    for (int match = 0; match < 120; ++match) {
        const MatchFlow::MatchSetup setup{match % 2, {0, 0}, 0, 0};
        byStep.startMatch(setup);
        byRun.startMatch(setup);
        byStep.dealAll();
        byRun.dealAll();
        while (byStep.nextStep() != FlowStep::Done) {
            const FlowReport* a = &byStep.step();
            // The second table stays behind until the first reaches a question, and then catches
            // up with a single run().
            if (!byStep.waitingForAnswer()) continue;
            const FlowReport* b = &byRun.run();
            ++questions;
            ASSERT_TRUE(byRun.waitingForAnswer()) << "match " << match;
            ASSERT_EQ(a->question, b->question) << "match " << match;
            ASSERT_TRUE(byStep.h == byRun.h) << "match " << match;
            // An answer can lead straight to another question, so both tables are answered in
            // pairs until none is open.
            while (byStep.waitingForAnswer()) {
                a = &byStep.answer(answerStep.answer(*a));
                b = &byRun.answer(answerRun.answer(*b));
            }
        }
        // Brings the second table from its last question to the end, a stretch the loop covered
        // only for the first.
        byRun.run();
        ASSERT_EQ(byRun.nextStep(), FlowStep::Done) << "match " << match;
        ASSERT_TRUE(byStep.h == byRun.h) << "match " << match;
        // The steps taken inside run() have to be tallied one by one, just like those called
        // singly.
        EXPECT_EQ(byStep.tally().steps, byRun.tally().steps) << "match " << match;
        EXPECT_EQ(byStep.endReason(), byRun.endReason()) << "match " << match;
    }
    // Demands more than five questions per match on average, so the comparisons at the questions
    // cannot have been skipped.
    EXPECT_GT(questions, 120 * 5);
}
