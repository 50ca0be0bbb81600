#pragma once
// StorePurchase: what the shops change in the player record, apart from any screen.
//
// Goods bought in the platform store are credited here, for the product the player confirmed
// (remembered at confirmation), whether or not a shop is still open when the store answers: the
// player has paid by then, so the goods must reach the record and be saved at once. Counts from
// the tables go into 32-bit counters with saturation; a count of 0 or less adds nothing.

#include <cstdint>
#include <optional>
#include <string>

namespace StorePurchase {

// Adds `amount` to `counter`, stopping at the largest int; an amount <= 0 changes nothing.
// Returns the new value.
int addCount(int& counter, int64_t amount);

// ---- Goods paid in rubies (both return false and change nothing when rubies are short) ----------
// Money pack `item` of the shop: money and plays up, rubies down. The caller saves.
bool buyMoneyPack(int item);
// Pack `pack` of the play-count shop: plays up, rubies down. The caller saves.
bool buyPansuPack(int pack);

// ---- Goods paid through the platform store ------------------------------------------------------
// Adds what won product (tab, item) brings: a package gives each of the five skills a fifth of its
// size and its plays, a ruby pack its rubies. False for anything else.
bool creditWon(int tab, int item);

// Remembers the product handed to the store (the player said yes); replaces any earlier one.
void confirm(const std::string& productId);
// The product waiting for the store's answer, or "" when none.
const std::string& pending();
void forget();

struct Credited {
    int tab = -1;
    int item = -1;
    bool saved = false;  // the player and opponent records were written
};

// The store's answer. A text beginning with "success" credits the remembered product and saves the
// records before returning; anything else credits nothing. Either way the product is forgotten, so
// an answer credits at most one purchase. Nothing when no known product was waiting.
std::optional<Credited> storeAnswered(const std::string& result);

}  // namespace StorePurchase
