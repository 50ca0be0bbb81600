/*
 * Answers questions about prices, sizes, names and store ids from constant tables. A number is
 * found by adding the item, skill or pack to the fixed offset of its group in a flat table. Range
 * checks come first, so a bad argument gives 0 or an empty text instead of a read outside the
 * table. findStoreProduct goes the other way, from a store id back to its tab and item.
 */
#include "player/ShopCatalogue.h"

namespace ShopCatalogue {

// The functions below reach these groups by literal offsets, so adding or removing a number shifts
// the groups after it and their offsets must follow.
const std::array<int32_t, 37> kTable{
    77000, 55000, 33000, 11000,       // package price, won
    99000, 55000, 33000, 11000,       // ruby pack price, won
    7000,  5000,  3000,  1500,        // money pack price, rubies
    500,   250,   100,   25,          // package size in skill uses
    20000, 7000,  3500,  1000,        // rubies in a ruby pack
    100,   10,    5,     1,           // money pack in units of 1억
    40,    25,    40,    40,    100,  // skill price in rubies, skills 1 to 5
    500,   200,   100,   30,          // plays added by a package
    350,   200,   100,   50,          // plays added by a money pack
};

const std::array<int32_t, 10> kPansuTable{5500, 3300, 2750, 1100, 550, 1500, 800, 550, 210, 100};

namespace {

bool isItem(int item) {
    return item >= 0 && item < kItems;
}

int32_t row(int first, int item) {
    return isItem(item) ? kTable[size_t(first + item)] : 0;
}

const char* const kNames[3][kItems] = {
    {"스킬팩 500", "스킬팩 250", "스킬팩 100", "스킬팩 25"},
    {"루비 20000", "루비 7000", "루비3500", "루비1000"},
    {"머니 100억냥", "머니 10억냥", "머니 5억냥", "머니 1억냥"},
};

// The first index is the tab itself, so the rows must stay in the order ITEM_PACKAGE, ITEM_RUBY.
const char* const kIds[2][kItems] = {
    {"0910006599", "0910006598", "0910006597", "0910006596"},
    {"0910006603", "0910006602", "0910006601", "0910006600"},
};

const char* const kStems[kSkills + 1] = {"blank",      "invalid_pan", "double_money",
                                         "take_kwang", "take_pi",     "take_all"};

const char* const kPansuNames[kPansuPacks] = {"판수 1500판", "판수 800판", "판수 550판", "판수 210판",
                                              "판수 100판"};

}  // namespace

int32_t priceWon(int tab, int item) {
    return tab == ITEM_PACKAGE ? row(0, item) : tab == ITEM_RUBY ? row(4, item) : 0;
}
int32_t moneyPriceRuby(int item) {
    return row(8, item);
}
int32_t packageSize(int item) {
    return row(12, item);
}
int32_t rubiesOfPack(int item) {
    return row(16, item);
}
int32_t moneyUnits(int item) {
    return row(20, item);
}
int32_t packagePlays(int item) {
    return row(29, item);
}
int32_t moneyPackPlays(int item) {
    return row(33, item);
}
int32_t skillPrice(int skill) {
    // Skills count from 1 while their prices start at index 24, hence the 23: skill 1 reads index
    // 24 (40 rubies), skill 5 reads index 28 (100).
    return skill >= 1 && skill <= kSkills ? kTable[size_t(23 + skill)] : 0;
}

int32_t imageNumber(int tab, int item) {
    switch (tab) {
        case ITEM_PACKAGE:
            return packageSize(item);
        case ITEM_RUBY:
            return rubiesOfPack(item);
        case ITEM_MONEY:
            return moneyUnits(item);
        default:
            return 0;
    }
}

const char* skillStem(int skill) {
    return skill >= 0 && skill <= kSkills ? kStems[skill] : "";
}

std::string productName(int tab, int item) {
    return tab >= ITEM_PACKAGE && tab <= ITEM_MONEY && isItem(item) ? kNames[tab][item] : "";
}

std::string productId(int tab, int item) {
    return (tab == ITEM_PACKAGE || tab == ITEM_RUBY) && isItem(item) ? kIds[tab][item] : "";
}

int32_t pansuPrice(int pack) {
    return pack >= 0 && pack < kPansuPacks ? kPansuTable[size_t(pack)] : 0;
}
int32_t pansuPlays(int pack) {
    // The play counts follow the five prices, so pack 1 reads index 5 + 1 = 6, which is 800 plays.
    return pack >= 0 && pack < kPansuPacks ? kPansuTable[size_t(kPansuPacks + pack)] : 0;
}
std::string pansuName(int pack) {
    return pack >= 0 && pack < kPansuPacks ? kPansuNames[pack] : "";
}

std::optional<StoreProduct> findStoreProduct(const std::string& id) {
    if (id.empty()) return std::nullopt;
    // Only the two tabs paid in won have ids; a match at tab 1, item 1 returns the pack of 7000
    // rubies with its price of 55000 won.
    for (int tab : {ITEM_PACKAGE, ITEM_RUBY})
        for (int item = 0; item < kItems; ++item)
            if (id == kIds[tab][item])
                return StoreProduct{tab, item, productName(tab, item), priceWon(tab, item)};
    return std::nullopt;
}

}  // namespace ShopCatalogue
