#include "rules/MatgoAI.h"

#include <array>

#include "rules/PopCount.h"

namespace {

// The set a bird or ribbon belongs to (0 godori, 1 chongdan, 2 hongdan, 3 chodan), or -1; by card.
constexpr int8_t kSetOfCard[cards::TABLE_SIZE] = {-1, 2,  -1, -1,  // month 1: the red ribbon
                                                  0,  2,  -1, -1,  // month 2: a bird, the red ribbon
                                                  -1, 2,  -1, -1,  // month 3
                                                  0,  3,  -1, -1,  // month 4: a bird, the grass ribbon
                                                  -1, 3,  -1, -1,  // month 5
                                                  -1, 1,  -1, -1,  // month 6: the blue ribbon
                                                  -1, 3,  -1, -1,  // month 7
                                                  -1, 0,  -1, -1,  // month 8: a bird
                                                  -1, 1,  -1, -1,  // month 9
                                                  -1, 1,  -1, -1,  // month 10
                                                  -1, -1, -1, -1,  // month 11
                                                  -1, -1, -1, -1,  // month 12: its ribbon belongs to no set
                                                  -1, -1, -1, -1, -1};
int setOf(int card) {
    return kSetOfCard[card];
}

// The sets each month feeds, as bits (1 godori, 2 chongdan, 4 hongdan, 8 chodan); by month.
constexpr uint8_t kSetsOfMonth[15] = {0, 4, 1 | 4, 4, 1 | 8, 8, 2, 8, 1, 2, 2, 0, 0, 0, 0};

}  // namespace

// ====================================================================================== blunders ====

bool MatgoAI::isMistake(int) {
    const bool pushed = pushCount != 0;
    const int L = level;
    if (L > 900) return pushed && random(6) == 0;
    if (L <= 100) return random(2) == 0;
    // Levels 101..900 in steps of a hundred: the divisor with and without a push behind the opponent.
    static constexpr int kWithPush[8] = {2, 2, 2, 3, 3, 4, 4, 5};
    static constexpr int kWithout[8] = {3, 4, 5, 6, 7, 8, 9, 10};
    const int band = (L - 101) / 100;  // 0 for 101..200, 7 for 801..900
    return random(pushed ? kWithPush[band] : kWithout[band]) == 0;
}

// ==================================================================================== set states ====

namespace {

// The card choice reads the match and nothing else, so it is written on a const match: the hint runs
// it on the real match without a copy.

// The kwang cards and the kwang months, as bits by card and by month.
constexpr uint64_t kKwangCards = (1ull << 0) | (1ull << 8) | (1ull << 28) | (1ull << 40) | (1ull << 44);
constexpr unsigned kKwangMonths = (1u << 1) | (1u << 3) | (1u << 8) | (1u << 11) | (1u << 12);
unsigned bit(bool b, int at) {
    return static_cast<unsigned>(b) << at;
}
bool kwangCard(int card) {
    return (kKwangCards >> card) & 1;
}
bool kwangMonth(int m) {
    return (kKwangMonths >> m) & 1;
}
// The set bit of a card (1 godori, 2 chongdan, 4 hongdan, 8 chodan), or 0.
constexpr auto kSetBitOfCard = [] {
    std::array<uint8_t, cards::TABLE_SIZE> bits{};
    for (int c = 0; c < cards::TABLE_SIZE; ++c)
        bits[c] = kSetOfCard[c] < 0 ? 0 : static_cast<uint8_t>(1 << kSetOfCard[c]);
    return bits;
}();
unsigned setBit(int card) {
    return kSetBitOfCard[card];
}

// What the rules ask of the captures, once per choice instead of once per card and rule. The tests
// below combine bits with & and | rather than && and ||: the cards of a hand come in no order a
// branch could learn, and a wrong guess costs more than the test.
struct ChoiceContext {
    unsigned hot = 0;        // sets one player holds two of while the other holds none
    unsigned dead = 0;       // sets both players hold a card of
    unsigned oppFresh = 0;   // sets the opponent holds no card of
    unsigned open = 0;       // sets still worth starting (throw-away rule 7)
    bool manyKwang = false;  // someone holds three kwang or more
    bool fewKwang = false;   // nobody holds more than one kwang
    bool gukjinTaken = false;

