// The shop: its tabs and pages, buying money packs for rubies, and buying won products through the
// desktop host's simulated store, credited for the product confirmed.

#include "ShopFixture.h"
#include "engine/AtlasLabel.h"
#include "engine/Label.h"
#include "platform/G.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/HostOverlay.h"
#include "platform/util/OddUtil.h"

using namespace shop_test;
using namespace ShopCatalogue;

namespace {

class ShopPopupTest : public ShopTest {
  protected:
    // Opens the shop on the test's scene and runs a step, so its first page can be tapped when
    // this returns.
    ShopPopup* openShop() {
        ShopPopup* p = ShopPopup::open(scene);
        EXPECT_NE(p, nullptr);
        steps();
        return p;
    }
    void tapTab(ShopPopup* p, int tab) { tap(p->tabCentre(tab)); }
    // Chooses item `index` (its box was not ticked) and taps it again: the purchase question.
    void buy(ShopPopup* p, int index) {
        // Works on the tab being shown, so callers switch tabs first. The first tap is left out
        // for a ticked box: the second item of a page starts ticked, and one tap on it already
        // asks the question.
        if (!p->itemBox(p->currentTab(), index)->state()) tapNode(p->itemBox(p->currentTab(), index));
        tapNode(p->itemBox(p->currentTab(), index));
    }
};

// The tab row, the counts under it and the goods share the panel's centre line, and the four tabs
// share the bar evenly.
TEST_F(ShopPopupTest, TabsCountsAndGoodsShareTheCentreLine) {
    ShopPopup* p = openShop();
    ASSERT_NE(p->tabBar(), nullptr);
    // The bar, the tabs and the goods are compared in world space, because their own positions are
    // relative to different parents.
    const float centre =
        p->background()->convertToWorldSpace({p->background()->contentSize().width / 2, 0}).x;
    const float barWidth = p->tabBar()->contentSize().width;
    const float left = p->tabBar()->convertToWorldSpace({0, 0}).x;
    EXPECT_NEAR(left + barWidth / 2, centre, 1) << "the bar";
    // The middle of the outer two tabs gives the centre of the row; the equal gaps checked next
    // place the inner two.
    EXPECT_NEAR((p->tabCentre(0).x + p->tabCentre(3).x) / 2, centre, 1) << "the tab row";
    for (int t = 1; t < 4; ++t)
        EXPECT_NEAR(p->tabCentre(t).x - p->tabCentre(t - 1).x, p->tabCentre(1).x - p->tabCentre(0).x, 0.5f);
    for (int tab : {ITEM_PACKAGE, ITEM_SKILL}) {
        tapTab(p, tab);  // a page is built when first shown
        steps();
        // Starts as an inverted range, so the first box found sets both ends. If a tab has no
        // boxes, lo stays above hi and the ASSERT_LT below fails instead of a meaningless middle
        // being compared.
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 6; ++i)
            if (OOCheckBox* b = p->itemBox(tab, i)) {
                // The box's left edge in world space; adding its content width gives the right
                // edge as long as the box is not scaled.
                const engine::Vec2 a = b->convertToWorldSpace({0, 0});
                lo = std::min(lo, a.x);
                hi = std::max(hi, a.x + b->contentSize().width);
            }
        ASSERT_LT(lo, hi) << "tab " << tab;
        EXPECT_NEAR((lo + hi) / 2, centre, 4) << "the goods of tab " << tab;
    }
}

TEST_F(ShopPopupTest, OpensOnThePackagesWithTheSecondItemChosenAndTheCountsShown) {
    Player::ruby = 1234567;
    Player::money = 123456789;
    ShopPopup* p = openShop();
    EXPECT_EQ(ShopPopup::_instShop, p);
    EXPECT_EQ(p->currentTab(), ITEM_PACKAGE);
    // Selections count from 0, so 1 is the second item.
    EXPECT_EQ(p->selection(ITEM_PACKAGE), 1);
    EXPECT_TRUE(p->itemBox(ITEM_PACKAGE, 1)->state());
    EXPECT_FALSE(p->itemBox(ITEM_PACKAGE, 0)->state());
    EXPECT_EQ(p->previewImage(), "shop/pkg/250_e.png");
    EXPECT_EQ(p->rubyLabel()->string(), "1,234,567");
    EXPECT_EQ(p->moneyLabel()->string(), OddUtil::getKMoney(123456789, false, false));
    for (int tab : {ITEM_RUBY, ITEM_MONEY, ITEM_SKILL})
        EXPECT_EQ(p->page(tab), nullptr) << "built before its visit";
    // The streamed front() is evaluated only when the expectation fails, and then the list has at
    // least one entry.
    EXPECT_TRUE(director->files().missingResources().empty()) << director->files().missingResources().front();
}

