#pragma once

// Card numbers and kinds of the hwatu deck.
//
// Cards 0-47 are the twelve months, four a month, month by month (card 4(m-1) opens month m).
// 48 and 49 are the double-pi bonus cards and 50 the triple-pi bonus card (month 13); 51 is the blank
// card left in a hand after a bomb (month 14); 52 exists in the table only and is never dealt.
// 99 marks an empty entry in every card array and slot index.

namespace cards {

constexpr int NONE = 99;
constexpr int DECK_SIZE = 51;   // cards 0..50 are shuffled and dealt
constexpr int TABLE_SIZE = 53;  // entries of the card table
constexpr int DUMMY = 51;
constexpr int GUKJIN = 32;      // the month-9 animal that may become a double pi
constexpr int KWANG_RAIN = 44;  // the month-12 kwang, which lowers a three-kwang score

constexpr int MONTH_BONUS = 13;
constexpr int MONTH_DUMMY = 14;

}  // namespace cards

enum PaeKind {
    PAE_KWANG = 1,
    PAE_YOL = 2,
    PAE_O = 3,
    PAE_PI = 4,
    PAE_SSANGPI = 5,
    PAE_SAMPI = 6,
    PAE_DUMMY = 7,
};

namespace cards {

// The card sets that score together and that missions and announcements talk about.
constexpr int GODORI[3] = {4, 12, 29};
constexpr int HONGDAN[3] = {1, 5, 9};
constexpr int CHONGDAN[3] = {21, 33, 37};
constexpr int CHODAN[3] = {13, 17, 25};
constexpr int DOUBLE_PI_CARDS[3] = {32, 41, 47};

// The month of any card number or of the empty entry 99 (month 0), from a table: the board and hand
// walks read months of places that may be empty without a test first. A card's month never
// changes during a match (only card 32's kind does), so this agrees with H2::month() everywhere.
constexpr int EMPTY_MONTH = 0;
inline constexpr struct MonthTable {
    unsigned char of[NONE + 1] = {};
    constexpr MonthTable() {
        for (int c = 0; c < 48; ++c) of[c] = static_cast<unsigned char>(c / 4 + 1);
        of[48] = of[49] = of[50] = of[52] = MONTH_BONUS;
        of[DUMMY] = MONTH_DUMMY;
    }
} kMonths{};
inline int monthOrEmpty(int c) {
    return kMonths.of[c];
}

inline bool isGodori(int c) {
    return c == 4 || c == 12 || c == 29;
}
inline bool isHongdan(int c) {
    return c == 1 || c == 5 || c == 9;
}
inline bool isChongdan(int c) {
    return c == 21 || c == 33 || c == 37;
}
inline bool isChodan(int c) {
    return c == 13 || c == 17 || c == 25;
}
inline bool isKwangCard(int c) {
    return c == 0 || c == 8 || c == 28 || c == 40 || c == 44;
}
inline bool isKwangMonth(int m) {
    return m == 1 || m == 3 || m == 8 || m == 11 || m == 12;
}

}  // namespace cards
