/*
 * Checks how captured cards become points, how the factors multiply them and what a finished match
 * pays. Captures go in through Position, then calcScore sets the points and the bak factors, and
 * calcDouble multiplies the factors into one 64-bit number that stops at INT64_MAX. The later
 * tests cover the missions, which feed the same product, and the states of the announcements.
 */
#include <gtest/gtest.h>

#include "Position.h"
#include "rules/MatchFlow.h"

namespace {

// Player 0 holds the first list and is the one scored; player 1's cards matter for the bak
// factors.
struct ScoreCase {
    const char* name;
    std::initializer_list<int> mine;
    std::initializer_list<int> theirs;
    int points;
    // These are multipliers, so 1 means the factor does not apply and 2 that it doubles.
    int meongbak, gwangbak, pibak;
};

}  // namespace

// The lists keep other sets out: the five yol hold two of the three birds 4, 12 and 29, and the
// five ribbons two of 1, 5 and 9, so the count alone scores. Five kwang make 15 points against a
// single pi and still give no pibak; the scorer has no pi himself there.
TEST(Score, PointsAndFactorsOfCapturedCards) {
    // Pi cards for padding: 2,3,6,7,10,11,14,15,18,19 are singles (value 10 for all ten).
    const ScoreCase cases[] = {
        {"three kwang with the rain kwang", {0, 8, 44}, {}, 2, 1, 1, 1},
        {"three kwang without it", {0, 8, 28}, {}, 3, 1, 1, 1},
        {"four kwang with the rain kwang", {0, 8, 28, 44}, {}, 4, 1, 1, 1},
        {"five kwang", {0, 8, 28, 40, 44}, {0 + 2}, 15, 1, 2, 1},
        {"nine pi value", {2, 3, 6, 7, 10, 11, 14, 15, 18}, {}, 0, 1, 1, 1},
        {"ten pi value", {2, 3, 6, 7, 10, 11, 14, 15, 18, 19}, {}, 1, 1, 1, 1},
        {"five yol", {4, 12, 16, 20, 24}, {}, 1, 1, 1, 1},
        {"seven yol: three points and meongbak", {16, 20, 24, 32, 36, 45, 29}, {}, 3, 2, 1, 1},
        {"godori", {4, 12, 29}, {}, 5, 1, 1, 1},
        {"hongdan", {1, 5, 9}, {}, 3, 1, 1, 1},
        {"five ribbons", {1, 5, 13, 21, 46}, {}, 1, 1, 1, 1},
    };
    for (const ScoreCase& c : cases) {
        Position p;
        p.captured(0, c.mine).captured(1, c.theirs);
        p.h.calcScore(0);
        EXPECT_EQ(p.h.score[0][0], c.points) << c.name;
        EXPECT_EQ(p.h.checkDoubles[0][H2D_MEONGBAK], c.meongbak) << c.name;
        EXPECT_EQ(p.h.checkDoubles[0][H2D_GWANGBAK], c.gwangbak) << c.name;
        EXPECT_EQ(p.h.checkDoubles[0][H2D_PIBAK], c.pibak) << c.name;
    }
}

TEST(Score, PibakNeedsSevenPointsAndAnOpponentWithOneToSevenPi) {
    // 12 pi value (ten singles and a double) plus godori: 3 + 5 = 8 points.
    struct Case {
        std::initializer_list<int> oppPi;
        // The three rows stand at the limits: no pi at all is spared, 7 pi doubles, and 8 pi is
        // spared again.
        int pibak;
    } cases[] = {{{}, 1}, {{22, 23, 26, 27, 30, 31, 34}, 2}, {{22, 23, 26, 27, 30, 31, 34, 35}, 1}};
    for (const auto& c : cases) {
        Position p;
        p.captured(0, {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 41, 4, 12, 29}).captured(1, c.oppPi);
        p.h.calcScore(0);
        EXPECT_EQ(p.h.score[0][0], 8);
        EXPECT_EQ(p.h.checkDoubles[0][H2D_PIBAK], c.pibak) << "opponent pi " << p.h.getPiEatCount(1);
    }
}