TEST_F(ShopPopupTest, ARevisitedTabKeepsItsPageAndItsChoice) {
    ShopPopup* p = openShop();
    tapTab(p, ITEM_MONEY);
    ASSERT_EQ(p->currentTab(), ITEM_MONEY);
    // Kept to compare addresses after the return: the same pointer means the page was hidden and
    // shown again, not built anew.
    engine::Node* page = p->page(ITEM_MONEY);
    // Item 3 differs from the item ticked at first, so a page that fell back to its starting
    // choice would be noticed.
    tapNode(p->itemBox(ITEM_MONEY, 3));
    EXPECT_EQ(p->selection(ITEM_MONEY), 3);
    EXPECT_EQ(p->previewImage(), "shop/money/1_e.png");
    tapTab(p, ITEM_PACKAGE);
    EXPECT_FALSE(page->isVisible());
    // The box is asked for its own visibility as well as the page, so hiding the page node alone
    // does not satisfy this test.
    EXPECT_FALSE(p->itemBox(ITEM_MONEY, 3)->isVisible()) << "a hidden page's boxes must not take taps";
    tapTab(p, ITEM_MONEY);
    EXPECT_EQ(p->page(ITEM_MONEY), page) << "rebuilt";
    EXPECT_EQ(p->selection(ITEM_MONEY), 3);
    EXPECT_TRUE(p->itemBox(ITEM_MONEY, 3)->state());
    EXPECT_FALSE(p->itemBox(ITEM_MONEY, 1)->state());
    EXPECT_EQ(p->previewImage(), "shop/money/1_e.png");
}

TEST_F(ShopPopupTest, MoneyPacksCostRubiesOrLeadToTheRubyTab) {
    // moneyGained is 64 bits wide because the largest pack brings 10,000,000,000, which does not
    // fit in a 32-bit int.
    struct Case {
        int ruby, item;
        bool bought;
        int rubyAfter;
        int64_t moneyGained;
        int playsGained;
    };
    const Case cases[] = {
        {1500, 3, true, 0, 100000000, 50},          // the exact price leaves nothing
        {1499, 3, false, 1499, 0, 0},               // one short
        {7000, 0, true, 0, 10000000000, 350},       // 100억
        {100000, 1, true, 95000, 1000000000, 200},  // 10억
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rubies " + std::to_string(c.ruby) + " item " + std::to_string(c.item));
        // The record is static and the previous case reloaded it from disk, so the counts used
        // here are set again before the shop opens.
        Player::ruby = c.ruby;
        Player::money = 30000;
        Player::pansu = 30;
        ShopPopup* p = openShop();
        tapTab(p, ITEM_MONEY);
        buy(p, c.item);
        if (c.bought) {
            // The price expected in the question is derived from the case: 100000 - 95000 gives
            // 5000 rubies for item 1.
            EXPECT_EQ(noticeTexts(),
                      (std::vector<std::string>{"구매하시겠습니까?", productName(ITEM_MONEY, c.item),
                                                "루비 " + OddUtil::getK3Price(c.ruby - c.rubyAfter, true)}));
            pressNotice(0);
            EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"구매 성공", "구매에 성공하였습니다."}));
            EXPECT_EQ(p->rubyLabel()->string(), OddUtil::getK3Price(c.rubyAfter, true))
                << "labels refresh at once";
            pressNotice(0);
            steps();
            EXPECT_EQ(ShopPopup::_instShop, nullptr) << "the success notice's OK closes the shop";
        } else {
            EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"안 내", "루비가 부족합니다."}));
            // Confirming the shortage notice moves the same shop to its ruby tab and remembers the
            // money tab as the one left behind; no second shop is opened as it is from the
            // play-count popup.
            pressNotice(0);
            EXPECT_EQ(p->currentTab(), ITEM_RUBY);
            EXPECT_EQ(p->beforTabValue(), ITEM_MONEY);
            p->close();
            steps();
        }
        EXPECT_EQ(Player::ruby, c.rubyAfter);
        EXPECT_EQ(Player::money, 30000 + c.moneyGained);
        EXPECT_EQ(Player::pansu, 30 + c.playsGained);
        // Memory has been checked by now; from here on the values come from the saved file, so the
        // next two lines prove the save.
        reloadFromDisk();
        EXPECT_EQ(Player::ruby, c.rubyAfter) << "saved";
        EXPECT_EQ(Player::money, 30000 + c.moneyGained) << "saved";
    }
}

