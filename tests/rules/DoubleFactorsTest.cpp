// The doubling factors one by one, and their product as the money is paid on it.

#include <gtest/gtest.h>

#include <limits>

#include "rules/DoubleFactors.h"
#include "rules/GoStopAnswer.h"
#include "rules/H2.h"
#include "rules/HeadlessRunner.h"
#include "rules/MatchFlow.h"

namespace {

// A match state with nothing doubled: every factor flag clear, no go calls.
H2 plainMatch() {
    H2 h;
    initArray(h.checkDoubles, 0);
    initArray(h.goCount, 0);
    // The mission multipliers start at 1, the neutral value in a product; the mission rows below
    // overwrite the one they test.
    initArray(h.missionDoubles, 1);
    return h;
}

TEST(DoubleFactors, EachConditionDoublesItsOwnFactor) {
    struct Case {
        const char* what;
        void (*set)(H2&);
        // A pointer to member, so each row can name a different factor and the loop reads it as
        // f.*c.factor.
        int64_t DoubleFactors::*factor;
        int64_t value;
    };
    // The slots of checkDoubles are not read alike. Two shakes act as an exponent, 2 * 2 = 4,
    // while the three bak slots after it hold 2 and give 2. Two goes give 1 and five give 8, which
    // is 2 to the power 5 - 2. Gobak is looked up in the other player's row.
    const Case cases[] = {
        {"two shakes", [](H2& h) { h.checkDoubles[0][0] = 2; }, &DoubleFactors::shake, 4},
        {"meongbak", [](H2& h) { h.checkDoubles[0][1] = 2; }, &DoubleFactors::meongbak, 2},
        {"gwangbak", [](H2& h) { h.checkDoubles[0][2] = 2; }, &DoubleFactors::gwangbak, 2},
        {"pibak", [](H2& h) { h.checkDoubles[0][3] = 2; }, &DoubleFactors::pibak, 2},
        {"two goes do not multiply", [](H2& h) { h.goCount[0] = 2; }, &DoubleFactors::go, 1},
        {"five goes", [](H2& h) { h.goCount[0] = 5; }, &DoubleFactors::go, 8},
        {"the month mission",
         [](H2& h) {
             // The flag only switches the mission on: the factor is the 3 from missionDoubles, not
             // the 2 stored here.
             h.checkDoubles[0][5] = 2;
             h.missionDoubles[0] = 3;
         },
         &DoubleFactors::monthMission, 3},
        {"the set mission",
         [](H2& h) {
             h.checkDoubles[0][6] = 2;
             h.missionDoubles[1] = 5;
         },
         &DoubleFactors::setMission, 5},
        {"a mission of the other player",
         [](H2& h) {
             // The multiplier has no player index, so the row of the flag decides who gets it.
             // Here the flag is player 1's, and player 0 keeps a factor of 1.
             h.checkDoubles[1][5] = 2;
             h.missionDoubles[0] = 3;
         },
         &DoubleFactors::monthMission, 1},
        {"gobak", [](H2& h) { h.checkDoubles[1][8] = 1; }, &DoubleFactors::gobak, 2},
        {"no gobak after going first", [](H2& h) { h.checkDoubles[0][8] = h.checkDoubles[1][8] = 1; },
         &DoubleFactors::gobak, 1},
        {"pushes of both sides",
         [](H2& h) {
             // Pushes add up across both rows, 1 + 2 = 3, and each one doubles: 2 * 2 * 2 = 8.
             h.checkDoubles[0][7] = 1;
             h.checkDoubles[1][7] = 2;
         },
         &DoubleFactors::push, 8},
        {"after a drawn match", [](H2& h) { h.checkDoubles[0][12] = 2; }, &DoubleFactors::nagari, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        H2 h = plainMatch();
        c.set(h);
        const DoubleFactors f = h.doubleFactors(0);
        EXPECT_EQ(f.*c.factor, c.value);
        // Only that factor moves; the product is it alone.
        EXPECT_EQ(f.product(), c.value);
        // calcDouble returns the product and must also leave it in doubles[0], so that field is
        // read after the call.
        EXPECT_EQ(h.calcDouble(0), c.value);
        EXPECT_EQ(h.doubles[0], c.value);
    }
}

// The true product is 2^31 * 2^31 * 2^5 = 2^67, past the int64_t limit of 2^63 - 1. Wrapping to 64
// bits would leave 0, so the result tells clamping from overflow.
TEST(DoubleFactors, ProductSaturatesLikeEveryOtherMoneyProduct) {
    DoubleFactors f;
    f.shake = int64_t{1} << 31;
    f.go = int64_t{1} << 31;
    f.push = 1 << 5;
    EXPECT_EQ(f.product(), std::numeric_limits<int64_t>::max());
    f.monthMission = 99;
    f.setMission = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(f.mission(), std::numeric_limits<int64_t>::max());
}

// Whatever a match leaves behind, the doubles it was paid on are the product of the factors the
// result screen lists.
TEST(DoubleFactors, ProductIsTheDoublesOfEveryFinishedMatch) {
    HeadlessRunner::Options o;
    o.level0 = 300;
    o.level1 = 150;
    HeadlessRunner runner(4242, o);
    int finished = 0;
    for (int m = 0; m < 40; ++m) {
        const MatchOutcome out = runner.playMatch();
        // Without a winner of 0 or 1 there is no valid row of doubles to compare.
        if (out.winner != 0 && out.winner != 1) continue;
        ++finished;
        H2& h = runner.flow().h;
        EXPECT_EQ(h.doubleFactors(out.winner).product(), out.doubles) << "match " << m;
        EXPECT_EQ(h.doubleFactors(out.winner).product(), h.doubles[out.winner]) << "match " << m;
    }
    // Keeps the test from passing on an empty comparison, as the checks above run only for matches
    // with a winner.
    EXPECT_GT(finished, 30);
}

TEST(GoStopAnswer, TheFlowGoesOnForGoAndEndsForStop) {
    struct Case {
        GoStopAnswer answer;
        int goCount;
        bool ended;
    };
    for (const Case c : {Case{GoStopAnswer::Go, 1, false}, Case{GoStopAnswer::Stop, 0, true}}) {
        MatchFlow flow(5);
        H2& h = flow.h;
        initArray(h.mainMission, 99);
        initArray(h.subMission, 99);
        h.winner = 1;
        h.now = 0;
        h.throwCnt = 4;
        // Two pi from each of months 1 to 8, sixteen in all, which score seven points and so bring
        // up the question.
        for (int card : {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31}) h.eatOne(0, card);
        flow.setNextStep(FlowStep::EndTurn);
        ASSERT_EQ(flow.step().question, Question::GoStop);
        const FlowReport& r = flow.answer(answerValue(c.answer));
        EXPECT_EQ(h.goCount[0], c.goCount);
        EXPECT_EQ(r.end != EndReason::None, c.ended);
        EXPECT_EQ(goStopAnswer(answerValue(c.answer)), c.answer);
    }
}

}  // namespace