    ChoiceContext(const H2& h, int a) {
        const int o = 1 - a;
        const int* mine = h.eatJokboCounts[a];
        const int* theirs = h.eatJokboCounts[o];
        for (int set = 0; set < 4; ++set) {
            const int x = h.eatJokboCounts[0][set], y = h.eatJokboCounts[1][set];
            hot |= bit(((x == 2) & (y == 0)) | ((x == 0) & (y == 2)), set);
            dead |= bit((x >= 1) & (y >= 1), set);
            oppFresh |= bit(theirs[set] == 0, set);
        }
        open = bit((mine[0] < 2) & (theirs[0] < 2), 0) | bit((mine[1] <= 1) & (theirs[1] < 2), 1) |
               bit((mine[2] < 2) & (theirs[2] < 2), 2) | bit((mine[3] <= 1) & (theirs[3] <= 1), 3);
        manyKwang = (h.eatCounts[a][0] >= 3) | (h.eatCounts[o][0] >= 3);
        fewKwang = (h.eatCounts[0][0] <= 1) & (h.eatCounts[1][0] <= 1);
        gukjinTaken = h.owner9P != cards::NONE;
    }
    bool isDead(int set) const { return (dead >> set) & 1; }
    // Capture rules 0 and 2: a kwang while someone is near a kwang score, or a card of a set one
    // player is one card away from.
    bool valueCard(int card) const { return (manyKwang & kwangCard(card)) | ((setBit(card) & hot) != 0); }
    // Rules 3 and 4: the same for a whole month.
    bool valueMonth(int m) const { return (manyKwang & kwangMonth(m)) | ((kSetsOfMonth[m] & hot) != 0); }
    // Rules 6 and 7: a kwang, or a card of a set the opponent has not started.
    bool freeCard(int card) const { return kwangCard(card) | ((setBit(card) & oppFresh) != 0); }
};

using MoveCodes = int[2][10];

// The capture rules (0..9, in order of preference) that would play hand position i, as bits.
unsigned possibleRules(const H2& h, const ChoiceContext& c, const MoveCodes& codes, int a, int i) {
    const int code = codes[0][i];
    const int card = h.playerPaes[a][i];
    if (card == cards::NONE) return 0;
    // A card of a month seen before (codes 2 and 3): only three rules look at it.
    if ((code == 2) | (code == 3))
        return bit(true, 3) | bit(h.checkWolEat[h.month(card) - 1] == 2, 0) | bit(code == 3, 1);
    if (code != 0) return 0;
    // A fresh month, with its card on the board.
    const int b = h.boardPaes[codes[1][i]][0];
    const int kb = h.kind(b), kc = h.kind(card);
    const bool gukjin = b == cards::GUKJIN;
    unsigned bits = 1u << 9;
    bits |= bit(c.valueCard(b), 0);
    bits |= bit((kb == PAE_SSANGPI) | gukjin, 1);
    bits |= bit(c.valueCard(card), 2);
    bits |= bit(c.valueMonth(h.month(b)), 3);
    bits |= bit(c.valueMonth(h.month(card)), 4);
    bits |= bit((kc == PAE_SSANGPI) | gukjin, 5);
    bits |= bit(c.freeCard(b), 6);
    bits |= bit(c.freeCard(card), 7);
    bits |= bit((kc == PAE_PI) & (kb == PAE_PI), 8);
    return bits;
}

// The throw-away rules (0..8) that pick hand position i, as bits (rule 3 then plays position i + 2).
unsigned impossibleRules(const H2& h, const ChoiceContext& c, int a, int i) {
    const int n = 10 - h.throwCnt;
    const int* hand = h.playerPaes[a];
    const int card = hand[i];
    if (card == cards::NONE) return 0;
    const int m = h.month(card);
    if (m == cards::MONTH_BONUS) return 1u << 0;
    if (m == cards::MONTH_DUMMY) return 1u << 1;
    if (m > 12) return 0;
    const int k = h.kind(card);
    const int w = h.checkWolEat[m - 1];
    // The next two hand cards, when there are: empty and out-of-hand places read as no month.
    const int c1 = i + 1 < n ? hand[i + 1] : cards::NONE;
    const int c2 = i + 2 < n ? hand[i + 2] : cards::NONE;
    const bool nextSame = c1 != cards::NONE && h.month(c1) == m;
    const bool thirdSame = c2 != cards::NONE && h.month(c2) == m;
    const bool yol = k == PAE_YOL, ribbon = k == PAE_O, kwang = k == PAE_KWANG;
    // The dead-set months: a bird month whose other set is dead too, the kwang months of dead sets
    // while kwang are scarce, the blue-ribbon months once card 32 is gone.
    const bool birdDead = c.isDead(0) & (((m == 2) & c.isDead(2)) | ((m == 4) & c.isDead(3)));
    const bool eightDead = c.isDead(0) & (m == 8) & c.fewKwang;
    const bool redDead = ((m == 1) | (m == 3)) & c.isDead(2) & c.fewKwang;
    const bool blueDead = ((m == 6) | (m == 9) | (m == 10)) & c.isDead(1) & c.gukjinTaken;
    // Rules 4 and 5 take the first of these that applies, in this order.
    bool four, five;
    if (birdDead) {
        four = yol;
        five = true;
    } else if (eightDead) {
        four = yol;
        five = !kwang;
    } else if (redDead) {
        four = ribbon;
        five = !kwang;
    } else {
        four = blueDead & ribbon;
        five = blueDead;
    }
    const bool six = (birdDead | eightDead) ? yol : (redDead | blueDead) & ribbon;
    unsigned bits = bit(nextSame & (w == 1), 2) | bit(nextSame & thirdSame, 3);
    bits |= (bit(four, 4) | bit(five, 5)) & (w == 0 ? ~0u : 0u);
    bits |= (bit(six, 6)) & (w == 1 ? ~0u : 0u);
    bits |= bit((kSetsOfMonth[m] & c.open) != 0, 7);
    bits |= bit(c.fewKwang & kwangMonth(m), 8);
    return bits;
}

// The lowest rule of `bits` below `limit`, or `limit`.
int firstRule(unsigned bits, int limit) {
    return __builtin_ctz((bits & ((1u << limit) - 1)) | (1u << limit));
}

}  // namespace

