/*
 * Plays single turns on tables built by hand and checks the event codes, the captures and the
 * counters they leave in H2. The turn tests go through playAndFlip, which throws a card, flips one
 * and captures last; the other tests call H2 directly. Cards 0 to 47 run four to a month, so 20 to
 * 23 are month 6, and 99 marks an empty place or no card.
 */
#include <gtest/gtest.h>

#include "Position.h"
#include "rules/MatgoPlay.h"

namespace {

// Plays `card` from hand position 0 of player 0 and flips `flip`, as the turn order does, and
// returns the two event codes.
struct TurnResult {
    // The captures of the throw and of the flip are counted together, because eatBoardH2 runs
    // once, after both codes are known.
    int throwCode, giriCode, captured;
};

// The order matters: the throw is judged before the flip is known, the flip is judged against the
// thrown card, and nothing leaves the board until eatBoardH2.
TurnResult playAndFlip(Position& p, int flip) {
    H2& h = p.h;
    Rand48 r(1);
    MatgoPlay play(h, r);
    h.now = 0;
    h.throwPaePos = 0;
    h.throwPae[0] = h.playerPaes[0][0];
    // The card now lives in throwPae, so its place in the hand is emptied before the board is
    // checked.
    h.playerPaes[0][0] = 99;
    play.checkHandToBoard(0);
    TurnResult t{play.checkThrowHandH2Effect(0), 0, 0};
    h.giriPae[0] = flip;
    play.findGiri2BoardPos();
    t.giriCode = play.checkGiriH2Effect(0);
    // A bbuk captures nothing: both second entries are cleared before eatBoardH2, and the three
    // cards stay on the board.
    if (t.giriCode == H2E_BBUK) h.throwPae[1] = h.giriPae[1] = 99;
    // Where a code asks which of two cards to take, the helper answers at once with 1, so no test
    // has to wait for a choice.
    if (t.throwCode == H2E_CHOOSE) h.throwPae[2] = 1;
    if (t.giriCode == H2E_CHOOSE) h.giriPae[2] = 1;
    t.captured = h.eatBoardH2(0);
    return t;
}

}  // namespace

TEST(Play, LoneCardThenMatchingFlipIsJjok) {
    Position p;
    p.hand(0, {20}).slot(0, {0});  // month 6 card; the board holds nothing of month 6
    TurnResult t = playAndFlip(p, 22);
    EXPECT_EQ(t.throwCode, H2E_NONE);
    EXPECT_EQ(t.giriCode, H2E_JJOK);
    EXPECT_EQ(t.captured, 2);
}

TEST(Play, BbukKeepsThreeCardsExceptInTheLastCycle) {
    // Cards 20, 21 and 22 meet in one slot. With throwCnt at 3 or 8 they stick; at 9 the throw
    // takes its pair instead.
    struct Case {
        int throwCnt, giriCode, captured, wolEat;
    } cases[] = {{3, H2E_BBUK, 0, 2}, {8, H2E_BBUK, 0, 2}, {9, H2E_NONE, 2, 1}};
    for (const Case& c : cases) {
        Position p;
        p.hand(0, {20}).slot(0, {21});
        p.h.throwCnt = c.throwCnt;
        TurnResult t = playAndFlip(p, 22);
        EXPECT_EQ(t.giriCode, c.giriCode) << c.throwCnt;
        EXPECT_EQ(t.captured, c.captured) << c.throwCnt;
        EXPECT_EQ(p.h.checkWolEat[5], c.wolEat) << c.throwCnt;
        if (c.giriCode == H2E_BBUK) {
            EXPECT_EQ(p.h.boardSlotCount(0), 3);
            EXPECT_EQ(p.h.bbuckCount[0], 1);
            // The pile is remembered by month number, 22 / 4 + 1 = 6, while checkWolEat counts
            // months from 0 and uses index 5.
            EXPECT_EQ(p.h.checkBBuck[0][0], 6);
        } else {
            EXPECT_EQ(p.h.boardSlotCount(0), 0);  // the played card captured, the flip lies alone
            EXPECT_EQ(p.h.boardSlotCount(1), 1);
        }
    }
}

TEST(Play, BbukPileEarnsTwoPiToItsMakerAndOneToTheOther) {
    for (bool own : {true, false}) {
        Position p;
        p.hand(0, {23}).slot(0, {20, 21, 22});
        // The month recorded for player 0 is what turns the same capture into his own pile, worth
        // 2 pi instead of 1.
        if (own) p.h.checkBBuck[0][0] = 6;
        p.h.throwCnt = 4;
        TurnResult t = playAndFlip(p, 0);  // the flip is unrelated
        EXPECT_EQ(t.throwCode, H2E_EAT_BBUK);
        EXPECT_EQ(p.h.isJaBBuk, own);
        EXPECT_EQ(p.h.takePiAbility, own ? 2 : 1);
        EXPECT_EQ(t.captured, 4);
    }
}

TEST(Play, BombLeavesBlankCardsAndTakesAllFour) {
    Position p;
    p.hand(0, {20, 21, 22, 30}).slot(0, {23});
    TurnResult t = playAndFlip(p, 0);
    EXPECT_EQ(t.throwCode, H2E_BOMB);
    EXPECT_EQ(t.captured, 4);
    // Position 0 was emptied by the throw itself; the other two cards of the bomb leave blanks
    // behind. Card 30 is of month 8 and takes no part.
    EXPECT_EQ(p.h.playerPaes[0][1], cards::DUMMY);
    EXPECT_EQ(p.h.playerPaes[0][2], cards::DUMMY);
    EXPECT_EQ(p.h.checkDoubles[0][H2D_SHAKES], 1);
    EXPECT_EQ(p.h.takePiAbility, 1);
}

