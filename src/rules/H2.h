#pragma once
#include <cstdint>

#include "rules/Cards.h"
#include "rules/DoubleFactors.h"
#include "rules/H2Double.h"
#include "rules/H2Effect.h"

// The whole state of one match of two-player Go-Stop, and the small rule routines that work on it.
//
// Player 0 is the human, player 1 the computer, in every [2] array. Card arrays use 99 for an empty
// entry. The state is a plain value: it can be copied (a search can try a move on a copy), two matches
// never share anything, and a test can build any position field by field.
//
// Index of this header:
//   card table            Pae, month(), kind()
//   deck, pile, hands, board
//   captures and counts
//   per-turn scratch      throwPae, giriPae, checkBomb, eatTurnPaes, piTakePaes
//   events and decisions  bbuk, shakes, four of a kind, card 32
//   score and doubles
//   announcements and missions
//   screen layout tables
//   routines
struct H2 {
    // ---- card table: {month, kind}; card 32's kind is the only entry a match may change ----
    int Pae[cards::TABLE_SIZE][2];

    int month(int card) const { return Pae[card][0]; }
    int kind(int card) const { return Pae[card][1]; }

    // ---- deck, pile, hands, board ----
    int mixPaes[51];
    int giriPaes[23];        // the face-down draw pile; the next card is giriPaes[giriPaeCnt]
    int giriPaeCnt = 0;      // cards drawn from the pile so far
    int playerPaes[2][10];   // hands; only the first 10 - throwCnt positions hold cards
    int boardPaes[12][7];    // 12 slots of up to 7 cards, filled from position 0
    int boardEmptyIdx = 99;  // first empty board slot, as last computed
    // The board's slots by the month of their bottom card, as bits (slot s is bit s; entry 0 holds the
    // empty slots, 13 the bonus cards). Every question the rules ask of the board is "which slot has
    // month m?", and this answers it without a walk over the twelve slots. The rules change a slot's
    // bottom card only through setBottom(), which keeps it; code that lays cards on boardPaes by hand
    // calls indexBoard() afterwards. A build with checks compares it with the slots on every use.
    uint16_t slotsOfMonth[16];
    int throwCnt = 0;  // completed cycles of play (0..10)
    int now = 0;       // whose turn it is
    int winner = 0;    // the first player during the match; the winner at its end

    // ---- captures ----
    int eatKwang[2][5];
    int eatYol[2][9];
    int eatO[2][10];
    int eatPi[2][33];
    int eatCounts[2][6];  // {kwang, yol, ribbon, single pi, double pi, triple pi}
    int eatGodori[2][4];
    int eatChongDan[2][4];
    int eatHongDan[2][4];
    int eatChoDan[2][4];
    int eatJokboCounts[2][4];  // {godori, chongdan, hongdan, chodan}

    // ---- per-turn scratch ----
    int throwPae[3];  // {card played, its board slot, index of the board card chosen to stay}
    int giriPae[3];   // the same for the card flipped from the pile
    int throwPaePos = 0;
    int checkPossibleEat[2][10];  // row 0 move code per hand position, row 1 its matching slot
    int checkBomb[3][2];          // {hand position, card} of the played card's companions in hand
    // The board cards captured this turn. Two slots of at most seven cards each can be captured in one
    // turn, so the list is sized for both.
    static constexpr int EAT_TURN_MAX = 14;
    int eatTurnPaes[EAT_TURN_MAX];
    int eatTurnCnt = 0;
    // The cards taken by the last pi collection. A turn may owe several pi at once (a sweep, a jjok and
    // a bbuk pile together) and the opponent may pay them all in single pi, so the list can hold every
    // pi card the opponent could own.
    static constexpr int PI_TAKE_MAX = 33;
    int piTakePaes[PI_TAKE_MAX];
    int piTakeCnt = 0;
    int takePiAbility = 0;  // pi owed to the player to move, collected at the end of the turn
    // Counts every change of either player's captures (and the reset of a match): the points follow
    // from the captures alone, so a driver that sees the same count sees the same points.
    uint32_t captureStamp = 0;

    // ---- events ----
    int checkWolEat[12];   // per month: 0 untouched, 1 seen/captured, 2 three together on the board
    int checkBBuck[2][3];  // months of each player's bbuks, in order
    int bbuckCount[2];
    int hundulCount[2];        // shakes
    int checkPresident[2][2];  // months of four of a kind found in each hand
    bool isEndByPresident = false;
    bool nowGostop = false;  // a four-of-a-kind go/stop decision has been made (never reset)
    int nowChongtong = 0;    // the holder of the last four of a kind decided (never reset)
    bool isJaBBuk = false;   // the bbuk pile just captured was the capturer's own
    int owner9P = 99;        // card 32: 99 free, 0/1 owner undecided, 100 double pi, 101 kept a yol

