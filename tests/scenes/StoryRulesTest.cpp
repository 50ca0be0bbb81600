// The story screens' lookups on the records, over every count a record can hold: the audition stage,
// the versus title, the portrait, the speech lines, the day stamp.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "scenes/StoryRules.h"

using namespace StoryRules;

namespace {

constexpr StageState L = StageState::Locked, C = StageState::Current, X = StageState::Cleared;

TEST(StoryRules, AuditionStagesForEveryCount) {
    struct Case {
        int passedCnt;
        int stage;
        StageState states[4];
        bool justCleared;
    };
    const Case cases[] = {
        {0, 0, {C, L, L, L}, false},    // the first stage lit, no animation
        {7, 1, {X, C, L, L}, false},    // the first cleared, the second lit
        {10, 2, {X, X, C, L}, true},    // the second has just been won
        {20, 4, {X, X, X, X}, true},    // all four: the top star
        {40, 4, {X, X, X, X}, false},   // past the audition: no stage beyond the top star
        {375, 4, {X, X, X, X}, false},  // the end of the first pass
        {-3, 0, {C, L, L, L}, false},   // a damaged record
        {5, 1, {X, C, L, L}, true},
        {25, 4, {X, X, X, X}, false},  // never "just cleared" again, so the ceremony runs once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passedCnt);
        EXPECT_EQ(auditionStage(c.passedCnt), c.stage);
        for (int n = 0; n < 4; ++n) EXPECT_EQ(stageState(n, c.passedCnt), c.states[n]) << "stage " << n;
        EXPECT_EQ(stageJustCleared(c.passedCnt), c.justCleared);
        // The stage whose button plays the clear animation exists whenever one is played.
        if (c.justCleared) {
            EXPECT_GE(c.stage - 1, 0);
            EXPECT_LT(c.stage - 1, kStages);
        }
    }
}

TEST(StoryRules, VersusTitleStaysInItsTable) {
    struct Case {
        int gameMode, passedCnt, stage;
    };
    const Case cases[] = {{0, 0, 0},  {0, 7, 1},   {0, 10, 2}, {0, 15, 3}, {0, 20, 4},
                          {0, 40, 4}, {0, 375, 4}, {1, 3, 4},  {2, 0, 4},  {0, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passedCnt);
        EXPECT_EQ(vsStage(c.gameMode, c.passedCnt), c.stage);
    }
}

TEST(StoryRules, PortraitsWrapPastTheLastOpponent) {
    struct Case {
        int id, picture;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {374, 375}, {375, 1}, {376, 2}, {749, 375}, {750, 1}, {-1, 375}};
    for (const Case& c : cases) EXPECT_EQ(portraitNumber(c.id), c.picture) << c.id;
}

TEST(StoryRules, SpeechLinesOfEachTalkStep) {
    struct Case {
        int passedCnt;
        int opp[3];     // steps 0, 2, 4
        int player[2];  // steps 1, 3
    };
    const Case cases[] = {
        {0, {1, 2, 3}, {1, 2}},
        {2, {7, 8, 9}, {5, 6}},
        {374, {1123, 1124, 1125}, {749, 750}},  // the last pictures there are
        {375, {1, 2, 3}, {1, 2}},               // a count past them starts the pictures again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passedCnt);
        EXPECT_EQ(opponentLine(c.passedCnt, 0), c.opp[0]);
        EXPECT_EQ(opponentLine(c.passedCnt, 2), c.opp[1]);
        EXPECT_EQ(opponentLine(c.passedCnt, 4), c.opp[2]);
        EXPECT_EQ(playerLine(c.passedCnt, 1), c.player[0]);
        EXPECT_EQ(playerLine(c.passedCnt, 3), c.player[1]);
    }
    for (int draw : {0, 39, 40, -1, 12345}) {
        EXPECT_GE(topStarLine(draw), 1);
        EXPECT_LE(topStarLine(draw), kTopStarLines);
    }
}

TEST(StoryRules, WhereAStartLeads) {
    struct Case {
        int everMeet, gameMode, passedCnt;
        AfterStart next;
    };
    const Case cases[] = {{0, 0, 0, AfterStart::Prologue},  {0, 1, 20, AfterStart::Prologue},
                          {1, 1, 20, AfterStart::Audition}, {2, 1, 20, AfterStart::Audition},
                          {1, 0, 20, AfterStart::Versus},   {1, 1, 19, AfterStart::Versus},
                          {2, 0, 3, AfterStart::Versus}};
    for (const Case& c : cases)
        EXPECT_EQ(afterStart(c.everMeet, c.gameMode, c.passedCnt), c.next)
            << c.everMeet << " " << c.gameMode << " " << c.passedCnt;
}

TEST(StoryRules, NewDayComparedAtTheRecordsWidth) {
    const int64_t big = int64_t(std::numeric_limits<int32_t>::max()) + 20261223;
    struct Case {
        int32_t stored;
        int64_t host;
        bool newDay;
    };
    const Case cases[] = {
        {20261223, 20261223, false},
        {20261223, 20261224, true},
        {10000, 20261223, true},               // the record's default
        {recordDayStamp(big), big, false},     // a stamp past 32 bits, stored and met again
        {recordDayStamp(big), big + 1, true},  // and the next day after it
        {int32_t(big), big, true},             // a plain cast is not how the record keeps it
    };
    for (const Case& c : cases) EXPECT_EQ(isNewDay(c.stored, c.host), c.newDay) << c.stored << " " << c.host;
    EXPECT_EQ(recordDayStamp(20261223), 20261223);
}

}  // namespace
