// Where cards lie: stacks, hand slots, pile spacing, the pile areas and the capture-pile tip.

#include <gtest/gtest.h>

#include "game/BoardLayout.h"
#include "game/EatTipView.h"
#include "rules/Cards.h"
#include "rules/H2.h"

namespace BL = BoardLayout;

TEST(BoardLayout, StacksGrowAwayFromTheCentreAndLeanInTurn) {
    // Slot 0 is in the upper row (y -199): its stack grows upwards; slot 2 (y -68) downwards.
    EXPECT_FLOAT_EQ(BL::stackPlace(0, 2).pos.y, BL::stackPlace(0, 0).pos.y + 16);
    EXPECT_FLOAT_EQ(BL::stackPlace(2, 2).pos.y, BL::stackPlace(2, 0).pos.y - 16);
    EXPECT_FLOAT_EQ(BL::stackPlace(1, 0).rotation, 0);
    EXPECT_FLOAT_EQ(BL::stackPlace(1, 1).rotation, 5);
    EXPECT_FLOAT_EQ(BL::stackPlace(1, 2).rotation, -5);
    EXPECT_EQ(BL::stackPlace(1, 4).z, 7);
    EXPECT_EQ(BL::slotOrigin(8), engine::Vec2(240, 632));
}

TEST(BoardLayout, FirstFreeStackPlaceOrNoneOnAFullSlot) {
    struct Row {
        int cards;  // cards lying on slot 4 from place 0 up
        int free;
    };
    const Row rows[] = {{0, 0}, {1, 1}, {3, 3}, {6, 6}, {7, -1}};
    for (const Row& r : rows) {
        H2 h;
        for (auto& slot : h.boardPaes)
            for (int& c : slot) c = 99;
        for (int k = 0; k < r.cards; ++k) h.boardPaes[4][k] = 12 + k;
        EXPECT_EQ(BL::findBoardPos(h, 4), r.free) << r.cards << " cards";
        EXPECT_EQ(BL::findBoardPos(h, 5), 0) << "the next slot stays empty";
    }
    H2 h;
    EXPECT_EQ(BL::findBoardPos(h, 12), -1) << "no such slot";
}

TEST(BoardLayout, HandSlotsAndTheirRestingPlaces) {
    const OORect r = BL::handRect(7);
    EXPECT_FLOAT_EQ(r.x, 130);
    EXPECT_FLOAT_EQ(r.y, 50);
    EXPECT_EQ(BL::handRestPos(3), engine::Vec2(227.5f, 150));
    // A resting card, lowered by 20, is inside its own slot; a card still above it is not.
    EXPECT_TRUE(BL::handRect(3).contains(227.5f, 150 - 20));
    EXPECT_FALSE(BL::handRect(3).contains(227.5f, 300 - 20));
}

TEST(BoardLayout, PileSpacingSqueezesLongPiles) {
    struct Row {
        EatPot pot;
        int n;
        float space;
    };
    const Row rows[] = {{EAT_KWANG, 3, 18},     {EAT_KWANG, 4, 12},       {EAT_KWANG, 5, 10},
                        {EAT_YOL, 4, 13},       {EAT_TTI, 7, 62.0f / 6},  {EAT_PI, 6, 18},
                        {EAT_PI, 7, 91.0f / 6}, {EAT_PI, 20, 91.0f / 19}, {EAT_NONE, 3, 0}};
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(BL::calcEatPaeSpace(r.pot, r.n), r.space) << r.pot << " " << r.n;
    // However many pi, the pile keeps within 91 points.
    EXPECT_NEAR(BL::eatPaeX(EAT_PI, 19, 20) - BL::eatPaeX(EAT_PI, 0, 20), 91, 1e-3);
    EXPECT_EQ(BL::eatPotOfKind(PAE_SSANGPI), EAT_PI);
    EXPECT_EQ(BL::eatPotOfKind(PAE_DUMMY), EAT_NONE);
}

TEST(BoardLayout, PileAreaCoversFirstToLastCard) {
    EXPECT_TRUE(BL::eatArea(0, {}, {}).empty());
    const OORect a = BL::eatArea(3, {100, 247}, {136, 247});
    EXPECT_FLOAT_EQ(a.x, 79);
    EXPECT_FLOAT_EQ(a.y, 280);
    EXPECT_FLOAT_EQ(a.width, 78);
    EXPECT_FLOAT_EQ(a.height, 67);
}

TEST(EatTipLayout, RowsColumnsAndTheScreenEdges) {
    struct Row {
        int n;
        int columns, rows;
        float bubbleW;
    };
    const Row rows[] = {{1, 1, 1, 58}, {10, 10, 1, 436}, {11, 10, 2, 436}, {21, 10, 3, 436}};
    for (const Row& r : rows) {
        const auto l = EatTipView::layout(0, r.n, {354, 247}, {420, 247}, 20);
        EXPECT_EQ(l.columns, r.columns) << r.n;
        EXPECT_EQ(l.rows, r.rows) << r.n;
        EXPECT_FLOAT_EQ(l.bubbleW, r.bubbleW) << r.n;
        EXPECT_FLOAT_EQ(l.bubbleH, static_cast<float>(r.rows) * 67 + 16) << r.n;
        // The bubble stays on the 480-point screen.
        EXPECT_GE(l.bubble.x - l.bubbleW / 2, 0) << r.n;
        EXPECT_LE(l.bubble.x + l.bubbleW / 2, 480) << r.n;
    }
    // The human's bubble sits above the tail and fills from its bottom; the computer's hangs below.
    const auto human = EatTipView::layout(0, 12, {34, 247}, {120, 247}, 20);
    EXPECT_FLOAT_EQ(human.tail.y, 280);
    EXPECT_FLOAT_EQ(human.bubble.y, 300);
    EXPECT_FLOAT_EQ(human.cells[0].y, 308);
    EXPECT_FLOAT_EQ(human.cells[10].y, 308 + 67);
    EXPECT_FLOAT_EQ(human.bubble.x, 218);  // clamped from 77 to half the bubble's width
    const auto computer = EatTipView::layout(1, 3, {34, 763}, {70, 763}, 20);
    EXPECT_FLOAT_EQ(computer.tail.y, 763 - 20 - 33);
    EXPECT_FLOAT_EQ(computer.bubble.y, computer.tail.y - (67 + 16));
}
