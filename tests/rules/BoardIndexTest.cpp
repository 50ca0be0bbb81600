// The board index (slots by the month of their bottom card) answers every "where does this card
// land?" of the rules; it must agree with the slots after every change a match makes, and a position
// laid by hand without re-indexing must be reported rather than played wrongly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Position.h"
#include "rules/HeadlessRunner.h"
#include "rules/RulesAssert.h"

namespace {

// Checks the index after every report of every match it watches.
struct IndexWatch : FlowObserver {
    int reports = 0;
    int disagreements = 0;
    std::string firstStep;
    void onReport(const MatchFlow& flow, const FlowReport& r, int) override {
        ++reports;
        if (!flow.h.boardIndexAgrees() && disagreements++ == 0) firstStep = flowStepName(r.step);
    }
};

}  // namespace

TEST(BoardIndex, AgreesWithTheSlotsAfterEveryStepOfManyMatches) {
    // Seeded matches meet gathering at the deal, bonus cards refilled from the pile, captures that
    // leave one card behind, spare slots moved down and sweeps.
    for (long seed : {1L, 2L, 77L}) {
        IndexWatch watch;
        HeadlessRunner::Options options;
        options.observer = &watch;
        HeadlessRunner runner(seed, options);
        for (int i = 0; i < 150; ++i) runner.playMatch();
        EXPECT_GT(watch.reports, 150 * 100);
        EXPECT_EQ(watch.disagreements, 0) << "seed " << seed << ", first after step " << watch.firstStep;
    }
}

TEST(BoardIndex, AnswersWhereACardLands) {
    struct Case {
        std::vector<std::pair<int, std::vector<int>>> slots;  // slot, its cards from the bottom
        int month;
        int firstOfMonth;  // 99 none
        int firstEmpty;    // 99 none
    } cases[] = {
        {{}, 1, 99, 0},
        {{{0, {0, 1}}, {2, {8}}}, 3, 2, 1},
        {{{0, {4}}, {1, {5}}, {5, {12}}}, 4, 5, 2},
        {{{9, {20, 21, 22}}}, 6, 9, 0},
        {{{0, {0}},
          {1, {4}},
          {2, {8}},
          {3, {12}},
          {4, {16}},
          {5, {20}},
          {6, {24}},
          {7, {28}},
          {8, {32}},
          {9, {36}},
          {10, {40}},
          {11, {44}}},
         12,
         11,
         99},
    };
    for (const Case& c : cases) {
        Position p;
        for (const auto& [slot, cardsOfSlot] : c.slots) {
            int k = 0;
            for (int card : cardsOfSlot) p.h.boardPaes[slot][k++] = card;
        }
        p.h.indexBoard();
        const H2::SlotBits bits = p.h.slotBits(c.month);
        EXPECT_EQ(H2::lowestSlot(bits.ofMonth), c.firstOfMonth) << "month " << c.month;
        EXPECT_EQ(H2::lowestSlot(bits.empty), c.firstEmpty) << "month " << c.month;
        EXPECT_EQ(p.h.checkSSul(), c.slots.empty());
    }
}

TEST(BoardIndex, FollowsBottomCardsLaidAndTaken) {
    Position p;
    p.slot(4, {48});  // a bonus card at the bottom of slot 4
    EXPECT_EQ(p.h.findJokerOnBoard(), 4);
    p.h.setBottom(4, 17);  // replaced by a month-5 card
    EXPECT_EQ(p.h.findJokerOnBoard(), 99);
    EXPECT_EQ(p.h.slotOfMonth(5), 4);
    p.h.setBottom(4, 99);
    EXPECT_EQ(p.h.slotOfMonth(5), 99);
    EXPECT_TRUE(p.h.checkSSul());
    EXPECT_TRUE(p.h.boardIndexAgrees());
    // The four spare slots move down into the first empty ones of the first eight.
    p.slot(10, {33, 34});
    p.slot(0, {1});
    p.h.sortBoardPaes();
    EXPECT_EQ(p.h.boardPaes[1][0], 33);
    EXPECT_EQ(p.h.boardPaes[1][1], 34);
    EXPECT_EQ(p.h.boardPaes[10][0], 99);
    EXPECT_EQ(p.h.slotOfMonth(9), 1);
    EXPECT_TRUE(p.h.boardIndexAgrees());
}

#ifndef NDEBUG
namespace {
std::vector<std::string> gReported;
bool recordAndGoOn(const RulesAssertFailure& f) {
    gReported.push_back(f.message);
    return false;
}
}  // namespace
#endif

TEST(BoardIndex, CardsLaidByHandWithoutReindexingAreReported) {
#ifdef NDEBUG
    GTEST_SKIP() << "the index is compared with the slots in builds with checks";
#else
    gReported.clear();
    ScopedRulesAssertHandler catcher(recordAndGoOn);
    H2 h;
    h.boardPaes[3][0] = 8;  // laid by hand, not indexed
    (void)h.slotBits(3);
    ASSERT_EQ(gReported.size(), 1u);
    EXPECT_NE(gReported[0].find("indexBoard"), std::string::npos) << gReported[0];
    h.indexBoard();
    EXPECT_EQ(H2::lowestSlot(h.slotBits(3).ofMonth), 3);
    EXPECT_EQ(gReported.size(), 1u);
#endif
}
