#include "rules/MatgoPlay.h"

#include <cstdint>

#include "rules/RulesAssert.h"

namespace {

// The five candidate sets of a set mission, by draw value.
constexpr int kSetMissions[5][3] = {
    {4, 12, 29},   // godori birds
    {21, 33, 37},  // blue ribbons
    {1, 5, 9},     // red ribbons
    {13, 17, 25},  // grass ribbons
    {32, 41, 47},  // the double-pi cards
};

}  // namespace

void MatgoPlay::init() {
    H2& h = _h;
    initArray(h.mixPaes, 99);
    initArray(h.playerPaes, 99);
    initArray(h.boardPaes, 99);
    h.indexBoard();
    initArray(h.giriPaes, 99);
    initArray(h.eatKwang, 99);
    initArray(h.eatYol, 99);
    initArray(h.eatO, 99);
    initArray(h.eatPi, 99);
    initArray(h.eatGodori, 99);
    initArray(h.eatChongDan, 99);
    initArray(h.eatHongDan, 99);
    initArray(h.eatChoDan, 99);
    initArray(h.checkPossibleEat, 99);
    initArray(h.checkPresident, 99);
    initArray(h.checkBomb, 99);
    initArray(h.checkBBuck, 99);
    initArray(h.piTakePaes, 99);
    initArray(h.eatTurnPaes, 99);
    initArray(h.mainMission, 99);
    initArray(h.subMission, 99);
    initArray(h.missionOK, 99);
    initArray(h.throwPae, 99);
    initArray(h.giriPae, 99);
    h.owner9P = 99;

    initArray(h.eatCounts, 0);
    initArray(h.eatJokboCounts, 0);
    initArray(h.goCount, 0);
    initArray(h.bbuckCount, 0);
    initArray(h.hundulCount, 0);
    initArray(h.checkWolEat, 0);
    initArray(h.checkJokboEvent, 0);
    initArray(h.missionDoubles, 0);
    // The double of a drawn match is carried into the next one, so the reset leaves it alone.
    for (auto& row : h.checkDoubles)
        for (int i = 0; i < H2D_COUNT; ++i)
            if (i != H2D_DRAWN_MATCH) row[i] = 0;
    initArray(h.score, 0);
    h.takePiAbility = 0;
    h.giriPaeCnt = 0;
    h.throwCnt = 0;
    h.boardEmptyIdx = 0;
    h.throwPaePos = 0;
    h.isMissionWho = false;
    h.eatTurnCnt = 0;
    h.piTakeCnt = 0;
    h.doubles[0] = h.doubles[1] = 1;
    h.resetCardTable();  // card 32 is a yol again
    ++h.captureStamp;
}

void MatgoPlay::setMission() {
    H2& h = _h;
    int m = static_cast<int>(_rand.lrand48() % 12);
    for (int i = 0; i < 4; ++i) h.mainMission[i][0] = 4 * m + i;
    h.missionDoubles[0] = 2 + static_cast<int>(_rand.lrand48() % 2);
    int set = static_cast<int>(_rand.lrand48() % 5);
    for (int i = 0; i < 3; ++i) h.subMission[i][0] = kSetMissions[set][i];
    h.missionDoubles[1] = 2 + static_cast<int>(_rand.lrand48() % 2);
    h.selMission = static_cast<int>(_rand.lrand48() % 2);
}