// Shakes and pushes are exponents, go counts from the third on, and a drawn match is stored as the
// factor itself. So five go give 2^(5-2) = 8, and pushes of 1 and 2 add up to 2^3 = 8.
TEST(Doubles, FactorsMultiply) {
    struct Case {
        const char* name;
        int shakes, go, push0, push1, drawn, goFirstOther;
        int64_t doubles;
    } cases[] = {
        {"nothing", 0, 0, 0, 0, 0, 0, 1},
        {"one and two go do not multiply", 0, 2, 0, 0, 0, 0, 1},
        {"three go double", 0, 3, 0, 0, 0, 0, 2},
        {"five go: x8", 0, 5, 0, 0, 0, 0, 8},
        {"two shakes", 2, 0, 0, 0, 0, 0, 4},
        {"pushes of both players", 0, 0, 1, 2, 0, 0, 8},
        {"after a drawn match", 0, 0, 0, 0, 2, 0, 2},
        {"gobak", 0, 0, 0, 0, 0, 1, 2},
    };
    for (const auto& c : cases) {
        Position p;
        p.h.checkDoubles[0][H2D_SHAKES] = c.shakes;
        p.h.goCount[0] = c.go;
        p.h.checkDoubles[0][H2D_PUSHES] = c.push0;
        p.h.checkDoubles[1][H2D_PUSHES] = c.push1;
        p.h.checkDoubles[0][H2D_DRAWN_MATCH] = c.drawn;
        p.h.checkDoubles[1][H2D_GO_FIRST] = c.goFirstOther;
        EXPECT_EQ(p.h.calcDouble(0), c.doubles) << c.name;
    }
}

// Shakes give 2^31, thirty go 2^28 and ten pushes 2^10. That is 2^69 before the two missions of 99
// come in, well past the 63 bits an int64 has for its value.
TEST(Doubles, HugeProductsSaturateInsteadOfWrapping) {
    Position p;
    p.h.checkDoubles[0][H2D_SHAKES] = 31;  // 2^31 from shakes and bombs
    p.h.checkDoubles[0][H2D_MONTH_MISSION] = p.h.checkDoubles[0][H2D_SET_MISSION] = 2;
    p.h.missionDoubles[0] = p.h.missionDoubles[1] = 99;
    p.h.goCount[0] = 30;
    p.h.checkDoubles[0][H2D_PUSHES] = p.h.checkDoubles[1][H2D_PUSHES] = 5;
    const int64_t d = p.h.calcDouble(0);
    EXPECT_GT(d, int64_t{1} << 40);
    EXPECT_EQ(d, INT64_MAX);
    p.h.checkDoubles[0][H2D_SHAKES] = 32;  // more doublings never make the product smaller
    EXPECT_EQ(p.h.calcDouble(0), INT64_MAX);
}

// Each power-of-two factor alone, from the widths where a plain shift breaks: 2^n while it fits,
// the largest int64 after that, never 0 and never negative.
TEST(Doubles, PowersOfTwoSaturateAtEveryWidth) {
    constexpr int64_t kMax = INT64_MAX;
    // The exponents add up across the columns: 40 shakes, 12 go and 12 pushes make 40 + 10 + 12 =
    // 62, the last power that fits, and one more shake reaches 63 and saturates.
    struct Case {
        int shakes, go, push0, push1;
        int64_t doubles;
    } cases[] = {
        {31, 0, 0, 0, int64_t{1} << 31},
        {32, 0, 0, 0, int64_t{1} << 32},
        {33, 0, 0, 0, int64_t{1} << 33},
        {62, 0, 0, 0, int64_t{1} << 62},
        {63, 0, 0, 0, kMax},
        {64, 0, 0, 0, kMax},
        {200, 0, 0, 0, kMax},
        {0, 34, 0, 0, int64_t{1} << 32},
        {0, 66, 0, 0, kMax},
        {0, 0, 16, 16, int64_t{1} << 32},
        {0, 0, 40, 0, int64_t{1} << 40},
        {0, 0, 32, 31, kMax},
        {20, 0, 6, 6, int64_t{1} << 32},
        {40, 12, 6, 6, int64_t{1} << 62},
        {41, 12, 6, 6, kMax},
    };
    for (const auto& c : cases) {
        Position p;
        p.h.checkDoubles[0][H2D_SHAKES] = c.shakes;
        p.h.goCount[0] = c.go;
        p.h.checkDoubles[0][H2D_PUSHES] = c.push0;
        p.h.checkDoubles[1][H2D_PUSHES] = c.push1;
        EXPECT_EQ(p.h.calcDouble(0), c.doubles)
            << "shakes " << c.shakes << " go " << c.go << " pushes " << c.push0 << "+" << c.push1;
        // The product is also kept in the player's doubles entry, which must agree with the
        // returned value.
        EXPECT_EQ(p.h.doubles[0], c.doubles);
    }
}

