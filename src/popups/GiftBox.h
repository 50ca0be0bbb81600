#pragma once
// The gifts waiting for this device (Prefs::gifts) and what accepting them does to the player
// record. A gift is one of the five match skills, a number of uses of it.
//
// Only a gift of a known kind (1 to 5) with a positive count is shown or applied: anything else
// the server might send changes nothing. Counts add up to the int limit and stop there.

#include "player/PrefsOnline.h"

namespace GiftBox {

bool isKnown(const GiftItem& gift);
// The player's counter the gift raises; null for an unknown kind.
int* counterOf(GiftKind kind);
// The image and the dictionary key of a kind; "" for an unknown one.
const char* imageOf(GiftKind kind);
const char* textKeyOf(GiftKind kind);

// Adds the gift's count to its counter; false (and nothing changed) for a gift that is not known.
bool applyAcceptGift(const GiftItem& gift);

// position -1: applies every gift of the list and empties it; otherwise applies the gift at that
// place of Prefs::gifts and removes it, the ones after it moving up. Then saves the player record
// at once, so a gift the server has handed over is never lost by quitting. False when the save
// failed (the counters are raised all the same); a position outside the list changes nothing.
bool acceptGifts(int position);

}  // namespace GiftBox
