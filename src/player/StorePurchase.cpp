/*
 * Turns shop purchases into changes of the Player counters, with the amounts taken from
 * ShopCatalogue. Goods paid in rubies are charged and delivered in one call. Goods paid in won
 * take two steps: confirm keeps the product id in the shared records, then storeAnswered takes it
 * out, credits it through creditWon and saves.
 */
#include "player/StorePurchase.h"

#include <limits>

#include "player/Log.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/Records.h"
#include "player/SaturatingMoney.h"
#include "player/ShopCatalogue.h"

namespace StorePurchase {

namespace {

// The product waiting for the store's answer lives with the other records (Records.h).
std::string& g_pending = Records::state.store.pendingProduct;

}  // namespace

int addCount(int& counter, int64_t amount) {
    if (amount <= 0) return counter;
    const int64_t sum = int64_t(counter) + amount;  // counter and amount fit, their sum may not in int
    counter = sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(sum);
    return counter;
}

bool buyMoneyPack(int item) {
    const int32_t price = ShopCatalogue::moneyPriceRuby(item);
    // An unknown item has price 0 and is refused here, before anything changes; a player holding
    // exactly the price may buy.
    if (price <= 0 || Player::ruby < price) return false;
    Player::ruby -= price;
    // Item 0 brings 100 units of 100000000, that is 10000000000, more than 32 bits can hold.
    Player::money =
        Money::add(Player::money, Money::mul(ShopCatalogue::moneyUnits(item), ShopCatalogue::kMoneyUnit));
    addCount(Player::pansu, ShopCatalogue::moneyPackPlays(item));
    return true;
}

bool buyPansuPack(int pack) {
    const int32_t price = ShopCatalogue::pansuPrice(pack);
    if (price <= 0 || Player::ruby < price) return false;
    Player::ruby -= price;
    addCount(Player::pansu, ShopCatalogue::pansuPlays(pack));
    return true;
}

bool creditWon(int tab, int item) {
    if (tab == ShopCatalogue::ITEM_PACKAGE) {
        // A package of 500 uses gives 100 of each skill; an unknown item has size 0 and is refused
        // below.
        const int each = ShopCatalogue::packageSize(item) / ShopCatalogue::kSkills;
        if (each <= 0) return false;
        for (int* skill : {&Player::takeAllCnt, &Player::doubleBoardMoney, &Player::invalidRound,
                           &Player::takeKwangCnt, &Player::takePiCnt})
            addCount(*skill, each);
        addCount(Player::pansu, ShopCatalogue::packagePlays(item));
        return true;
    }
    if (tab == ShopCatalogue::ITEM_RUBY) {
        const int rubies = ShopCatalogue::rubiesOfPack(item);
        if (rubies <= 0) return false;
        addCount(Player::ruby, rubies);
        return true;
    }
    return false;
}

void confirm(const std::string& productId) {
    g_pending = productId;
}

const std::string& pending() {
    return g_pending;
}

void forget() {
    g_pending.clear();
}

std::optional<Credited> storeAnswered(const std::string& result) {
    // Copied first, because forget() clears the very string that g_pending refers to.
    const std::string id = g_pending;
    forget();
    // Looks at no more than the first seven characters, so a longer text that starts with success
    // passes and a shorter one fails.
    if (result.compare(0, 7, "success") != 0) return std::nullopt;
    const auto product = ShopCatalogue::findStoreProduct(id);
    if (!product) {
        PlayerLog::write("store success for no product waiting ('" + id + "'): nothing credited");
        return std::nullopt;
    }
    if (!creditWon(product->tab, product->item)) return std::nullopt;
    Credited c{product->tab, product->item, Prefs::savePlayerSetting()};
    // The goods stay credited in memory when the save fails, and the caller learns of it from
    // saved.
    if (!c.saved)
        PlayerLog::write("store purchase of " + id + " credited but the records could not be saved");
    return c;
}

}  // namespace StorePurchase
