#include "rules/H2.h"

#include <initializer_list>

#include "rules/RulesAssert.h"
#include "rules/SatMath.h"

namespace {

// {month, kind} of every card number.
constexpr int kCardTable[cards::TABLE_SIZE][2] = {
    {1, 1},  {1, 3},  {1, 4},  {1, 4},   // month 1
    {2, 2},  {2, 3},  {2, 4},  {2, 4},   // month 2
    {3, 1},  {3, 3},  {3, 4},  {3, 4},   // month 3
    {4, 2},  {4, 3},  {4, 4},  {4, 4},   // month 4
    {5, 2},  {5, 3},  {5, 4},  {5, 4},   // month 5
    {6, 2},  {6, 3},  {6, 4},  {6, 4},   // month 6
    {7, 2},  {7, 3},  {7, 4},  {7, 4},   // month 7
    {8, 1},  {8, 2},  {8, 4},  {8, 4},   // month 8
    {9, 2},  {9, 3},  {9, 4},  {9, 4},   // month 9
    {10, 2}, {10, 3}, {10, 4}, {10, 4},  // month 10
    {11, 1}, {11, 5}, {11, 4}, {11, 4},  // month 11
    {12, 1}, {12, 2}, {12, 3}, {12, 5},  // month 12
    {13, 5}, {13, 5}, {13, 6},           // bonus cards 48-50
    {14, 7},                             // 51: the blank card of a bomb
    {13, 6},                             // 52: never dealt
};

// Removes entry `index` of a list of `count` cards, closing the gap.
void removeAt(int* list, int& count, int index) {
    for (int i = index; i + 1 < count; ++i) list[i] = list[i + 1];
    list[count - 1] = cards::NONE;
    --count;
}

// Index of the last entry of list[0..count) that satisfies pred, or -1.
template <typename Pred>
int findLast(const int* list, int count, Pred pred) {
    for (int i = count - 1; i >= 0; --i)
        if (pred(list[i])) return i;
    return -1;
}

// The set arrays of a player, by set index {godori, chongdan, hongdan, chodan}.
int* setArray(H2& h, int player, int set) {
    switch (set) {
        case 0:
            return h.eatGodori[player];
        case 1:
            return h.eatChongDan[player];
        case 2:
            return h.eatHongDan[player];
        default:
            return h.eatChoDan[player];
    }
}

// Which set a ribbon or bird belongs to, or -1.
int setOfCard(int card) {
    if (cards::isGodori(card)) return 0;
    if (cards::isChongdan(card)) return 1;
    if (cards::isHongdan(card)) return 2;
    if (cards::isChodan(card)) return 3;
    return -1;
}

// Removes `card` from the player's set bookkeeping after it was taken away.
void forgetSetCard(H2& h, int player, int card) {
    int set = setOfCard(card);
    if (set < 0) return;
    int* list = setArray(h, player, set);
    int& count = h.eatJokboCounts[player][set];
    int at = findLast(list, count, [card](int c) { return c == card; });
    if (at >= 0) removeAt(list, count, at);
    h.checkJokboEvent[set] = 0;
}

}  // namespace

H2::H2() {
    resetCardTable();
    initArray(mixPaes, 99);
    initArray(giriPaes, 99);
    initArray(playerPaes, 99);
    initArray(boardPaes, 99);
    indexBoard();
    initArray(eatKwang, 99);
    initArray(eatYol, 99);
    initArray(eatO, 99);
    initArray(eatPi, 99);
    initArray(eatCounts, 0);
    initArray(eatGodori, 99);
    initArray(eatChongDan, 99);
    initArray(eatHongDan, 99);
    initArray(eatChoDan, 99);
    initArray(eatJokboCounts, 0);
    initArray(throwPae, 99);
    initArray(giriPae, 99);
    initArray(checkPossibleEat, 99);
    initArray(checkBomb, 99);
    initArray(eatTurnPaes, 99);
    initArray(piTakePaes, 99);
    initArray(checkWolEat, 0);
    initArray(checkBBuck, 99);
    initArray(bbuckCount, 0);
    initArray(hundulCount, 0);
    initArray(checkPresident, 99);
    initArray(goCount, 0);
    initArray(score, 0);
    initArray(eachScore, 0);
    initArray(checkDoubles, 0);
    doubles[0] = doubles[1] = 1;
    initArray(checkJokboEvent, 0);
    initArray(mainMission, 99);
    initArray(subMission, 99);
    initArray(missionOK, 99);
    initArray(missionDoubles, 0);
}