    // ---- score and doubles ----
    int goCount[2];
    int score[2][2];       // {points, points at the last go/stop decision}
    int eachScore[2][10];  // {kwang, godori, chongdan, hongdan, chodan, yol, ribbon, pi, -, four of a kind}
    int checkDoubles[2][H2D_COUNT];  // by H2Double
    int64_t
        doubles[2];  // product of all doubling factors (64-bit: stacked missions and pushes exceed 32 bits)
    int64_t totalScore = 0;

    // ---- announcements and missions ----
    int checkJokboEvent[7];  // {godori, chongdan, hongdan, chodan, 3 kwang, 4 kwang, 5 kwang}: 0..4
    int mainMission[4][2];   // {card, owner}
    int subMission[3][2];
    int selMission = 0;  // 0 the month mission is in force, 1 the set mission
    int missionOK[2];    // who completed the month mission / the set mission (99 nobody)
    int missionDoubles[2];
    bool isMissionWho = false;

    // ---- routines ----
    H2();
    // Field by field, every field: two equal matches play on identically.
    bool operator==(const H2&) const = default;

    // Card table and small helpers.
    void resetCardTable();
    static void sortPaes(int* paes, int n);
    // The same order as sortPaes(paes, 10) for a hand whose card at playedPos was just played: quicker
    // when the rest of the hand was in order already.
    static void sortHandAfterPlay(int* paes, int playedPos);
    void sortBoardPaes();
    bool checkSSul() const;
    int getPiEatCount(int player) const;
    int findJokerOnBoard() const;
    int boardSlotCount(int slot) const;
    // Lays `card` (99: nothing) at the bottom of a slot, keeping the board index.
    void setBottom(int slot, int card) {
        const auto bit = static_cast<uint16_t>(1u << slot);
        slotsOfMonth[cards::monthOrEmpty(boardPaes[slot][0])] &= static_cast<uint16_t>(~bit);
        slotsOfMonth[cards::monthOrEmpty(card)] |= bit;
        boardPaes[slot][0] = card;
    }
    // Rebuilds the board index from boardPaes, after cards were laid there by hand.
    void indexBoard();
    // The board index agrees with boardPaes (for the checks).
    bool boardIndexAgrees() const;
    // The first board slot whose bottom card is of month m, or 99: where a card of that month lands.
    int slotOfMonth(int m) const;
    // The board's slots as bits (slot s is bit s): the empty ones and those whose bottom card is of
    // month m, read from the board index; lowestSlot() reads the first of a set.
    struct SlotBits {
        unsigned empty = 0;
        unsigned ofMonth = 0;
    };
    SlotBits slotBits(int m) const;
    static int lowestSlot(unsigned bits) {
        const int s = __builtin_ctz(bits | (1u << 12));
        return s < 12 ? s : cards::NONE;
    }

    // Playing and capturing.
    // Move codes of the player's hand into checkPossibleEat: row 0 per hand position 0 captures,
    // 1 a bonus card, 2 captures a month already seen, 3 three of the month in hand and one on the
    // board, 4 the blank card, 5/6/7 captures nothing (month seen / fresh / three in hand); row 1 the
    // matching board slot. moveCodes() writes the same into any table and leaves the match alone.
    bool findEatPae(int player);
    void moveCodes(int player, int (&codes)[2][10]) const;
    int eatBoardH2(int player);
    void eatOne(int player, int card);
    int checkTakePis(int player, int owed);
    int popOnePi(int player, int kind);
    int takeOnePi(int player);
    int takeKwang(int player);
    int takeYol(int player, int any);
    int takeO(int player, int set);
    void move9PFromYol2Pi(int player);
    void checkJokBo(int player);

    // Scoring.
    void calcScore(int player);
    void calcScore();
    int64_t calcDouble(int player);
    void calcDouble();
    // The factors calcDouble multiplies, one by one (the result screen's breakdown).
    DoubleFactors doubleFactors(int player) const;
    void markGoFirst(int player);

    // Missions.
    bool checkMissionOK(int player);
    bool checkMainMissionOK(int player);
    bool checkSubMissionOK(int player);
    void forceMissionOK(int multiplier);
    void changeMissionMultiple(int multiplier);
};

// Fill helpers for the reset of a match: n ints, or n rows of 10, 4 or 2 ints, set to one value.
template <typename T, int N>
void initArray(T (&array)[N], int value) {
    if constexpr (requires { array[0][0]; }) {
        for (auto& row : array) initArray(row, value);
    } else {
        for (auto& v : array) v = value;
    }
}