TEST(Doubles, ManyDoublingsStillPayTheWinner) {
    // A won match of 7 points with 32 shakes and bombs: 7 x 2^32, not nothing.
    MatchFlow flow(1);
    H2& h = flow.h;
    // Filling both missions with 99 leaves no mission card to complete, so the shakes alone
    // multiply the points.
    initArray(h.mainMission, 99);
    initArray(h.subMission, 99);
    for (int c : {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31})
        h.eatOne(0, c);  // 16 pi: 7 points
    h.checkDoubles[0][H2D_SHAKES] = 32;
    h.winner = h.now = 0;
    // Jumping straight to the result step pays the match without playing it, which is why the
    // winner and the captures are set by hand above.
    flow.setNextStep(FlowStep::Result);
    flow.step();
    EXPECT_EQ(h.score[0][0], 7);
    EXPECT_EQ(h.totalScore, 7 * (int64_t{1} << 32));
    // The factor is already at its limit here, so multiplying it by the 7 points must saturate a
    // second time instead of wrapping.
    h.checkDoubles[0][H2D_SHAKES] = 70;
    flow.setNextStep(FlowStep::Result);
    flow.step();
    EXPECT_EQ(h.totalScore, INT64_MAX);
}

TEST(Missions, OnlyTheMissionInForceCounts) {
    Position p;
    for (int i = 0; i < 4; ++i) p.h.mainMission[i][0] = 40 + i;  // month 11
    const int set[3] = {1, 5, 9};
    for (int i = 0; i < 3; ++i) p.h.subMission[i][0] = set[i];
    // The two multipliers differ, so the final product of 2 shows that the month mission's 3
    // stayed out although player 0 holds all of month 11.
    p.h.missionDoubles[0] = 3;
    p.h.missionDoubles[1] = 2;
    p.h.selMission = 1;  // the set mission is in force
    p.captured(0, {40, 41, 42, 43});
    EXPECT_FALSE(p.h.checkMissionOK(0));
    p.captured(0, {1, 5});
    // The set is now split, 1 and 5 against 9, so neither player has completed it.
    p.captured(1, {9});
    EXPECT_FALSE(p.h.checkMissionOK(0));
    EXPECT_TRUE(p.h.checkMissionOK(1) == false);
    // Steal the red ribbon back: now the set is complete.
    p.h.takeO(0, 1);
    EXPECT_TRUE(p.h.checkMissionOK(0));
    EXPECT_EQ(p.h.checkDoubles[0][H2D_SET_MISSION], 2);
    EXPECT_EQ(p.h.checkDoubles[1][H2D_SET_MISSION], 1);
    EXPECT_EQ(p.h.calcDouble(0), 2);
}

TEST(Missions, ForcedMissionAfterAVideo) {
    Position p;
    p.h.selMission = 0;
    p.h.missionDoubles[0] = 2;
    // The video's 57 replaces the mission's own 2. The 2 in checkDoubles only marks the mission as
    // won, so the product is 57 and not 114.
    p.h.forceMissionOK(57);
    EXPECT_EQ(p.h.checkDoubles[0][H2D_MONTH_MISSION], 2);
    EXPECT_EQ(p.h.missionDoubles[0], 57);
    EXPECT_EQ(p.h.missionOK[0], 99);
    EXPECT_EQ(p.h.calcDouble(0), 57);
}

// The states run 1 for a warning due, 2 for a warning shown and 3 for a completion due. A second
// check with the same two birds must leave 2 alone, or the warning would come again. The three
// kwang arrive between two checks and go straight to 3.
TEST(Announcements, WarningsAndCompletionsAreDueOnce) {
    Position p;
    p.captured(0, {4, 12});
    p.h.checkJokBo(0);
    EXPECT_EQ(p.h.checkJokboEvent[0], 1);
    p.h.checkJokboEvent[0] = 2;  // shown
    p.h.checkJokBo(0);
    EXPECT_EQ(p.h.checkJokboEvent[0], 2);
    p.captured(0, {29, 0, 8, 28});
    p.h.checkJokBo(0);
    EXPECT_EQ(p.h.checkJokboEvent[0], 3);
    EXPECT_EQ(p.h.checkJokboEvent[4], 3);  // three kwang
}