// ===================================================================================== card table ====

void H2::resetCardTable() {
    for (int c = 0; c < cards::TABLE_SIZE; ++c) {
        Pae[c][0] = kCardTable[c][0];
        Pae[c][1] = kCardTable[c][1];
    }
}

namespace {

// Puts the smaller of two hand entries first, as a minimum and a maximum (no branch).
inline void orderPair(int& x, int& y) {
    const int lo = x < y ? x : y;
    y = x < y ? y : x;
    x = lo;
}

// Sorts ten hand entries in place by a fixed network of 29 compare-and-swap steps, in registers. A
// hand's order after a card has left it is nothing a branch predictor can learn, and the network has
// no branches at all.
inline void sortTen(int (&v)[10]) {
    // stage 1
    orderPair(v[0], v[8]);
    orderPair(v[1], v[9]);
    orderPair(v[2], v[7]);
    orderPair(v[3], v[5]);
    orderPair(v[4], v[6]);
    // stage 2
    orderPair(v[0], v[2]);
    orderPair(v[1], v[4]);
    orderPair(v[5], v[8]);
    orderPair(v[7], v[9]);
    // stage 3
    orderPair(v[0], v[3]);
    orderPair(v[2], v[4]);
    orderPair(v[5], v[7]);
    orderPair(v[6], v[9]);
    // stage 4
    orderPair(v[0], v[1]);
    orderPair(v[3], v[6]);
    orderPair(v[8], v[9]);
    // stage 5
    orderPair(v[1], v[5]);
    orderPair(v[2], v[3]);
    orderPair(v[4], v[8]);
    orderPair(v[6], v[7]);
    // stage 6
    orderPair(v[1], v[2]);
    orderPair(v[3], v[5]);
    orderPair(v[4], v[6]);
    orderPair(v[7], v[8]);
    // stage 7
    orderPair(v[2], v[3]);
    orderPair(v[4], v[5]);
    orderPair(v[6], v[7]);
    // stage 8
    orderPair(v[3], v[4]);
    orderPair(v[5], v[6]);
}

}  // namespace

void H2::sortPaes(int* paes, int n) {
    // 99 (empty) is larger than every card, so the empty positions gather at the end.
    if (n == 10) {
        int v[10];
        for (int i = 0; i < 10; ++i) v[i] = paes[i];
        sortTen(v);
        for (int i = 0; i < 10; ++i) paes[i] = v[i];
        return;
    }
    // Insertion sort for other lengths.
    for (int i = 1; i < n; ++i) {
        int v = paes[i];
        int j = i - 1;
        while (j >= 0 && paes[j] > v) {
            paes[j + 1] = paes[j];
            --j;
        }
        paes[j + 1] = v;
    }
}

void H2::sortHandAfterPlay(int* paes, int playedPos) {
    // A hand stays sorted from turn to turn, so after a play it is nearly always its old order with
    // one hole: closing the hole (the played place moves to the end) and one look at the order
    // usually finish the job. The computer's first hand (in dealt order), the blank cards of a bomb
    // and a bonus card's replacement leave it out of order, and the network sorts those.
    const int p = playedPos >= 0 && playedPos < 10 ? playedPos : 9;
    int v[10];
    for (int i = 0; i < 9; ++i) v[i] = paes[i + (i >= p)];
    v[9] = paes[p];
    bool disorder = false;
    for (int i = 0; i < 9; ++i) disorder |= v[i] > v[i + 1];
    if (disorder) sortTen(v);
    for (int i = 0; i < 10; ++i) paes[i] = v[i];
}

void H2::sortBoardPaes() {
    // The screen lays the first eight slots out first; cards in the four spare slots move down
    // into the first empty one of those eight.
    // Nearly always the spare slots are empty: one test of the index says so.
    if ((slotsOfMonth[0] & 0xF00) == 0xF00) return;
    for (int from = 8; from < 12; ++from) {
        if (boardPaes[from][0] == cards::NONE) continue;
        const int to = lowestSlot(slotsOfMonth[0] & 0xFFu);
        if (to == cards::NONE) break;
        setBottom(to, boardPaes[from][0]);
        setBottom(from, cards::NONE);
        for (int k = 1; k < 7; ++k) {
            boardPaes[to][k] = boardPaes[from][k];
            boardPaes[from][k] = cards::NONE;
        }
    }
}

