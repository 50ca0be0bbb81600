/*
 * Turns waiting gifts into raised counters on the player record. counterOf decides which kinds
 * exist, isKnown adds the check on the count, and applyAcceptGift relies on both before it writes.
 * acceptGifts applies one gift or the whole list, takes it out of Prefs::gifts and then saves.
 */
#include "popups/GiftBox.h"

#include <limits>

#include "engine/Log.h"
#include "player/Player.h"

namespace GiftBox {

bool isKnown(const GiftItem& gift) {
    return counterOf(gift.kind) != nullptr && gift.count > 0;
}

int* counterOf(GiftKind kind) {
    switch (kind) {
        case GIFT_INVALID_ROUND:
            return &Player::invalidRound;
        case GIFT_DOUBLE_MONEY:
            return &Player::doubleBoardMoney;
        case GIFT_TAKE_KWANG:
            return &Player::takeKwangCnt;
        case GIFT_TAKE_PI:
            return &Player::takePiCnt;
        case GIFT_TAKE_ALL:
            return &Player::takeAllCnt;
    }
    // Reached by a value outside the listed kinds, which a number from the server can hold.
    return nullptr;
}

const char* imageOf(GiftKind kind) {
    switch (kind) {
        case GIFT_INVALID_ROUND:
            return "gift/ignore_pan.png";
        case GIFT_DOUBLE_MONEY:
            return "gift/double_money.png";
        case GIFT_TAKE_KWANG:
            return "gift/take_kwang.png";
        case GIFT_TAKE_PI:
            return "gift/take_pi.png";
        case GIFT_TAKE_ALL:
            return "gift/take_all.png";
    }
    return "";
}

const char* textKeyOf(GiftKind kind) {
    switch (kind) {
        case GIFT_INVALID_ROUND:
            return "invalid round";
        case GIFT_DOUBLE_MONEY:
            return "double money";
        case GIFT_TAKE_KWANG:
            return "take kwang";
        case GIFT_TAKE_PI:
            return "take pi";
        case GIFT_TAKE_ALL:
            return "take all";
    }
    return "";
}

bool applyAcceptGift(const GiftItem& gift) {
    if (!isKnown(gift)) return false;
    int* counter = counterOf(gift.kind);
    int sum = 0;
    // isKnown has ensured a positive count, so the sum can only overflow upwards: 2147483640 plus
    // 10 becomes 2147483647 instead of wrapping to a negative number.
    if (__builtin_add_overflow(*counter, gift.count, &sum)) sum = std::numeric_limits<int>::max();
    *counter = sum;
    return true;
}

bool acceptGifts(int position) {
    if (position == -1) {
        for (const GiftItem& g : Prefs::gifts) applyAcceptGift(g);
        // Gifts of an unknown kind go too, though they raised nothing.
        Prefs::gifts.clear();
    } else {
        // Returns true without saving, as nothing has changed.
        if (position < 0 || position >= static_cast<int>(Prefs::gifts.size())) return true;
        applyAcceptGift(Prefs::gifts[static_cast<size_t>(position)]);
        Prefs::gifts.erase(Prefs::gifts.begin() + position);
    }
    // One save covers the whole batch.
    if (Player::save()) return true;
    engine::logWarning("gifts: the player record could not be saved");
    return false;
}

}  // namespace GiftBox
