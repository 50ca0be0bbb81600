#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Position.h"
#include "rules/PopCount.h"

TEST(CardTable, MonthsKindsAndSpecialCards) {
    H2 h;
    struct Case {
        int card, month, kind;
    } cases[] = {{0, 1, PAE_KWANG},     {1, 1, PAE_O},       {4, 2, PAE_YOL},       {32, 9, PAE_YOL},
                 {41, 11, PAE_SSANGPI}, {44, 12, PAE_KWANG}, {47, 12, PAE_SSANGPI}, {48, 13, PAE_SSANGPI},
                 {50, 13, PAE_SAMPI},   {51, 14, PAE_DUMMY}, {52, 13, PAE_SAMPI}};
    for (const Case& c : cases) {
        EXPECT_EQ(h.month(c.card), c.month) << c.card;
        EXPECT_EQ(h.kind(c.card), c.kind) << c.card;
    }
    // Every month has four cards, months 1..12 cover cards 0..47 in order.
    for (int card = 0; card < 48; ++card) EXPECT_EQ(h.month(card), card / 4 + 1);
}

TEST(CardTable, SortPaesPutsEmptiesLast) {
    int hand[5] = {99, 12, 3, 99, 40};
    H2::sortPaes(hand, 5);
    EXPECT_EQ(std::vector<int>(hand, hand + 5), (std::vector<int>{3, 12, 40, 99, 99}));
}

TEST(CardTable, SortPaesSortsEveryTenCardHand) {
    // A sorting network that sorts every hand of zeros and ones sorts every hand: so each of the
    // 1024 patterns, with cards for zeros and empty entries for ones, comes out in order; then hands
    // of distinct cards in every rotation.
    for (int pattern = 0; pattern < 1024; ++pattern) {
        int hand[10];
        for (int i = 0; i < 10; ++i) hand[i] = (pattern >> i) & 1 ? cards::NONE : 7 + (i * 13) % 40;
        std::vector<int> expected(hand, hand + 10);
        std::sort(expected.begin(), expected.end());
        H2::sortPaes(hand, 10);
        ASSERT_EQ(std::vector<int>(hand, hand + 10), expected) << "pattern " << pattern;
    }
    for (int shift = 0; shift < 10; ++shift) {
        int hand[10];
        for (int i = 0; i < 10; ++i) hand[i] = 50 - 5 * ((i + shift) % 10);
        H2::sortPaes(hand, 10);
        EXPECT_TRUE(std::is_sorted(hand, hand + 10)) << "shift " << shift;
    }
}

TEST(CardTable, SortHandAfterPlayGivesTheSortedHand) {
    // The quick path (an ordered hand with the played place emptied) and every way out of it: a hand
    // in dealt order, the blank cards of a bomb, a replacement card at the played place, a place out
    // of range. Each must come out exactly as the full sort leaves it.
    struct Case {
        int hand[10];
        int playedPos;
    } cases[] = {
        {{3, 7, 12, 19, 22, 30, 33, 41, 45, 48}, 0},  {{3, 7, 12, 19, 99, 30, 33, 41, 45, 48}, 4},
        {{3, 7, 12, 19, 22, 30, 33, 41, 45, 99}, 9},  {{3, 7, 99, 99, 99, 99, 99, 99, 99, 99}, 1},
        {{40, 2, 17, 99, 8, 33, 1, 26, 47, 11}, 3},   {{5, 51, 14, 99, 51, 20, 28, 99, 99, 99}, 3},
        {{5, 9, 14, 44, 22, 30, 99, 99, 99, 99}, 3},  {{5, 9, 99, 14, 22, 30, 99, 99, 99, 99}, -1},
        {{5, 9, 99, 14, 22, 30, 99, 99, 99, 99}, 99}, {{99, 99, 99, 99, 99, 99, 99, 99, 99, 99}, 5},
    };
    for (const Case& c : cases) {
        int expected[10], hand[10];
        std::copy(c.hand, c.hand + 10, expected);
        std::copy(c.hand, c.hand + 10, hand);
        H2::sortPaes(expected, 10);
        H2::sortHandAfterPlay(hand, c.playedPos);
        EXPECT_EQ(std::vector<int>(hand, hand + 10), std::vector<int>(expected, expected + 10))
            << "played " << c.playedPos << ", first " << c.hand[0];
    }
    // Every place of an ordered hand played, at every hand size.
    for (int size = 1; size <= 10; ++size)
        for (int pos = 0; pos < size; ++pos) {
            int hand[10];
            for (int i = 0; i < 10; ++i) hand[i] = i < size ? 4 * i + 1 : cards::NONE;
            hand[pos] = cards::NONE;
            int expected[10];
            std::copy(hand, hand + 10, expected);
            H2::sortPaes(expected, 10);
            H2::sortHandAfterPlay(hand, pos);
            ASSERT_EQ(std::vector<int>(hand, hand + 10), std::vector<int>(expected, expected + 10))
                << "size " << size << " played " << pos;
        }
}

TEST(CardTable, SortBoardMovesSpareSlotsDown) {
    Position p;
    p.slot(9, {5, 6});
    p.h.sortBoardPaes();
    EXPECT_EQ(p.h.boardPaes[0][0], 5);
    EXPECT_EQ(p.h.boardPaes[0][1], 6);
    EXPECT_EQ(p.h.boardPaes[9][0], 99);
}

TEST(CardTable, Card32CountsAsDoublePiOnceTurned) {
    Position p;
    p.captured(0, {2, 3, 32});  // two pi and the month-9 animal
    EXPECT_EQ(p.h.getPiEatCount(0), 2);
    p.h.move9PFromYol2Pi(0);
    EXPECT_EQ(p.h.getPiEatCount(0), 4);
    EXPECT_EQ(p.h.eatCounts[0][1], 0);
    EXPECT_EQ(p.h.kind(32), PAE_SSANGPI);
}

TEST(CardTable, BitCountsOnEveryPath) {
    // The portable count and the one the build uses, against counting bit by bit.
    const uint32_t cases[] = {0u,          1u,          0x3FFu,      0x200u,     0x155u,
                              0x80000000u, 0xFFFFFFFFu, 0x12345678u, 0xF0F0F0F0u};
    for (uint32_t x : cases) {
        int naive = 0;
        for (int b = 0; b < 32; ++b) naive += (x >> b) & 1;
        EXPECT_EQ(popCountPortable(x), naive) << std::hex << x;
        EXPECT_EQ(popCount(x), naive) << std::hex << x;
    }
    for (uint32_t x = 0; x < 1024; ++x) ASSERT_EQ(popCountPortable(x), __builtin_popcount(x)) << x;
}