namespace {

constexpr Rand48::Jump kAhead[4] = {Rand48::jump(1), Rand48::jump(2), Rand48::jump(3), Rand48::jump(4)};
constexpr auto kDeck = uint32_t{cards::DECK_SIZE};

// Places all cards but one: draws until a card not yet placed comes up. The draws are exactly those
// of lrand48 one after the other, but four at a time are computed from one state, so they do not wait
// for each other; and no branch asks whether a card is new, since late in the shuffle most draws are
// repeats in no order a branch could guess. Every draw is written to the next position and only a new
// card moves past it. Returns the generator's state after the last draw; `placed` gets the cards.
uint64_t placeAllButOne(uint64_t state, int* mix, uint64_t& placed) {
    placed = 0;
    int pos = 0;
    for (;;) {
        uint64_t next[4];
        for (int k = 0; k < 4; ++k) next[k] = kAhead[k].from(state);
        for (int k = 0; k < 4; ++k) {
            // A draw is below 2^31: the remainder in 32 bits is the same and cheaper.
            const auto card = static_cast<uint32_t>(Rand48::output(next[k])) % kDeck;
            const auto fresh = static_cast<int>(~(placed >> card) & 1);
            mix[pos] = static_cast<int>(card);
            placed |= uint64_t{1} << card;
            pos += fresh;
            if (pos == cards::DECK_SIZE - 1) return next[k];
        }
        state = next[3];
    }
}

// Draws until `last` comes up and returns the state after that draw. It takes some fifty draws on
// average, and they only need to be told apart from it: a draw x shows card c exactly when
// x + 51 - c is a multiple of 51, which one multiplication by the inverse of 51 modulo 2^32 and a
// comparison tell (x is below 2^31, so x + 51 - c does not wrap).
uint64_t drawUntil(uint64_t state, uint32_t last) {
    constexpr uint32_t kInverse = [] {
        uint32_t x = kDeck;  // each Newton step doubles the correct low bits: 3, 6, 12, 24, 48
        for (int i = 0; i < 5; ++i) x *= 2 - kDeck * x;
        return x;
    }();
    static_assert(kInverse * kDeck == 1u);
    constexpr uint32_t kMultiples = UINT32_MAX / kDeck;  // x * kInverse <= this: x is a multiple of 51
    const uint32_t offset = kDeck - last;
    for (;;) {
        uint64_t next[4];
        for (int k = 0; k < 4; ++k) next[k] = kAhead[k].from(state);
        for (int k = 0; k < 4; ++k) {
            const auto x = static_cast<uint32_t>(Rand48::output(next[k])) + offset;
            if (x * kInverse <= kMultiples) return next[k];
        }
        state = next[3];
    }
}

}  // namespace

void MatgoPlay::shuffleH2() {
    // About 230 draws for 51 cards, a quarter of them waiting for the last card.
    uint64_t placed = 0;
    const uint64_t state = placeAllButOne(_rand.state(), _h.mixPaes, placed);
    const auto last = static_cast<uint32_t>(__builtin_ctzll(~placed));
    _h.mixPaes[cards::DECK_SIZE - 1] = static_cast<int>(last);
    _rand.setState(drawUntil(state, last));
}

void MatgoPlay::distributeH2(int step) {
    H2& h = _h;
    const int first = h.winner;
    const int second = 1 - first;
    switch (step) {
        case 0:
            for (int i = 0; i < 23; ++i) h.giriPaes[i] = h.mixPaes[i];
            break;
        case 1:
            for (int i = 0; i < 4; ++i) h.setBottom(i, h.mixPaes[23 + i]);
            break;
        case 2:
            for (int i = 0; i < 5; ++i) h.playerPaes[second][i] = h.mixPaes[27 + i];
            break;
        case 3:
            for (int i = 0; i < 5; ++i) h.playerPaes[first][i] = h.mixPaes[32 + i];
            break;
        case 4:
            for (int i = 0; i < 4; ++i) h.setBottom(4 + i, h.mixPaes[37 + i]);
            break;
        case 5:
            for (int i = 0; i < 5; ++i) h.playerPaes[second][5 + i] = h.mixPaes[41 + i];
            break;
        case 6:
            for (int i = 0; i < 5; ++i) h.playerPaes[first][5 + i] = h.mixPaes[46 + i];
            break;
        default:
            break;
    }
}

int MatgoPlay::gatherBoard(int* captured) {
    H2& h = _h;
    int n = 0;
    for (int s = 0; s < 8; ++s) {
        if (h.boardPaes[s][0] == cards::NONE) continue;
        const int m = h.month(h.boardPaes[s][0]);
        int count = h.boardSlotCount(s);
        for (int t = s + 1; t < 8; ++t) {
            int c = h.boardPaes[t][0];
            if (c == cards::NONE || h.month(c) != m) continue;
            h.boardPaes[s][count++] = c;
            h.setBottom(t, cards::NONE);
        }
        if (m > 12) continue;
        if (count == 2) h.checkWolEat[m - 1] = 1;
        if (count == 3) h.checkWolEat[m - 1] = 2;
        if (count == 4) {
            for (int k = 0; k < 4; ++k) {
                captured[n++] = h.boardPaes[s][k];
                h.eatOne(h.winner, h.boardPaes[s][k]);
                h.boardPaes[s][k] = cards::NONE;
            }
            h.boardPaes[s][0] = captured[n - 4];  // so that the index forgets the month
            h.setBottom(s, cards::NONE);
        }
    }
    return n;
}