// =================================================================================== card choice ====

int MatgoAI::decideThrowPae(int a) {
    H2& h = _h;
    const int n = 10 - h.throwCnt;
    if (a == 1 && isMistake(0)) return n - 1;
    h.findEatPae(a);
    return chooseCard(h, a, h.checkPossibleEat);
}

int MatgoAI::chooseCard(const H2& h, int a, const int (&codes)[2][10]) {
    const int o = 1 - a;
    const int n = 10 - h.throwCnt;
    unsigned bonusAt = 0, captureAt = 0;  // hand positions of bonus cards and of capturing cards, as bits
    for (int i = 0; i < n; ++i) {
        const int code = codes[0][i];
        bonusAt |= bit(code == 1, i);
        captureAt |= bit((code == 0) | (code == 2) | (code == 3), i);
    }
    const int bonus = popCount(bonusAt);
    const int firstBonus = bonusAt ? __builtin_ctz(bonusAt) : -1;
    // Play a bonus card while it can still take a double or triple pi: it takes the opponent's last
    // single pi otherwise, or when the opponent has fewer singles than we have bonus cards.
    const int singles = h.eatCounts[o][3];
    const bool hasBigPi = h.eatCounts[o][4] > 0 || h.eatCounts[o][5] > 0;
    if (((bonus == 1 && singles == 0) || (bonus == 2 && singles == 1) || (bonus == 3 && singles == 2)) &&
        hasBigPi)
        return firstBonus;
    // The rules are tried in order and, within a rule, the hand from the left: that is the card
    // with the lowest (rule, position). One walk over the hand finds it.
    const ChoiceContext context(h, a);
    int pos = 0;
    if (captureAt != 0) {
        // Only the capturing cards, from the left.
        int best = 10;
        for (unsigned left = captureAt; left != 0; left &= left - 1) {
            const int i = __builtin_ctz(left);
            const int rule = firstRule(possibleRules(h, context, codes, a, i), best);
            pos = rule < best ? i : pos;
            best = rule < best ? rule : best;
        }
        return pos;
    }
    int best = 9;
    for (int i = 0; i < n; ++i) {
        const int rule = firstRule(impossibleRules(h, context, a, i), best);
        const int at = rule == 3 ? i + 2 : i;
        pos = rule < best ? at : pos;
        best = rule < best ? rule : best;
    }
    return pos;
}

int MatgoAI::decideInEatPossiblePaes(int a, int rule, int) {
    const ChoiceContext context(_h, a);
    for (int i = 0; i < 10 - _h.throwCnt; ++i)
        if ((possibleRules(_h, context, _h.checkPossibleEat, a, i) >> rule) & 1) return i;
    return cards::NONE;
}