void H2::indexBoard() {
    for (uint16_t& bits : slotsOfMonth) bits = 0;
    for (int s = 0; s < 12; ++s)
        slotsOfMonth[cards::monthOrEmpty(boardPaes[s][0])] |= static_cast<uint16_t>(1u << s);
}

bool H2::boardIndexAgrees() const {
    uint16_t fresh[16] = {};
    for (int s = 0; s < 12; ++s)
        fresh[cards::monthOrEmpty(boardPaes[s][0])] |= static_cast<uint16_t>(1u << s);
    for (int m = 0; m < 16; ++m)
        if (fresh[m] != slotsOfMonth[m]) return false;
    return true;
}

bool H2::checkSSul() const {
    return slotsOfMonth[0] == 0xFFF;
}

int H2::getPiEatCount(int player) const {
    return eatCounts[player][3] + 2 * eatCounts[player][4] + 3 * eatCounts[player][5];
}

int H2::findJokerOnBoard() const {
    return lowestSlot(slotsOfMonth[cards::MONTH_BONUS] & 0xFFu);
}

int H2::boardSlotCount(int slot) const {
    int n = 0;
    while (n < 7 && boardPaes[slot][n] != cards::NONE) ++n;
    return n;
}

int H2::slotOfMonth(int m) const {
    return lowestSlot(slotBits(m).ofMonth);
}

H2::SlotBits H2::slotBits(int m) const {
#ifndef NDEBUG
    RULES_ASSERT(boardIndexAgrees(), "the board index is out of date: cards laid by hand need indexBoard()");
#endif
    return {slotsOfMonth[0], slotsOfMonth[m]};
}

// =========================================================================== playing and capturing ====

bool H2::findEatPae(int player) {
    moveCodes(player, checkPossibleEat);
    return true;
}

void H2::moveCodes(int player, int (&codes)[2][10]) const {
    for (auto& row : codes)
        for (int& c : row) c = cards::NONE;
    const int n = 10 - throwCnt;
    // One pass over the board and one over the hand; then each card's code is a lookup. (This runs
    // every turn, and the simulator plays millions of turns.) The passes take no branch on what they
    // find: an empty place counts under month 0, which no code reads.
#ifndef NDEBUG
    RULES_ASSERT(boardIndexAgrees(), "the board index is out of date: cards laid by hand need indexBoard()");
#endif
    uint8_t inHand[16] = {};
    const int* hand = playerPaes[player];
    // All ten places, counting only those in play: a loop of fixed length ends where the processor
    // expects it to, one of the turn's length does not.
    for (int i = 0; i < 10; ++i) inHand[cards::monthOrEmpty(hand[i])] += i < n;
    // By {a slot of the month on the board, three of it in hand, the month not seen yet}.
    static constexpr int8_t kCode[8] = {5, 6, 7, 7, 2, 0, 3, 3};
    for (int i = 0; i < n; ++i) {
        const int card = hand[i];
        if (card == cards::NONE) continue;
        const int m = month(card);
        if (m == cards::MONTH_BONUS) {
            codes[0][i] = 1;
            continue;
        }
        if (m == cards::MONTH_DUMMY) {
            codes[0][i] = 4;
            continue;
        }
        const unsigned bits = slotsOfMonth[m];
        // The last slot wins; -1 without one (bits | 1 keeps the top bit and has one to count).
        const int slot = 31 - __builtin_clz(bits | 1u) - (bits == 0);
        codes[0][i] = kCode[(slot >= 0) * 4 + (inHand[m] >= 3) * 2 + (checkWolEat[m - 1] == 0)];
        codes[1][i] = slot >= 0 ? slot : cards::NONE;
    }
}

