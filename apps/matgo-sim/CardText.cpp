/*
 * Turns card numbers, card kinds and effect codes into short words for the logs. cardListText
 * builds on cardName, which takes the month and kind from the rules object and the kind's word
 * from kindName. Values outside the known ranges give a placeholder instead of failing.
 */
#include "CardText.h"

const char* kindName(int kind) {
    switch (kind) {
        case PAE_KWANG:
            return "kwang";
        case PAE_YOL:
            return "yol";
        case PAE_O:
            return "tti";
        case PAE_PI:
            return "pi";
        case PAE_SSANGPI:
            return "ssangpi";
        case PAE_SAMPI:
            return "sampi";
        case PAE_DUMMY:
            return "blank";
        default:
            return "?";
    }
}

// Card 12 of month 4 and kind PAE_YOL reads "12(m4 yol)". A number outside the card table gives
// "-", and a month above 12 that is not the bonus month is left out.
std::string cardName(const H2& h, int card) {
    if (card < 0 || card >= cards::TABLE_SIZE) return "-";
    std::string s = std::to_string(card) + "(";
    int m = h.month(card);
    if (m == cards::MONTH_BONUS)
        s += "bonus ";
    else if (m <= 12)
        s += "m" + std::to_string(m) + " ";
    s += kindName(h.kind(card));
    return s + ")";
}

std::string cardListText(const H2& h, const int* list, int n) {
    std::string s = "[";
    // The index cannot decide the separator, because empty places are skipped and the first
    // printed card may stand later in the list.
    bool first = true;
    for (int i = 0; i < n; ++i) {
        if (list[i] == cards::NONE) continue;
        if (!first) s += " ";
        s += cardName(h, list[i]);
        first = false;
    }
    return s + "]";
}

// The names are indexed by the effect code, so their order must follow the H2E_ values, with
// "none" at H2E_NONE. A new effect needs its name at the same position.
const char* effectName(int effect) {
    static const char* kNames[] = {"jjok",
                                   "bbuk",
                                   "ddadak",
                                   "eat-own-bbuk",
                                   "eat-bbuk",
                                   "choose",
                                   "quiet",
                                   "bomb",
                                   "shake",
                                   "sweep",
                                   "3-kwang",
                                   "4-kwang",
                                   "5-kwang",
                                   "godori",
                                   "chongdan",
                                   "hongdan",
                                   "chodan",
                                   "godori-warning",
                                   "chongdan-warning",
                                   "hongdan-warning",
                                   "chodan-warning",
                                   "nagari",
                                   "four-of-a-kind",
                                   "go",
                                   "stop",
                                   "mission",
                                   "none"};
    return effect >= 0 && effect <= H2E_NONE ? kNames[effect] : "?";
}