TEST_F(ShopPopupTest, TheSkillTabSellsNothing) {
    // Set before the tab is visited, because the skill page reads the counts when it is built.
    // Label 5 shows this one as "/7".
    Player::takeAllCnt = 7;
    ShopPopup* p = openShop();
    tapTab(p, ITEM_SKILL);
    EXPECT_EQ(p->skillCountLabel(5)->string(), "/7");
    EXPECT_EQ(p->previewImage(), "shop/skill/invalid_pan_e.png");
    OOCheckBox* ticked = p->itemBox(ITEM_SKILL, 1);
    // The page starts with item 1 ticked. On the other tabs a tap on a ticked box asks the
    // purchase question; here it just takes the tick away, and the shop stays the top popup.
    ASSERT_TRUE(ticked->state());
    tapNode(ticked);
    EXPECT_FALSE(ticked->state()) << "unticked";
    EXPECT_EQ(OOPopupManager::top(), p) << "no question";
    EXPECT_EQ(StorePurchase::pending(), "");
    // Choosing an item still changes the preview, although nothing on this tab can be bought.
    tapNode(p->itemBox(ITEM_SKILL, 4));
    EXPECT_EQ(p->previewImage(), "shop/skill/take_pi_e.png");
}

TEST_F(ShopPopupTest, BackKeyClosesTheShopAndLeavingSavesTheRecord) {
    ShopPopup* p = openShop();
    // Changed in memory only. The reload at the end finds 4321 because the shop saves the record
    // as it leaves.
    Player::ruby = 4321;  // changed elsewhere while the shop is open
    EXPECT_TRUE(OOPopupManager::back());
    steps();
    EXPECT_EQ(ShopPopup::_instShop, nullptr);
    EXPECT_TRUE(OOPopupManager::isEmpty());
    (void)p;
    reloadFromDisk();
    EXPECT_EQ(Player::ruby, 4321);
}

// ---- Won products through the simulated store ----------------------------------------------------

class ShopStoreTest : public ShopPopupTest {
  protected:
    // The base SetUp must run first: it creates the scratch folder whose path the host is given.
    // The bridge gets a raw pointer, and the fixture keeps ownership.
    void SetUp() override {
        ShopPopupTest::SetUp();
        host = std::make_unique<DesktopHost>(DesktopSettings{}, dir.string() + "/");
        HostBridge::install(host.get());
    }
    void TearDown() override {
        // The bridge lets go of the host before the host is destroyed, so nothing can reach it
        // through a dangling pointer. The base TearDown comes last, as it deletes the folder the
        // host was given.
        HostBridge::install(nullptr);
        host.reset();
        ShopPopupTest::TearDown();
    }
    // The store window's row `i` (0 buy, 1 cancel); its answer arrives a step later.
    void answerStore(size_t i) {
        // Without this check a store window that never opened would be a null dereference on the
        // next line instead of a readable failure.
        ASSERT_NE(host->overlay(), nullptr) << "the store window is not open";
        tap(host->overlay()->rowCentre(i));
        steps(2);
    }
    std::unique_ptr<DesktopHost> host;
};

TEST_F(ShopStoreTest, WonProductsAreCreditedWhenTheStoreSaysSuccess) {
    struct Case {
        int tab, item;
        int skillsGained, playsGained, rubiesGained;
    };
    const Case cases[] = {
        {ITEM_PACKAGE, 3, 5, 30, 0},  // 스킬팩 25
        {ITEM_PACKAGE, 0, 100, 500, 0},
        {ITEM_RUBY, 3, 0, 0, 1000},
        {ITEM_RUBY, 0, 0, 0, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(productName(c.tab, c.item));
        // Each case starts from a fresh record, so gains from the case before do not add up. The
        // expectations below also need takeAllCnt and invalidRound to start at 1.
        Player::resetDefaults();
        Player::init();
        // Read after the reset and before the purchase; later checks add the case's gains to
        // these.
        const int skills = Player::takePiCnt, plays = Player::pansu, rubies = Player::ruby;
        ShopPopup* p = openShop();
        if (c.tab != ITEM_PACKAGE) tapTab(p, c.tab);
        buy(p, c.item);
        EXPECT_EQ(noticeTexts(),
                  (std::vector<std::string>{"구매하시겠습니까?", productName(c.tab, c.item),
                                            OddUtil::getK3Price(priceWon(c.tab, c.item), true) + "원"}));
        pressNotice(0);
        // Confirming the question only records the product as pending and opens the store window.
        // The goods are credited after the store's answer.
        EXPECT_EQ(StorePurchase::pending(), productId(c.tab, c.item));
        EXPECT_EQ(Player::pansu, plays) << "nothing before the store answers";
        EXPECT_NE(host->overlay()->body().find(productName(c.tab, c.item)), std::string::npos);
        answerStore(0);
        EXPECT_EQ(Player::takePiCnt, skills + c.skillsGained);
        EXPECT_EQ(Player::takeAllCnt, 1 + c.skillsGained);
        EXPECT_EQ(Player::invalidRound, 1 + c.skillsGained);
        EXPECT_EQ(Player::pansu, plays + c.playsGained);
        EXPECT_EQ(Player::ruby, rubies + c.rubiesGained);
        EXPECT_EQ(p->rubyLabel()->string(), OddUtil::getK3Price(Player::ruby, true));
        const auto texts = noticeTexts();
        // Stops the test here if the notice has another shape, since the next line indexes into
        // the texts.
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[1], productName(c.tab, c.item));
        pressNotice(0);
        steps();
        EXPECT_EQ(ShopPopup::_instShop, nullptr) << "no tab to return to: the shop closes";
    }
}

