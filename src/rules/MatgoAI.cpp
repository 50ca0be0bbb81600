#include "rules/MatgoAI.h"

namespace {

// The set a bird or ribbon belongs to (0 godori, 1 chongdan, 2 hongdan, 3 chodan), or -1; by card.
constexpr int8_t kSetOfCard[cards::TABLE_SIZE] = {
    -1, 2,  -1, -1,  // month 1: the red ribbon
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
int setOf(int card) { return kSetOfCard[card]; }

// The sets each month feeds, as bits (1 godori, 2 chongdan, 4 hongdan, 8 chodan); by month.
constexpr uint8_t kSetsOfMonth[15] = {0, 4, 1 | 4, 4, 1 | 8, 8, 2, 8, 1, 2, 2, 0, 0, 0, 0};
bool isSetMonth(int set, int m) { return (kSetsOfMonth[m] >> set) & 1; }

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

bool MatgoAI::isHot(int set) const {
    int a = _h.eatJokboCounts[0][set];
    int b = _h.eatJokboCounts[1][set];
    return (a == 2 && b == 0) || (a == 0 && b == 2);
}

bool MatgoAI::isDead(int set) const { return _h.eatJokboCounts[0][set] >= 1 && _h.eatJokboCounts[1][set] >= 1; }

bool MatgoAI::valueCardTest(int a, int card) const {
    const int o = 1 - a;
    if ((_h.eatCounts[a][0] >= 3 || _h.eatCounts[o][0] >= 3) && cards::isKwangCard(card)) return true;
    int set = setOf(card);
    return set >= 0 && isHot(set);
}

bool MatgoAI::valueMonthTest(int a, int m) const {
    const int o = 1 - a;
    if ((_h.eatCounts[a][0] >= 3 || _h.eatCounts[o][0] >= 3) && cards::isKwangMonth(m)) return true;
    const uint8_t sets = kSetsOfMonth[m];
    for (int set = 0; set < 4; ++set)
        if (((sets >> set) & 1) && isHot(set)) return true;
    return false;
}

bool MatgoAI::freeCardTest(int a, int card) const {
    const int o = 1 - a;
    if (cards::isKwangCard(card)) return true;
    int set = setOf(card);
    return set >= 0 && _h.eatJokboCounts[o][set] == 0;
}

// =================================================================================== card choice ====

int MatgoAI::decideThrowPae(int a) {
    H2& h = _h;
    const int o = 1 - a;
    const int n = 10 - h.throwCnt;
    if (a == 1 && isMistake(0)) return n - 1;
    h.findEatPae(a);
    int bonus = 0, capturing = 0, firstBonus = -1;
    for (int i = 0; i < n; ++i) {
        int code = h.checkPossibleEat[0][i];
        if (code == 1) {
            ++bonus;
            if (firstBonus < 0) firstBonus = i;
        }
        if (code == 0 || code == 2 || code == 3) ++capturing;
    }
    // Play a bonus card while it can still take a double or triple pi: it takes the opponent's last
    // single pi otherwise, or when the opponent has fewer singles than we have bonus cards.
    const int singles = h.eatCounts[o][3];
    const bool hasBigPi = h.eatCounts[o][4] > 0 || h.eatCounts[o][5] > 0;
    if (((bonus == 1 && singles == 0) || (bonus == 2 && singles == 1) || (bonus == 3 && singles == 2)) && hasBigPi)
        return firstBonus;
    if (capturing == 0) {
        for (int rule = 0; rule <= 8; ++rule) {
            int pos = decideInEatImpossiblePaes(a, rule);
            if (pos != cards::NONE) return pos;
        }
        return 0;
    }
    for (int rule = 0; rule <= 9; ++rule) {
        int pos = decideInEatPossiblePaes(a, rule, 0);
        if (pos != cards::NONE) return pos;
    }
    return 0;
}

int MatgoAI::decideInEatPossiblePaes(int a, int rule, int) {
    const H2& h = _h;
    const int n = 10 - h.throwCnt;
    for (int i = 0; i < n; ++i) {
        const int code = h.checkPossibleEat[0][i];
        const int card = h.playerPaes[a][i];
        if (card == cards::NONE) continue;
        if (code == 2 || code == 3) {
            bool take = (rule == 0 && h.checkWolEat[h.month(card) - 1] == 2) || (rule == 1 && code == 3) || rule == 3;
            if (take) return i;
            continue;
        }
        if (code != 0) continue;
        const int slot = h.checkPossibleEat[1][i];
        const int b = h.boardPaes[slot][0];
        bool take = false;
        switch (rule) {
            case 0: take = valueCardTest(a, b); break;
            case 1: take = h.kind(b) == PAE_SSANGPI || b == cards::GUKJIN; break;
            case 2: take = valueCardTest(a, card); break;
            case 3: take = valueMonthTest(a, h.month(b)); break;
            case 4: take = valueMonthTest(a, h.month(card)); break;
            case 5: take = h.kind(card) == PAE_SSANGPI || b == cards::GUKJIN; break;
            case 6: take = freeCardTest(a, b); break;
            case 7: take = freeCardTest(a, card); break;
            case 8: take = h.kind(card) == PAE_PI && h.kind(b) == PAE_PI; break;
            case 9: take = true; break;
            default: break;
        }
        if (take) return i;
    }
    return cards::NONE;
}

int MatgoAI::decideInEatImpossiblePaes(int a, int rule) {
    const H2& h = _h;
    const int o = 1 - a;
    const int n = 10 - h.throwCnt;
    const int* hand = h.playerPaes[a];
    const bool fewKwang = h.eatCounts[0][0] <= 1 && h.eatCounts[1][0] <= 1;
    const bool gukjinTaken = h.owner9P != cards::NONE;
    for (int i = 0; i < n; ++i) {
        const int card = hand[i];
        if (card == cards::NONE) continue;
        const int m = h.month(card);
        const int k = h.kind(card);
        const bool monthCard = m <= 12;
        const int w = monthCard ? h.checkWolEat[m - 1] : -1;
        switch (rule) {
            case 0:
                if (m == cards::MONTH_BONUS) return i;
                break;
            case 1:
                if (m == cards::MONTH_DUMMY) return i;
                break;
            case 2:
                if (monthCard && i + 1 < n && hand[i + 1] != cards::NONE && h.month(hand[i + 1]) == m && w == 1)
                    return i;
                break;
            case 3:
                if (monthCard && i + 2 < n && hand[i + 1] != cards::NONE && hand[i + 2] != cards::NONE &&
                    h.month(hand[i + 1]) == m && h.month(hand[i + 2]) == m)
                    return i + 2;
                break;
            case 4:
            case 5: {
                if (!monthCard || w != 0) break;
                const bool onlyKind = rule == 4;
                if (isDead(0) && ((m == 2 && isDead(2)) || (m == 4 && isDead(3)))) {
                    if (!onlyKind || k == PAE_YOL) return i;
                } else if (isDead(0) && m == 8 && fewKwang) {
                    if (onlyKind ? k == PAE_YOL : k != PAE_KWANG) return i;
                } else if ((m == 1 || m == 3) && isDead(2) && fewKwang) {
                    if (onlyKind ? k == PAE_O : k != PAE_KWANG) return i;
                } else if ((m == 6 || m == 9 || m == 10) && isDead(1) && gukjinTaken) {
                    if (!onlyKind || k == PAE_O) return i;
                }
                break;
            }
            case 6: {
                if (!monthCard || w != 1) break;
                if (isDead(0) && ((m == 2 && isDead(2)) || (m == 4 && isDead(3)) || (m == 8 && fewKwang))) {
                    if (k == PAE_YOL) return i;
                } else if ((m == 1 || m == 3) && isDead(2) && fewKwang) {
                    if (k == PAE_O) return i;
                } else if ((m == 6 || m == 9 || m == 10) && isDead(1) && gukjinTaken) {
                    if (k == PAE_O) return i;
                }
                break;
            }
            case 7: {
                if (!monthCard) break;
                const int* mine = h.eatJokboCounts[a];
                const int* theirs = h.eatJokboCounts[o];
                if ((isSetMonth(0, m) && mine[0] < 2 && theirs[0] < 2) ||
                    (isSetMonth(1, m) && mine[1] <= 1 && theirs[1] < 2) ||
                    (isSetMonth(2, m) && mine[2] < 2 && theirs[2] < 2) ||
                    (isSetMonth(3, m) && mine[3] <= 1 && theirs[3] <= 1))
                    return i;
                break;
            }
            case 8:
                if (monthCard && fewKwang && cards::isKwangMonth(m)) return i;
                break;
            default:
                break;
        }
    }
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
            if (m >= 1 && m <= 3) set = 2;
            else if (m == 4 || m == 5 || m == 7) set = 3;
            else if (m == 6 || m == 9 || m == 10) set = 1;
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