int H2::eatBoardH2(int player) {
    eatTurnCnt = 0;
    initArray(eatTurnPaes, 99);
    const int slots[2][2] = {{throwPae[1], throwPae[2]}, {giriPae[1], giriPae[2]}};
    for (int w = 0; w < 2; ++w) {
        int slot = slots[w][0];
        if (slot == cards::NONE) continue;
        // When the flipped card landed in the played card's slot (a ddadak), the first walk takes
        // the whole slot and nothing stays.
        if (w == 1 && slot == slots[0][0]) continue;
        int stayIndex = (w == 0 && slot == slots[1][0]) ? cards::NONE : slots[w][1];
        int stayCard = cards::NONE;
        const int bottom = boardPaes[slot][0];
        for (int k = 0; k < 7 && boardPaes[slot][k] != cards::NONE; ++k) {
            int card = boardPaes[slot][k];
            boardPaes[slot][k] = cards::NONE;
            if (k == stayIndex) {
                stayCard = card;
                continue;
            }
            if (month(card) == cards::MONTH_BONUS) ++takePiAbility;
            if (RULES_ASSERT(eatTurnCnt < EAT_TURN_MAX, "more captures in one turn than two slots hold"))
                eatTurnPaes[eatTurnCnt++] = card;
            eatOne(player, card);
        }
        boardPaes[slot][0] = bottom;  // so that the index forgets the month it had
        setBottom(slot, stayCard);
    }
    return eatTurnCnt;
}

void H2::eatOne(int player, int card) {
    ++captureStamp;
    const int m = month(card);
    for (auto& entry : mainMission)
        if (entry[0] == card) entry[1] = player;
    for (auto& entry : subMission)
        if (entry[0] == card) entry[1] = player;
    if (m >= 1 && m <= 12) checkWolEat[m - 1] = 1;

    int* counts = eatCounts[player];
    switch (kind(card)) {
        case PAE_KWANG:
            eatKwang[player][counts[0]++] = card;
            break;
        case PAE_YOL:
            eatYol[player][counts[1]++] = card;
            if (cards::isGodori(card)) eatGodori[player][eatJokboCounts[player][0]++] = card;
            if (card == cards::GUKJIN && owner9P == cards::NONE) owner9P = player;
            break;
        case PAE_O: {
            eatO[player][counts[2]++] = card;
            int set = setOfCard(card);
            if (set > 0) setArray(*this, player, set)[eatJokboCounts[player][set]++] = card;
            break;
        }
        case PAE_PI:
        case PAE_SSANGPI:
        case PAE_SAMPI: {
            int held = counts[3] + counts[4] + counts[5];
            eatPi[player][held] = card;
            ++counts[3 + kind(card) - PAE_PI];
            break;
        }
        default:
            break;  // the blank card of a bomb is never kept
    }
}

int H2::popOnePi(int player, int wantedKind) {
    int held = eatCounts[player][3] + eatCounts[player][4] + eatCounts[player][5];
    int at = findLast(eatPi[player], held, [&](int c) { return kind(c) == wantedKind; });
    if (at < 0) return cards::NONE;
    ++captureStamp;
    int card = eatPi[player][at];
    removeAt(eatPi[player], held, at);
    --eatCounts[player][3 + wantedKind - PAE_PI];
    return card;
}

int H2::checkTakePis(int player, int owed) {
    const int o = 1 - player;
    const int* c = eatCounts[o];
    int taken = 0;  // value taken so far
    piTakeCnt = 0;
    initArray(piTakePaes, 99);
    auto take = [&](int k) {
        int card = popOnePi(o, k);
        if (!RULES_ASSERT(card != cards::NONE && piTakeCnt < PI_TAKE_MAX, "a pi to take that is not there")) {
            if (card != cards::NONE) eatOne(o, card);  // back where it came from
            taken = owed;                              // and nothing more is taken
            return;
        }
        piTakePaes[piTakeCnt++] = card;
        taken += k - PAE_PI + 1;
    };
    // Owing two against one single and one triple, the triple alone settles it: the opponent keeps
    // the single instead of giving up its most valuable card later.
    if (owed == 2 && c[3] == 1 && c[4] == 0 && c[5] == 1) take(PAE_SAMPI);
    while (c[5] > 0 && owed - taken >= 3) take(PAE_SAMPI);
    while (c[4] > 0 && owed - taken >= 2) take(PAE_SSANGPI);
    while (c[3] > 0 && taken < owed) take(PAE_PI);
    while (taken < owed) {
        if (c[4] > 0)
            take(PAE_SSANGPI);
        else if (c[5] > 0)
            take(PAE_SAMPI);
        else
            break;
    }
    takePiAbility = 0;
    return piTakeCnt;
}

