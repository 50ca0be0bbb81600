#pragma once
#include <initializer_list>

#include "rules/H2.h"

// Builds match positions by hand: an empty table, then hands, board slots and captures as lists.
struct Position {
    H2 h;

    Position& hand(int player, std::initializer_list<int> cardList) {
        int i = 0;
        for (int c : cardList) h.playerPaes[player][i++] = c;
        return *this;
    }
    Position& slot(int s, std::initializer_list<int> cardList) {
        int k = 0;
        for (int c : cardList) h.boardPaes[s][k++] = c;
        h.indexBoard();
        return *this;
    }
    Position& captured(int player, std::initializer_list<int> cardList) {
        for (int c : cardList) h.eatOne(player, c);
        return *this;
    }
    Position& pile(std::initializer_list<int> cardList) {
        int i = 0;
        for (int c : cardList) h.giriPaes[i++] = c;
        h.giriPaeCnt = 0;
        return *this;
    }
};
