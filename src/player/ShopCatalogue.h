#pragma once
// ShopCatalogue: everything the two shops sell, in one place. The shop screens, the store purchase
// (StorePurchase.h) and the desktop host's simulated store all read these tables, so a price or a
// product id is written once.
//
// Tabs (ITEM_KIND) in tab-bar order: 0 packages and 1 ruby packs are paid in won through the
// platform store, 2 money packs are paid in rubies, 3 lists the five skills (nothing is sold there).
// Items are 0 to 3 on every selling tab, 0 the largest; skills are numbered 1 to 5.
// The play-count shop has one page (ITEM_PANSU_KIND 0) of five packs, 0 the largest.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ShopCatalogue {

enum ITEM_KIND { ITEM_NONE = -1, ITEM_PACKAGE = 0, ITEM_RUBY = 1, ITEM_MONEY = 2, ITEM_SKILL = 3 };
enum ITEM_PANSU_KIND { PANSU_NONE = -1, PANSU_PAGE = 0 };
// Where the shop was opened from; recorded only.
enum ROUTE_KIND { ROUTE_NONE = -1, ROUTE_PANSU = 0 };

inline constexpr int kTabs = 4;
inline constexpr int kItems = 4;                  // on each selling tab
inline constexpr int kSkills = 5;                 // numbered 1 to 5
inline constexpr int kPansuPacks = 5;             // on the play-count page
inline constexpr int64_t kMoneyUnit = 100000000;  // a money pack counts in units of 1억 nyang

// The shop's table of 37 numbers: prices in won (0-7), money pack prices in rubies (8-11), package
// sizes (12-15), rubies per ruby pack (16-19), money pack units (20-23), skill prices (24-28), plays
// of a package (29-32) and of a money pack (33-36).
extern const std::array<int32_t, 37> kTable;
// The play-count shop's table of ten: five prices in rubies, then five play counts.
extern const std::array<int32_t, 10> kPansuTable;

// ---- The shop (item 0..3; out-of-range arguments give 0 or "") ----------------------------------
int32_t priceWon(int tab, int item);     // tabs 0 and 1
int32_t moneyPriceRuby(int item);        // tab 2
int32_t packageSize(int item);           // skill uses of a package, also its image number
int32_t rubiesOfPack(int item);          // also the ruby pack's image number
int32_t moneyUnits(int item);            // units of kMoneyUnit, also the money pack's image number
int32_t packagePlays(int item);          // plays that come with a package
int32_t moneyPackPlays(int item);        // plays that come with a money pack
int32_t skillPrice(int skill);           // skill 1..5, in rubies
int32_t imageNumber(int tab, int item);  // tabs 0 to 2
const char* skillStem(int skill);        // skill 0 is the empty cell "blank"
std::string productName(int tab, int item);
// The platform store's id of a won product (tabs 0 and 1), else "".
std::string productId(int tab, int item);

// ---- The play-count shop (pack 0..4) ------------------------------------------------------------
int32_t pansuPrice(int pack);
int32_t pansuPlays(int pack);  // also the pack's image number
std::string pansuName(int pack);

// ---- The store's view -----------------------------------------------------------------------------
struct StoreProduct {
    int tab = ITEM_NONE;
    int item = -1;
    std::string name;
    int32_t priceWon = 0;
};
// The won product with this id, or nothing.
std::optional<StoreProduct> findStoreProduct(const std::string& productId);

}  // namespace ShopCatalogue