bool MatgoPlay::checkPresidentH2(int player) {
    H2& h = _h;
    const int* hand = h.playerPaes[player];
    // Empty, bonus and blank cards make no four of a kind; the months are recorded in the order of
    // their first card in the hand.
    uint8_t inHand[16] = {};
    for (int i = 0; i < 10; ++i)
        if (hand[i] <= 47) ++inHand[h.month(hand[i])];
    bool found = false;
    for (int i = 0; i < 10; ++i) {
        if (hand[i] > 47) continue;
        const int m = h.month(hand[i]);
        if (inHand[m] < 4) continue;
        inHand[m] = 0;  // the later cards of the month are the same four
        int* months = h.checkPresident[player];
        if (months[0] == m || months[1] == m) continue;
        if (months[0] == cards::NONE)
            months[0] = m;
        else
            months[1] = m;
        found = true;
    }
    return found;
}

bool MatgoPlay::checkHandToBoard(int player) {
    H2& h = _h;
    const int p = h.throwPae[0];
    const int m = h.month(p);
    // The first three companions, without a branch per hand card: every card is written to the
    // next free row and only a companion keeps it; the fourth row takes what comes after three.
    int found[4][2];
    int row = 0;
    // All ten places, with those out of play never companions: a loop of fixed length ends where the
    // processor expects it to, one of the turn's length does not.
    const int* hand = h.playerPaes[player];
    const int n = 10 - h.throwCnt;
    for (int i = 0; i < 10; ++i) {
        const int c = hand[i];
        found[row][0] = i;
        found[row][1] = c;
        const bool companion = cards::monthOrEmpty(c) == m;  // an empty place is of month 0
        row += companion & (row < 3) & (i < n);
    }
    for (int k = 0; k < 3; ++k) {
        h.checkBomb[k][0] = k < row ? found[k][0] : cards::NONE;
        h.checkBomb[k][1] = k < row ? found[k][1] : cards::NONE;
    }
    const bool twoCompanions = row >= 2;
    if (twoCompanions) {
        h.checkBomb[2][0] = h.throwPaePos;
        h.checkBomb[2][1] = p;
    }
    // The first slot of the month, and the first empty slot before it (all of them without one).
    const H2::SlotBits board = h.slotBits(m);
    const int match = H2::lowestSlot(board.ofMonth);
    if (match != cards::NONE) {
        h.throwPae[1] = match;
        h.boardEmptyIdx = H2::lowestSlot(board.empty & ((1u << match) - 1));
    } else {
        h.boardEmptyIdx = H2::lowestSlot(board.empty);
    }
    return twoCompanions;
}

int MatgoPlay::firstFreePos(int slot, int from) const {
    for (int k = from; k < 7; ++k)
        if (_h.boardPaes[slot][k] == cards::NONE) return k;
    return -1;
}

void MatgoPlay::stackOnSlot(int slot, int from, int card) {
    // Four cards of a month and the three bonus cards fill a slot exactly; an eighth card means the
    // board lost track of a card.
    const int k = firstFreePos(slot, from);
    if (!RULES_ASSERT(k >= 0, "a card for a full board slot")) return;
    if (k == 0)
        _h.setBottom(slot, card);
    else
        _h.boardPaes[slot][k] = card;
}

void MatgoPlay::putOnEmptySlot(int card) {
    const int s = _h.boardEmptyIdx;
    if (RULES_ASSERT(s >= 0 && s < 12, "no empty board slot for a card that matches nothing"))
        _h.setBottom(s, card);
}

namespace {

// Cards of the slot's own month (a bonus card flipped onto a slot lies among them but does not count).
int monthCardsIn(const H2& h, int slot) {
    int n = 0;
    for (int k = 0; k < 7 && h.boardPaes[slot][k] != cards::NONE; ++k)
        if (h.month(h.boardPaes[slot][k]) != cards::MONTH_BONUS) ++n;
    return n;
}

bool isOwnBBuk(const H2& h, int player, int month) {
    for (int m : h.checkBBuck[player])
        if (m == month) return true;
    return false;
}

// Capturing a bbuk pile takes pi from the opponent: two when it was one's own pile, one otherwise.
void gainForBBukPile(H2& h) {
    if (h.throwCnt <= 8) h.takePiAbility += h.isJaBBuk ? 2 : 1;
}

}  // namespace