TEST_F(ShopStoreTest, TheSkillCountsFollowAPackagePurchase) {
    Player::takeAllCnt = 1;
    Player::invalidRound = 9;
    ShopPopup* p = openShop();
    // The skill page is built before the purchase, so its labels already exist when the credit
    // arrives and have to be refreshed, even though the packages tab is in front by then.
    tapTab(p, ITEM_SKILL);
    EXPECT_EQ(p->skillCountLabel(1)->string(), "/9");
    tapTab(p, ITEM_PACKAGE);
    buy(p, 3);  // 스킬팩 25: five of each
    pressNotice(0);
    answerStore(0);
    // Five of each skill were added: label 1 goes from 9 to 14 and label 5 from 1 to 6.
    EXPECT_EQ(p->skillCountLabel(1)->string(), "/14");
    EXPECT_EQ(p->skillCountLabel(5)->string(), "/6");
    pressNotice(0);
    steps();
}

TEST_F(ShopStoreTest, CancelOrASecondAnswerCreditsNothing) {
    ShopPopup* p = openShop();
    // The count to hold on to through both the cancel and the stray success.
    const int plays = Player::pansu;
    buy(p, 3);
    pressNotice(0);
    answerStore(1);  // cancel
    EXPECT_EQ(Player::pansu, plays);
    EXPECT_EQ(OOPopupManager::top(), p) << "nothing shown";
    EXPECT_EQ(StorePurchase::pending(), "");
    // A success nobody asked for (a repeated answer) credits nothing either.
    Java_com_vorlek_game_vodavuvizad01_nativeBuySuccessCallback("success");
    // Gives a late credit or notice time to appear before checking that neither did.
    steps(2);
    EXPECT_EQ(Player::pansu, plays);
    EXPECT_EQ(OOPopupManager::top(), p);
}

TEST_F(ShopStoreTest, TheConfirmedProductIsCreditedAfterATabSwitch) {
    ShopPopup* p = openShop();
    // One count for the product bought and one for the tab switched to, so a credit to the wrong
    // product shows up in both.
    const int rubies = Player::ruby, skills = Player::takeKwangCnt;
    buy(p, 2);  // 스킬팩 100
    pressNotice(0);
    // Before the store answers the shop moves on to the ruby tab (a slow store, a script).
    p->switchTab(ITEM_RUBY);
    // The ruby tab has an item of its own chosen, so a credit taken from the current selection
    // would bring rubies instead of skills.
    ASSERT_EQ(p->selection(ITEM_RUBY), 1);
    answerStore(0);
    // The package confirmed earlier brings 20 of each skill checked here, whatever tab is in front
    // when the answer comes.
    EXPECT_EQ(Player::takeKwangCnt, skills + 20);
    EXPECT_EQ(Player::ruby, rubies) << "credited what was on screen instead of what was bought";
    EXPECT_EQ(noticeTexts()[1], "스킬팩 100");
}

TEST_F(ShopStoreTest, ASuccessWithTheShopClosedIsCreditedAndSaved) {
    ShopPopup* p = openShop();
    const int rubies = Player::ruby;
    tapTab(p, ITEM_RUBY);
    buy(p, 2);  // 루비3500
    pressNotice(0);
    // The store window belongs to the host, not to the shop, so it can still be answered once the
    // shop is gone.
    p->close();  // the shop goes while the store window is up
    steps();
    ASSERT_EQ(ShopPopup::_instShop, nullptr);
    answerStore(0);
    EXPECT_EQ(Player::ruby, rubies + 3500);
    // With no shop left, the notice has to come from the purchase's own handling; its middle line
    // still names the product that was confirmed.
    EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"구매 성공", "루비3500", G::getText("buy success")}))
        << "the running screen tells the player";
    pressNotice(0);
    steps();
    // The shop left before the credit, so its save on leaving cannot account for these rubies; the
    // file must have been written after the store answered.
    reloadFromDisk();
    EXPECT_EQ(Player::ruby, rubies + 3500) << "saved at once";
}

}  // namespace
