#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Position.h"
#include "rules/MatgoPlay.h"

namespace {

struct Table {
    H2 h;
    Rand48 rand;
    MatgoPlay play{h, rand};
    explicit Table(long seed) : rand(seed) {}
};

}  // namespace

TEST(Deal, ShuffleIsThePlainRejectionDrawOfEveryCard) {
    // A few hundred seeds, so that the long wait for the last card ends on every one of the 51 cards
    // and after draws of every value near it.
    std::vector<long> seeds = {1L, 99L, 20261223L, -7L, 2147483647L};
    for (long seed = 1000; seed < 1400; ++seed) seeds.push_back(seed);
    for (long seed : seeds) {
        Table t(seed);
        t.play.init();
        t.play.shuffleH2();
        // The same draws, checked the slow way: scan the positions already filled.
        Rand48 ref(seed);
        std::vector<int> expected;
        while (expected.size() < 51) {
            int c = static_cast<int>(ref.lrand48() % 51);
            if (std::find(expected.begin(), expected.end(), c) == expected.end()) expected.push_back(c);
        }
        EXPECT_EQ(std::vector<int>(t.h.mixPaes, t.h.mixPaes + 51), expected);
        // And the generator is left after the last draw the shuffle used: the computer's draws follow.
        EXPECT_EQ(t.rand.state(), ref.state()) << "seed " << seed;
    }
}

TEST(Deal, MissionsComeFromTheFirstFiveDraws) {
    Table t(4242);
    t.play.init();
    t.play.setMission();
    Rand48 ref(4242);
    int m = static_cast<int>(ref.lrand48() % 12);
    int mul0 = 2 + static_cast<int>(ref.lrand48() % 2);
    int set = static_cast<int>(ref.lrand48() % 5);
    int mul1 = 2 + static_cast<int>(ref.lrand48() % 2);
    int sel = static_cast<int>(ref.lrand48() % 2);
    static const int kSets[5][3] = {{4, 12, 29}, {21, 33, 37}, {1, 5, 9}, {13, 17, 25}, {32, 41, 47}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.h.mainMission[i][0], 4 * m + i);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.h.subMission[i][0], kSets[set][i]);
    EXPECT_EQ(t.h.missionDoubles[0], mul0);
    EXPECT_EQ(t.h.missionDoubles[1], mul1);
    EXPECT_EQ(t.h.selMission, sel);
    EXPECT_EQ(t.rand.state(), ref.state());
}

TEST(Deal, SecondPlayerGetsTheFirstFiveCards) {
    for (int first : {0, 1}) {
        Table t(7);
        t.play.init();
        t.play.shuffleH2();
        t.h.winner = first;
        for (int step = 0; step <= 6; ++step) t.play.distributeH2(step);
        const int second = 1 - first;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(t.h.playerPaes[second][i], t.h.mixPaes[27 + i]);
            EXPECT_EQ(t.h.playerPaes[second][5 + i], t.h.mixPaes[41 + i]);
            EXPECT_EQ(t.h.playerPaes[first][i], t.h.mixPaes[32 + i]);
        }
        for (int i = 0; i < 23; ++i) EXPECT_EQ(t.h.giriPaes[i], t.h.mixPaes[i]);
    }
}

TEST(Deal, GatheringStacksMonthsAndTakesAFullMonth) {
    Position p;
    // Board: all four of month 1 spread out, three of month 2, one of month 3.
    p.slot(0, {0}).slot(1, {4}).slot(2, {1}).slot(3, {3}).slot(4, {5}).slot(5, {2}).slot(6, {6}).slot(7, {9});
    p.h.winner = 1;
    Rand48 r(1);
    MatgoPlay play(p.h, r);
    int captured[8];
    const int n = play.gatherBoard(captured);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(p.h.eatCounts[1][0], 1);  // the first player took the kwang of month 1
    EXPECT_EQ(p.h.boardPaes[0][0], 99);
    EXPECT_EQ(p.h.boardSlotCount(1), 3);  // 4, 5, 6 of month 2
    EXPECT_EQ(p.h.checkWolEat[1], 2);
    EXPECT_EQ(p.h.boardSlotCount(7), 1);  // 9 of month 3 alone
}

TEST(Deal, FourOfAKindIsRecordedOncePerMonth) {
    Position p;
    p.hand(0, {0, 1, 2, 3, 4, 5, 6, 7, 20, 30});  // months 1 and 2 complete
    Rand48 r(1);
    MatgoPlay play(p.h, r);
    EXPECT_TRUE(play.checkPresidentH2(0));
    EXPECT_EQ(p.h.checkPresident[0][0], 1);
    EXPECT_EQ(p.h.checkPresident[0][1], 2);
    EXPECT_FALSE(play.checkPresidentH2(0));
}