int MatgoPlay::checkThrowHandH2Effect(int player) {
    H2& h = _h;
    const int p = h.throwPae[0];
    const int s = h.throwPae[1];
    const bool twoCompanions = h.checkBomb[2][1] != cards::NONE;
    if (s == cards::NONE) {
        putOnEmptySlot(p);
        if (!twoCompanions) return H2E_NONE;
        ++h.checkDoubles[h.now][H2D_SHAKES];  // a shake doubles the score
        ++h.hundulCount[player];
        return H2E_SHAKE;
    }
    const int n = monthCardsIn(h, s);
    if (n == 1 && twoCompanions) {
        // Bomb: the three hand cards go onto the fourth; two blank cards take their hand places.
        h.boardPaes[s][1] = p;
        h.boardPaes[s][2] = h.checkBomb[1][1];
        h.boardPaes[s][3] = h.checkBomb[0][1];
        h.playerPaes[player][h.checkBomb[0][0]] = cards::DUMMY;
        h.playerPaes[player][h.checkBomb[1][0]] = cards::DUMMY;
        ++h.checkDoubles[h.now][H2D_SHAKES];
        initArray(h.checkBomb, 99);
        if (h.throwCnt <= 8) ++h.takePiAbility;
        return H2E_BOMB;
    }
    if (n == 3) {
        stackOnSlot(s, 3, p);
        h.isJaBBuk = isOwnBBuk(h, player, h.month(p));
        gainForBBukPile(h);
        return H2E_EAT_BBUK;
    }
    if (n == 1) {
        stackOnSlot(s, 1, p);
        return H2E_NONE;
    }
    stackOnSlot(s, 2, p);
    return H2E_CHOOSE;
}

int MatgoPlay::findGiri2BoardPos() {
    H2& h = _h;
    // The first empty slot and the first slot of the flipped card's month.
    const H2::SlotBits board = h.slotBits(h.month(h.giriPae[0]));
    h.boardEmptyIdx = H2::lowestSlot(board.empty);
    const int match = H2::lowestSlot(board.ofMonth);
    if (match == cards::NONE) return h.boardEmptyIdx;
    h.giriPae[1] = match;
    return match;
}

int MatgoPlay::checkGiriH2Effect(int player) {
    H2& h = _h;
    const int g0 = h.giriPae[0];
    const int mP = h.month(h.throwPae[0]);
    const int mG = h.month(g0);
    const int s = h.throwPae[1];
    const int g = h.giriPae[1];
    const bool lastCycle = h.throwCnt > 8;

    if (mG == mP) {
        if (s == cards::NONE) {
            // Jjok: the flipped card pairs the played card, which lay alone.
            h.boardPaes[g][1] = g0;
            return lastCycle ? H2E_NONE : H2E_JJOK;
        }
        if (monthCardsIn(h, s) == 3 && h.month(h.boardPaes[s][1]) == h.month(h.boardPaes[s][2])) {
            stackOnSlot(s, 3, g0);
            return lastCycle ? H2E_NONE : H2E_DDADAK;
        }
        if (lastCycle) {
            // No bbuk in the last cycle: the played card's capture stands and the flip lies alone.
            putOnEmptySlot(g0);
            h.giriPae[1] = cards::NONE;
            return H2E_NONE;
        }
        stackOnSlot(g, 2, g0);
        ++h.bbuckCount[player];
        for (int& m : h.checkBBuck[player]) {
            if (m == cards::NONE) {
                m = mP;
                break;
            }
        }
        h.checkWolEat[mP - 1] = 2;
        return H2E_BBUK;
    }
    if (g == cards::NONE) {
        putOnEmptySlot(g0);
        return H2E_NONE;
    }
    const int n = monthCardsIn(h, g);
    if (n == 3) {
        stackOnSlot(g, 3, g0);
        h.isJaBBuk = isOwnBBuk(h, player, mG);
        gainForBBukPile(h);
        return H2E_EAT_BBUK;
    }
    if (n == 2) {
        stackOnSlot(g, 2, g0);
        return H2E_CHOOSE;
    }
    stackOnSlot(g, 1, g0);
    return H2E_NONE;
}
