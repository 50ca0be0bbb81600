// What the shops change in the player record: counters that saturate, purchases paid in rubies,
// and the store's answers credited once, for the product confirmed, and saved at once.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "player/AIPlayer.h"
#include "player/Log.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/ShopCatalogue.h"
#include "player/Startup.h"
#include "player/StorePurchase.h"
#include "support/ScratchFolder.h"

using namespace ShopCatalogue;

namespace {

// The counters and the waiting product are static and outlive a test, so each test starts from
// reset records, no waiting purchase and a data path of its own.
class StorePurchaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fresh folder, then removed: the test expects the data folder not to exist yet.
        dir = test_support::makeScratchFolder("store");
        ASSERT_FALSE(dir.empty());
        std::filesystem::remove_all(dir);
        Startup::resetAllRecords();
        Prefs::setDataPath(dir.string());
        // This sink drops what is logged during a test; TearDown puts an empty one in its place.
        PlayerLog::setSink([](std::string_view) {});
        StorePurchase::forget();
        Player::useCharac = 0;
        Player::init();
    }
    void TearDown() override {
        StorePurchase::forget();
        PlayerLog::setSink({});
        // The path is cleared before the folder goes, so the preferences no longer point at a
        // deleted folder.
        Prefs::setDataPath("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

// addCount works on the int it is handed, so these rows need neither the fixture nor a player
// record.
TEST(StoreCounters, AddSaturatesAndIgnoresCountsOfZeroOrLess) {
    struct Case {
        int start;
        int64_t amount;
        int expected;
    };
    // The amount is 64 bits wide and must not be narrowed first: 2^40 cut down to an int would be
    // 0 and add nothing, where the row expects INT_MAX. A counter below zero still counts up, so
    // -20 plus 5 gives -15, and INT64_MIN is ignored like any other negative amount.
    const Case cases[] = {
        {7, 3, 10},
        {7, 0, 7},
        {7, -5, 7},
        {INT_MAX - 1, 5, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {0, int64_t(1) << 40, INT_MAX},
        {-20, 5, -15},
        {INT_MIN, INT64_MIN, INT_MIN},
    };
    for (const Case& c : cases) {
        int counter = c.start;
        EXPECT_EQ(StorePurchase::addCount(counter, c.amount), c.expected) << c.start << " + " << c.amount;
        // The new value is both returned and written back through the reference, and the two have
        // to agree.
        EXPECT_EQ(counter, c.expected);
    }
}

TEST(ShopTables, HoldTheCatalogue) {
    EXPECT_EQ(moneyPriceRuby(3), 1500);
    EXPECT_EQ(moneyUnits(3), 1);
    EXPECT_EQ(moneyPackPlays(3), 50);
    EXPECT_EQ(packageSize(3), 25);
    EXPECT_EQ(packagePlays(3), 30);
    EXPECT_EQ(skillPrice(5), 100);
    EXPECT_EQ(skillPrice(0), 0) << "skill 0 is the empty cell";
    EXPECT_EQ(pansuPrice(4), 550);
    EXPECT_EQ(pansuPlays(0), 1500);
    EXPECT_EQ(productName(ITEM_RUBY, 2), "루비3500");
    EXPECT_EQ(productId(ITEM_MONEY, 0), "") << "money packs are not store products";
    EXPECT_EQ(priceWon(ITEM_PACKAGE, 4), 0) << "out of range";
    for (int tab : {ITEM_PACKAGE, ITEM_RUBY})
        for (int item = 0; item < kItems; ++item) {
            // Looking up each id must lead back to the tab and item it came from. Two products
            // sharing an id would fail here, since one of them would come back as the other.
            const auto p = findStoreProduct(productId(tab, item));
            ASSERT_TRUE(p);
            EXPECT_EQ(p->tab, tab);
            EXPECT_EQ(p->item, item);
            EXPECT_EQ(p->priceWon, priceWon(tab, item));
        }
    // An empty id is what productId gives for a money pack, so it must not match a product.
    EXPECT_FALSE(findStoreProduct(""));
}

TEST_F(StorePurchaseTest, PackagesNearTheLimitStopAtIt) {
    // There is room for 10 more of the first counter and 1 more of the second. The package still
    // counts as credited, and what does not fit is dropped.
    Player::takeAllCnt = INT_MAX - 10;
    Player::pansu = INT_MAX - 1;
    ASSERT_TRUE(StorePurchase::creditWon(ITEM_PACKAGE, 0));
    EXPECT_EQ(Player::takeAllCnt, INT_MAX);
    EXPECT_EQ(Player::pansu, INT_MAX);
    // This counter is far from the limit and gets its full 100 on top of the 1 it starts with.
    EXPECT_EQ(Player::takePiCnt, 1 + 100);
    EXPECT_FALSE(StorePurchase::creditWon(ITEM_MONEY, 0)) << "money packs are paid in rubies";
    EXPECT_FALSE(StorePurchase::creditWon(ITEM_RUBY, 9));
}

TEST_F(StorePurchaseTest, RubyPurchasesNeedTheWholePrice) {
    struct Case {
        int ruby;
        bool pansuShop;
        int index;
        bool bought;
    };
    // The rows stand on the price and one ruby below it: 1500 and 1499 for money pack 3, 550 and
    // 549 for play pack 4. The last row has no rubies at all.
    const Case cases[] = {{1500, false, 3, true},
                          {1499, false, 3, false},
                          {550, true, 4, true},
                          {549, true, 4, false},
                          {0, true, 7, false}};
    for (const Case& c : cases) {
        Player::ruby = c.ruby;
        // Read again for each row, because what an earlier row bought stays in the record.
        const int64_t money = Player::money;
        const int plays = Player::pansu;
        const bool bought =
            c.pansuShop ? StorePurchase::buyPansuPack(c.index) : StorePurchase::buyMoneyPack(c.index);
        EXPECT_EQ(bought, c.bought) << c.ruby << (c.pansuShop ? " plays " : " money ") << c.index;
        if (!bought) {
            EXPECT_EQ(Player::ruby, c.ruby);
            EXPECT_EQ(Player::money, money);
            EXPECT_EQ(Player::pansu, plays);
        } else {
            // The rubies were exactly the price, so nothing is left over.
            EXPECT_EQ(Player::ruby, 0);
        }
    }
}

TEST_F(StorePurchaseTest, AStoreSuccessCreditsTheConfirmedProductOnceAndSaves) {
    struct Case {
        const char* answer;
        bool credited;
    };
    const Case cases[] = {
        {"success", true}, {"success:receipt-17", true}, {"succes", false}, {"cancel", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Without this, the file saved by a credited row would still be there for the refused
        // rows, and the check on saving would tell nothing.
        std::filesystem::remove_all(dir);
        // Rubies add up from row to row, so the expected amount is counted from here.
        const int rubies = Player::ruby;
        StorePurchase::confirm(productId(ITEM_RUBY, 3));
        const auto credited = StorePurchase::storeAnswered(c.answer);
        EXPECT_EQ(credited.has_value(), c.credited);
        EXPECT_EQ(StorePurchase::pending(), "") << "an answer ends the purchase";
        EXPECT_EQ(Player::ruby, rubies + (c.credited ? 1000 : 0));
        EXPECT_EQ(std::filesystem::exists(dir / "player"), c.credited) << "saved at once";
        // The first answer used up the confirmed product, so a repeated success finds nothing to
        // credit and the rubies stay as they were.
        EXPECT_FALSE(StorePurchase::storeAnswered("success")) << "nothing waits any more";
        EXPECT_EQ(Player::ruby, rubies + (c.credited ? 1000 : 0));
        if (c.credited) {
            const int now = Player::ruby;
            // Wipes the value in memory, so that the rubies compared below can only have come from
            // the saved file.
            Player::resetDefaults();
            ASSERT_TRUE(Player::load());
            EXPECT_EQ(Player::ruby, now);
        }
    }
}

TEST_F(StorePurchaseTest, AnUnknownProductCreditsNothing) {
    // A success alone is not enough: the confirmed id must also belong to a product in the tables.
    StorePurchase::confirm("not-ours");
    const int rubies = Player::ruby;
    EXPECT_FALSE(StorePurchase::storeAnswered("success"));
    EXPECT_EQ(Player::ruby, rubies);
}

}  // namespace