TEST(Play, ShakeShowsThreeAndDoubles) {
    Position p;
    p.hand(0, {20, 21, 22}).slot(0, {0});
    TurnResult t = playAndFlip(p, 4);
    EXPECT_EQ(t.throwCode, H2E_SHAKE);
    // The same three cards without the fourth on the board: a shake counts in H2D_SHAKES just as a
    // bomb does, and in hundulCount as well.
    EXPECT_EQ(p.h.checkDoubles[0][H2D_SHAKES], 1);
    EXPECT_EQ(p.h.hundulCount[0], 1);
}

TEST(Play, DdadakTakesAllFourOfTheMonth) {
    Position p;
    p.hand(0, {20}).slot(0, {21, 22});
    TurnResult t = playAndFlip(p, 23);
    // The throw could take 21 or 22, so a choice is due, but flipping 23 completes the month and
    // all four cards go whatever was chosen.
    EXPECT_EQ(t.throwCode, H2E_CHOOSE);
    EXPECT_EQ(t.giriCode, H2E_DDADAK);
    EXPECT_EQ(t.captured, 4);
}

TEST(Play, MoveCodesOfTheHand) {
    Position p;
    // 0: month 1 matches the board; 4: month 2 no match; 48: bonus; 51: blank; 8,9,10: three of month 3
    // with month 3 on the board (bomb material); 12 month 4 unmatched but its month was seen.
    p.hand(0, {0, 4, 48, 51, 8, 9, 10, 12}).slot(0, {1}).slot(1, {11});
    p.h.checkWolEat[3] = 1;
    p.h.findEatPae(0);
    const int expected[8] = {0, 6, 1, 4, 3, 3, 3, 5};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p.h.checkPossibleEat[0][i], expected[i]) << "position " << i;
    // The second row goes with the hand positions too, not with player 1: it gives the board slot
    // of the match, slot 0 for card 0 and slot 1 for card 8.
    EXPECT_EQ(p.h.checkPossibleEat[1][0], 0);
    EXPECT_EQ(p.h.checkPossibleEat[1][4], 1);
}

TEST(PiTaking, CollectsTheOwedValueAsTheTableSays) {
    struct Case {
        const char* name;
        std::initializer_list<int> oppPi;
        int owed;
        int cardsTaken;
        int valueTaken;
    } cases[] = {
        {"one single and a triple: the triple alone", {2, 50}, 2, 1, 3},
        {"two singles and a triple: the two singles", {2, 3, 50}, 2, 2, 2},
        {"only doubles: overshoot with two", {41, 47}, 3, 2, 4},
        {"nothing to take", {}, 2, 0, 0},
        {"more owed than held", {2}, 3, 1, 1},
    };
    for (const auto& c : cases) {
        Position p;
        p.captured(1, c.oppPi);
        const int before = p.h.getPiEatCount(1);
        // The value taken is the drop in the opponent's pi count. With 3 owed and doubles 41 and
        // 47, one card pays 2 and a second brings it to 4. The debt ends at 0 even when the
        // opponent could not pay it.
        const int n = p.h.checkTakePis(0, c.owed);
        EXPECT_EQ(n, c.cardsTaken) << c.name;
        EXPECT_EQ(before - p.h.getPiEatCount(1), c.valueTaken) << c.name;
        EXPECT_EQ(p.h.takePiAbility, 0) << c.name;
    }
}

TEST(PiTaking, PopOnePiTakesTheLatestOfItsKind) {
    Position p;
    p.captured(0, {2, 6, 41, 10});
    EXPECT_EQ(p.h.popOnePi(0, PAE_PI), 10);
    EXPECT_EQ(p.h.popOnePi(0, PAE_PI), 6);
    EXPECT_EQ(p.h.popOnePi(0, PAE_SAMPI), 99);
    // Cards 2 and 41 remain, yet the value is 1: it matches the index of the last pi, not the
    // number held.
    EXPECT_EQ(p.h.eatCounts[0][3], 1);
    EXPECT_EQ(p.h.eatPi[0][0], 2);
    EXPECT_EQ(p.h.eatPi[0][1], 41);
}

TEST(Skills, StealingASetCardResetsItsAnnouncement) {
    Position p;
    p.captured(1, {1, 5, 4, 12, 0});
    p.h.checkJokboEvent[2] = 2;  // hongdan warning shown
    // Of the two hongdan ribbons 1 and 5 the later one is taken. The opponent is back to one, so
    // the warning is cleared and can become due again.
    EXPECT_EQ(p.h.takeO(0, 1), 5);
    EXPECT_EQ(p.h.checkJokboEvent[2], 0);
    EXPECT_EQ(p.h.eatJokboCounts[1][2], 1);
    EXPECT_EQ(p.h.eatJokboCounts[0][2], 1);
    EXPECT_EQ(p.h.takeYol(0, 0), 12);  // the last bird
    EXPECT_EQ(p.h.eatJokboCounts[1][0], 1);
    EXPECT_EQ(p.h.takeKwang(0), 0);
    EXPECT_EQ(p.h.takeKwang(0), 99);
}