int H2::takeOnePi(int player) {
    const int o = 1 - player;
    for (int k : {PAE_PI, PAE_SSANGPI, PAE_SAMPI}) {
        int card = popOnePi(o, k);
        if (card != cards::NONE) {
            eatOne(player, card);
            return card;
        }
    }
    return cards::NONE;
}

int H2::takeKwang(int player) {
    const int o = 1 - player;
    int& count = eatCounts[o][0];
    if (count == 0) return cards::NONE;
    int card = eatKwang[o][count - 1];
    removeAt(eatKwang[o], count, count - 1);
    eatOne(player, card);
    int c = eatCounts[player][0];
    if (c == 2) checkJokboEvent[4] = 0;
    if (c == 3) checkJokboEvent[5] = 0;
    if (c == 4) checkJokboEvent[6] = 0;
    return card;
}

int H2::takeYol(int player, int any) {
    const int o = 1 - player;
    int& count = eatCounts[o][1];
    int at = findLast(eatYol[o], count, [any](int c) { return any == 1 || cards::isGodori(c); });
    if (at < 0) return cards::NONE;
    int card = eatYol[o][at];
    removeAt(eatYol[o], count, at);
    if (cards::isGodori(card)) forgetSetCard(*this, o, card);
    if (card == cards::GUKJIN) owner9P = player;
    eatOne(player, card);
    return card;
}

int H2::takeO(int player, int set) {
    const int o = 1 - player;
    int& count = eatCounts[o][2];
    auto inSet = [set](int c) {
        switch (set) {
            case 0:
                return cards::isChongdan(c);
            case 1:
                return cards::isHongdan(c);
            case 2:
                return cards::isChodan(c);
            default:
                return true;
        }
    };
    int at = findLast(eatO[o], count, inSet);
    if (at < 0) return cards::NONE;
    int card = eatO[o][at];
    removeAt(eatO[o], count, at);
    forgetSetCard(*this, o, card);
    eatOne(player, card);
    return card;
}

void H2::move9PFromYol2Pi(int player) {
    int& count = eatCounts[player][1];
    int at = findLast(eatYol[player], count, [](int c) { return c == cards::GUKJIN; });
    if (at < 0) return;
    removeAt(eatYol[player], count, at);
    Pae[cards::GUKJIN][1] = PAE_SSANGPI;
    eatOne(player, cards::GUKJIN);
}

void H2::checkJokBo(int player) {
    // Chosen by arithmetic, not branches: after every capture, which set or kwang count just became
    // due is nothing the processor could guess. Two of a set with none on the other side warns
    // (0 -> 1), a full set is due (-> 3) unless it was already shown (4).
    const int o = 1 - player;
    for (int set = 0; set < 4; ++set) {
        const int mine = eatJokboCounts[player][set];
        int& state = checkJokboEvent[set];
        const bool warn = (mine == 2) & (eatJokboCounts[o][set] == 0) & (state == 0);
        const bool due = (mine == 3) & (state != 4);
        state = due ? 3 : warn ? 1 : state;
    }
    // Three, four or five kwang: the entries 4, 5 and 6 (a count outside them looks at entry 4 and
    // leaves it as it is).
    const int k = eatCounts[player][0];
    const bool kwangCount = (k >= 3) & (k <= 5);
    int& state = checkJokboEvent[kwangCount ? k + 1 : 4];
    state = kwangCount & (state != 4) ? 3 : state;
}

// ======================================================================================== scoring ====

