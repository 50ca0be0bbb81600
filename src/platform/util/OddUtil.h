#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Money and price texts in the Korean way of counting (groups of 10 000: 만, 억, 조, ...).
//
// Every function returns a fresh std::string; nothing is shared between calls, so results need not be
// copied before the next call. "atlas" selects the characters a number-image font maps to the unit
// glyphs ("+", ",", "-", ".", "/" and "*" for the currency) instead of the Hangul text; there the
// minus sign of a negative amount is ":", since "-" is a unit.
namespace OddUtil {

// At most two groups: 123 456 789 -> "1억2345만냥". A debt is grouped the same way behind its sign:
// -123 456 789 -> "-1억2345만냥" (atlas ":1,2345+*").
std::string getKMoney(int64_t value, bool atlas, bool noSuffix);

// The leading group only, split for drawing: numberPart is assigned the leading number, the unit and
// suffix are appended to unitPart (callers pass it empty); a debt's sign leads numberPart. Returns
// numberPart + unitPart.
std::string getKSupMoney(int64_t value, std::string& numberPart, std::string& unitPart, bool noSuffix,
                         bool atlas);

// Thousands separated by commas: 12 050 -> "12,050냥".
std::string getK3Price(int64_t price, bool noSuffix);

// Percent-encoding of a query value: every byte except ASCII letters, digits and "-._~" becomes %XX.
// The flag is accepted for the callers' sake and has no effect.
std::string encodeURL(std::string_view text, bool flag = false);

}  // namespace OddUtil
