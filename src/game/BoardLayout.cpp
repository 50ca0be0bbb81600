/*
 * Turns slot, hand and pile indexes into screen positions, from constant tables and without state.
 * Stack places start from the slot's origin, and pile positions from a spacing that depends on the
 * number of cards. The position functions index the slot table unchecked, so slots must be 0 to
 * 11.
 */
#include "game/BoardLayout.h"

#include "rules/H2.h"

namespace BoardLayout {

engine::Vec2 slotOrigin(int slot) {
    // Moves the table's centre-based point to the screen and flips y: slot 0 at (-90, -199)
    // becomes (150, 599).
    return {240 + boardPaeXY[slot][0], 400 - boardPaeXY[slot][1]};
}

StackPlace stackPlace(int slot, int place) {
    const float y = boardPaeXY[slot][1];
    const float rot = boardPaeXY[slot][2];
    engine::Vec2 p = slotOrigin(slot);
    p.y += (y < -150 ? 8.0f : -8.0f) * static_cast<float>(place);
    const float r = place == 0 ? 0 : (place % 2 == 1 ? rot : -rot);
    return {p, r, place + 3};
}

int findBoardPos(const H2& h, int slot) {
    if (slot < 0 || slot >= 12) return -1;
    // 99 marks an empty place.
    for (int k = 0; k < 7; ++k)
        if (h.boardPaes[slot][k] == 99) return k;
    return -1;
}

OORect handRect(int i) {
    return {65.0f * static_cast<float>(i % 5), i < 5 ? 150.0f : 50.0f, 65, 98};
}

engine::Vec2 handRestPos(int i) {
    const OORect r = handRect(i);
    return {r.x + 32.5f, r.y};
}

EatPot eatPotOfKind(int kind) {
    switch (kind) {
        case PAE_KWANG:
            return EAT_KWANG;
        case PAE_YOL:
            return EAT_YOL;
        case PAE_O:
            return EAT_TTI;
        case PAE_PI:
        case PAE_SSANGPI:
        case PAE_SAMPI:
            return EAT_PI;
        default:
            return EAT_NONE;
    }
}

float calcEatPaeSpace(EatPot pot, int n) {
    switch (pot) {
        case EAT_KWANG:
            return n < 4 ? 18.0f : n == 4 ? 12.0f : 10.0f;
        case EAT_YOL:
        case EAT_TTI:
            return n < 4 ? 18.0f : n == 4 ? 13.0f : 62.0f / static_cast<float>(n - 1);
        case EAT_PI:
            // From seven cards on, the first and last stay 91 apart: 14 cards lie 7 apart.
            return n < 7 ? 18.0f : 91.0f / static_cast<float>(n - 1);
        default:
            return 0;
    }
}

float eatPaeX(EatPot pot, int i, int n) {
    if (pot == EAT_NONE) return 0;
    return eatPaeXY[pot] + 21 + calcEatPaeSpace(pot, n) * static_cast<float>(i);
}

float eatPaeY(int player) {
    return eatPaeXY[4 + player];
}

OORect eatArea(int n, engine::Vec2 first, engine::Vec2 last) {
    if (n <= 0) return {};
    // Pads the card centres by half a card, so a single card gives a 42 by 67 box.
    return {first.x - 21, first.y + 33, last.x - first.x + 42, 67};
}

}  // namespace BoardLayout
