#pragma once
#include <string>

#include "rules/H2.h"

// Card names for logs: "12(4월 yol)" style, readable without a card table at hand.
std::string cardName(const H2& h, int card);
std::string cardListText(const H2& h, const int* cards, int n);
const char* kindName(int kind);
const char* effectName(int effect);
