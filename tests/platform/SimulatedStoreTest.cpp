// The simulated store lists exactly what the shop sells, at the shop's prices.

#include <gtest/gtest.h>

#include "platform/desktop/SimulatedStore.h"
#include "player/ShopCatalogue.h"

using namespace ShopCatalogue;

// Looks up each item of the package and ruby tabs in the simulated store by its product id and
// compares name and price with the catalogue. The separate pack id must carry the name of package
// item 1, and an unlisted or empty id must find nothing.
TEST(SimulatedStore, ListsTheShopsWonProductsAtTheirPrices) {
    for (int tab : {ITEM_PACKAGE, ITEM_RUBY})
        for (int item = 0; item < kItems; ++item) {
            const auto p = SimulatedStore::find(productId(tab, item));
            ASSERT_TRUE(p) << productId(tab, item);
            EXPECT_EQ(p->name, productName(tab, item));
            EXPECT_EQ(p->priceWon, priceWon(tab, item));
        }
    const auto pack = SimulatedStore::find(SimulatedStore::kPackId);
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->name, productName(ITEM_PACKAGE, 1));
    EXPECT_FALSE(SimulatedStore::find("0910006604"));
    EXPECT_FALSE(SimulatedStore::find(""));
}
