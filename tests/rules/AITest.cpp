#include <gtest/gtest.h>

#include <vector>

#include "Position.h"
#include "rules/HeadlessRunner.h"
#include "rules/MatgoAI.h"

TEST(AI, BlundersFollowTheLevel) {
    struct Case {
        int level, pushCount;
        double low, high;  // expected blunder rate band over many draws
    } cases[] = {{950, 0, 0.0, 0.0},   {950, 1, 0.12, 0.22}, {19, 0, 0.45, 0.55},
                 {150, 0, 0.28, 0.38}, {850, 0, 0.06, 0.14}, {850, 2, 0.15, 0.25}};
    for (const auto& c : cases) {
        H2 h;
        Rand48 r(3);
        MatgoAI ai(h, r);
        ai.level = c.level;
        ai.pushCount = c.pushCount;
        int blunders = 0;
        for (int i = 0; i < 4000; ++i) blunders += ai.isMistake(0);
        const double rate = blunders / 4000.0;
        EXPECT_GE(rate, c.low) << "level " << c.level;
        EXPECT_LE(rate, c.high) << "level " << c.level;
    }
}

TEST(AI, WithoutACaptureABonusCardGoesFirst) {
    Position p;
    p.hand(1, {4, 20, 49, 36}).slot(0, {0});
    Rand48 r(1);
    MatgoAI ai(p.h, r);
    ai.level = 950;  // never blunders
    EXPECT_EQ(ai.decideThrowPae(1), 2);
}

TEST(AI, CapturesAThreeCardPileFirst) {
    Position p;
    p.hand(1, {2, 23, 40}).slot(0, {0}).slot(1, {20, 21, 22});
    p.h.checkWolEat[5] = 2;
    Rand48 r(1);
    MatgoAI ai(p.h, r);
    ai.level = 950;
    EXPECT_EQ(ai.decideThrowPae(1), 1);
}

TEST(AI, TakesTheBetterOfTwoBoardCards) {
    Position p;
    p.slot(0, {40, 42});  // month 11: the kwang and a single pi
    Rand48 r(1);
    MatgoAI ai(p.h, r);
    ai.level = 950;
    EXPECT_EQ(ai.decideSamePae(0, 1), 1);  // the pi stays, the kwang is taken
}

TEST(AI, GoesRarelyWhenTheOpponentIsClose) {
    Position p;
    p.h.score[0][0] = 5;  // the human at five points, no go
    Rand48 r(11);
    MatgoAI ai(p.h, r);
    int goes = 0;
    for (int i = 0; i < 4000; ++i) goes += ai.decideGoStop(1);
    EXPECT_NEAR(goes / 4000.0, 0.10, 0.03);
    p.h.score[0][0] = 0;
    goes = 0;
    for (int i = 0; i < 4000; ++i) goes += ai.decideGoStop(1);
    EXPECT_NEAR(goes / 4000.0, 0.80, 0.03);
}

namespace {

// The card choice the long way: the bonus-card shortcut, then every rule of the list in order, each
// over the whole hand, the first that picks a card deciding.
int choiceRuleByRule(MatgoAI& ai, H2& h, int a) {
    h.findEatPae(a);
    const int n = 10 - h.throwCnt;
    int bonus = 0, capturing = 0, firstBonus = -1;
    for (int i = 0; i < n; ++i) {
        const int code = h.checkPossibleEat[0][i];
        if (code == 1 && bonus++ == 0) firstBonus = i;
        if (code == 0 || code == 2 || code == 3) ++capturing;
    }
    const int singles = h.eatCounts[1 - a][3];
    const bool bigPi = h.eatCounts[1 - a][4] > 0 || h.eatCounts[1 - a][5] > 0;
    if (bigPi && bonus >= 1 && bonus <= 3 && singles == bonus - 1) return firstBonus;
    for (int rule = 0; rule <= (capturing ? 9 : 8); ++rule) {
        const int pos =
            capturing ? ai.decideInEatPossiblePaes(a, rule) : ai.decideInEatImpossiblePaes(a, rule);
        if (pos != cards::NONE) return pos;
    }
    return 0;
}

// Every position where a player is about to choose a card, in seeded matches between two levels.
struct ChoicePositions : FlowObserver {
    std::vector<H2> seen;
    void onReport(const MatchFlow& flow, const FlowReport& r, int) override {
        if (r.next == FlowStep::StartTurn && r.step != FlowStep::StartTurn) seen.push_back(flow.h);
    }
};

}  // namespace

TEST(AI, TheOneWalkChoiceIsTheRuleByRuleChoice) {
    ChoicePositions positions;
    HeadlessRunner::Options options;
    options.observer = &positions;
    HeadlessRunner runner(5, options);
    for (int i = 0; i < 150; ++i) runner.playMatch();
    ASSERT_GT(positions.seen.size(), 2000u);
    int differing = 0, capturingNone = 0;
    for (const H2& position : positions.seen) {
        for (int a = 0; a < 2; ++a) {
            H2 h = position;
            Rand48 r(1);
            MatgoAI ai(h, r);
            const int expected = choiceRuleByRule(ai, h, a);
            int codes[2][10];
            position.moveCodes(a, codes);
            bool captures = false;
            for (int i = 0; i < 10 - position.throwCnt; ++i)
                captures |= codes[0][i] == 0 || codes[0][i] == 2 || codes[0][i] == 3;
            capturingNone += !captures;
            differing += MatgoAI::chooseCard(position, a, codes) != expected;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(capturingNone, 200);  // the throw-away rules were exercised too
}