void H2::calcScore(int p) {
    const int o = 1 - p;
    int* each = eachScore[p];
    const int* jokbo = eatJokboCounts[p];

    const int v = getPiEatCount(p);
    const int k = eatCounts[p][0];
    const int y = eatCounts[p][1];
    const int r = eatCounts[p][2];
    int kwang = 0;
    if (k == 3) {
        // Three kwang with the rain kwang among them are worth two.
        kwang = 3 - (eatKwang[p][0] == cards::KWANG_RAIN) - (eatKwang[p][1] == cards::KWANG_RAIN) -
                (eatKwang[p][2] == cards::KWANG_RAIN);
    } else if (k == 4) {
        kwang = 4;
    } else if (k == 5) {
        kwang = 15;
    }
    each[0] = kwang;
    each[1] = jokbo[0] == 3 ? 5 : 0;
    each[2] = jokbo[1] == 3 ? 3 : 0;
    each[3] = jokbo[2] == 3 ? 3 : 0;
    each[4] = jokbo[3] == 3 ? 3 : 0;
    each[5] = y >= 5 ? y - 4 : 0;
    each[6] = r >= 5 ? r - 4 : 0;
    each[7] = v >= 10 ? v - 9 : 0;
    each[8] = 0;
    each[9] = 0;
    const int points = each[0] + each[1] + each[2] + each[3] + each[4] + each[5] + each[6] + each[7];
    score[p][0] = points;

    const int ov = getPiEatCount(o);
    checkDoubles[p][H2D_PIBAK] = (points > 6 && v >= 10 && ov >= 1 && ov <= 7) ? 2 : 1;
    checkDoubles[p][H2D_GWANGBAK] = (points > 6 && k >= 3 && eatCounts[o][0] == 0) ? 2 : 1;
    checkDoubles[p][H2D_MEONGBAK] = y >= 7 ? 2 : 1;
}

void H2::calcScore() {
    calcScore(0);
    calcScore(1);
}

DoubleFactors H2::doubleFactors(int p) const {
    const int* f = checkDoubles[p];
    const int* g = checkDoubles[1 - p];
    DoubleFactors d;
    d.shake = pow2Sat(f[H2D_SHAKES]);
    d.meongbak = f[H2D_MEONGBAK] == 0 ? 1 : f[H2D_MEONGBAK];
    d.gwangbak = f[H2D_GWANGBAK] == 0 ? 1 : f[H2D_GWANGBAK];
    d.pibak = f[H2D_PIBAK] == 0 ? 1 : f[H2D_PIBAK];
    if (goCount[p] >= 3) d.go = pow2Sat(goCount[p] - 2);
    if (f[H2D_MONTH_MISSION] == 2) d.monthMission = missionDoubles[0];
    if (f[H2D_SET_MISSION] == 2) d.setMission = missionDoubles[1];
    if (f[H2D_GO_FIRST] == 0 && g[H2D_GO_FIRST] == 1) d.gobak = 2;  // the other player called go first
    d.push = pow2Sat(f[H2D_PUSHES] + g[H2D_PUSHES]);                // pushes double both players alike
    if (f[H2D_DRAWN_MATCH] == 2) d.nagari = 2;                      // the match after a drawn match
    return d;
}

int64_t H2::calcDouble(int p) {
    doubles[p] = doubleFactors(p).product();
    return doubles[p];
}

void H2::calcDouble() {
    calcDouble(0);
    calcDouble(1);
}

void H2::markGoFirst(int p) {
    if (checkDoubles[1 - p][H2D_GO_FIRST] == 0) checkDoubles[p][H2D_GO_FIRST] = 1;
}

// ======================================================================================= missions ====

bool H2::checkMissionOK(int player) {
    return selMission == 1 ? checkSubMissionOK(player) : checkMainMissionOK(player);
}

bool H2::checkMainMissionOK(int p) {
    if (missionOK[0] == p) return false;
    for (const auto& entry : mainMission)
        if (entry[1] != p) return false;
    missionOK[0] = p;
    checkDoubles[p][H2D_MONTH_MISSION] = 2;
    checkDoubles[1 - p][H2D_MONTH_MISSION] = 1;
    isMissionWho = true;
    return true;
}

bool H2::checkSubMissionOK(int p) {
    if (missionOK[1] != cards::NONE) return false;
    for (const auto& entry : subMission)
        if (entry[1] != p) return false;
    missionOK[1] = p;
    checkDoubles[p][H2D_SET_MISSION] = 2;
    checkDoubles[1 - p][H2D_SET_MISSION] = 1;
    isMissionWho = true;
    return true;
}

void H2::changeMissionMultiple(int multiplier) {
    missionDoubles[selMission] = multiplier;
}

void H2::forceMissionOK(int multiplier) {
    if (selMission == 1)
        checkDoubles[0][H2D_SET_MISSION] = 2;
    else
        checkDoubles[0][H2D_MONTH_MISSION] = 2;
    changeMissionMultiple(multiplier);
}
