#include <gtest/gtest.h>

#include "Position.h"
#include "rules/MatgoAI.h"

TEST(AI, BlundersFollowTheLevel) {
    struct Case {
        int level, pushCount;
        double low, high;  // expected blunder rate band over many draws
    } cases[] = {{950, 0, 0.0, 0.0}, {950, 1, 0.12, 0.22}, {19, 0, 0.45, 0.55},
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