int MatgoAI::decideInEatImpossiblePaes(int a, int rule) {
    const ChoiceContext context(_h, a);
    for (int i = 0; i < 10 - _h.throwCnt; ++i)
        if ((impossibleRules(_h, context, a, i) >> rule) & 1) return rule == 3 ? i + 2 : i;
    return cards::NONE;
}

// ================================================================================ other decisions ====

int MatgoAI::decideSamePae(int slot, int a) {
    const H2& h = _h;
    const int o = 1 - a;
    auto pairScore = [](int mine, int theirs, int high) {
        if ((mine == 2 && theirs == 0) || (mine == 0 && theirs == 2)) return high;
        if ((mine == 0 && theirs == 1) || (mine == 1 && theirs == 0)) return 2;
        return 0;
    };
    auto value = [&](int card) {
        const int k = h.kind(card);
        const int m = h.month(card);
        if (k == PAE_KWANG) {
            const int ka = h.eatCounts[a][0], ko = h.eatCounts[o][0];
            if (ka == 4 || ko == 4) return 15;
            if (ka == 3 || ko == 3) return 5;
            if (ka == 2 || ko == 2) return 4;
            int inHand = 0;
            for (int i = 0; i < 10 - h.throwCnt; ++i) {
                int c = h.playerPaes[a][i];
                if (c != cards::NONE && h.kind(c) == PAE_KWANG) ++inHand;
            }
            return inHand >= 2 ? 3 : 2;
        }
        if (k == PAE_YOL) {
            int v = 0;
            if (cards::isGodori(card))
                v = pairScore(h.eatJokboCounts[a][0], h.eatJokboCounts[o][0], 6);
            else if (card == cards::GUKJIN)
                v = 3;
            if (h.eatCounts[a][1] == 6) v += 4;
            return v;
        }
        if (k == PAE_O) {
            int set = -1;
            if (m >= 1 && m <= 3)
                set = 2;
            else if (m == 4 || m == 5 || m == 7)
                set = 3;
            else if (m == 6 || m == 9 || m == 10)
                set = 1;
            if (set < 0) return 0;  // the month-12 ribbon belongs to no set
            return pairScore(h.eatJokboCounts[a][set], h.eatJokboCounts[o][set], 4);
        }
        if (k == PAE_PI) return 1;
        if (k == PAE_SSANGPI) return 3;
        return 0;
    };
    const int v0 = value(h.boardPaes[slot][0]);
    const int v1 = value(h.boardPaes[slot][1]);
    if (v0 == v1) return random(2);
    const int stays = v0 < v1 ? 0 : 1;  // the lower card stays on the board
    return isMistake(0) ? 1 - stays : stays;
}

bool MatgoAI::decidePresident(int a) {
    const H2& h = _h;
    int kwang = 0, bigPi = 0, birds = 0, sets[4] = {0, 0, 0, 0};
    for (int c : h.playerPaes[a]) {
        if (c == cards::NONE) continue;
        int k = h.kind(c);
        if (k == PAE_KWANG) ++kwang;
        if (k == PAE_SSANGPI || k == PAE_SAMPI) ++bigPi;
        if (cards::isGodori(c)) ++birds;
        int set = setOf(c);
        if (set > 0) ++sets[set];
    }
    bool goOn = bigPi >= 3 || kwang >= 3 || birds >= 2 || sets[1] >= 3 || sets[2] >= 3 || sets[3] >= 3;
    return goOn != isMistake(0);
}

bool MatgoAI::decideMove9P(int a) {
    const H2& h = _h;
    const int o = 1 - a;
    const int y = h.eatCounts[a][1];
    bool move = false;
    if (y < 7) {
        int yolInHand = 0;
        for (int i = 0; i < 10 - h.throwCnt; ++i) {
            int c = h.playerPaes[a][i];
            if (c != cards::NONE && h.kind(c) == PAE_YOL) ++yolInHand;
        }
        move = y + yolInHand < 6 || h.eatCounts[o][1] > 1;
    }
    return move != isMistake(0);
}

bool MatgoAI::decideGoStop(int a) {
    const H2& h = _h;
    const int o = 1 - a;
    const int t = h.score[o][0] + h.goCount[o];
    if (t <= 2) return random(5) != 0;
    if (t <= 4) return random(2) == 0;
    return random(10) == 0;
}
