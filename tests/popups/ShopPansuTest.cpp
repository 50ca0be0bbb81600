// The play-count shop: packs of plays for rubies, the way to the ruby shop, and its open flag.

#include "ShopFixture.h"
#include "engine/Label.h"
#include "platform/util/OddUtil.h"
#include "popups/ShopPansu.h"

using namespace shop_test;
using namespace ShopCatalogue;

namespace {

// A screen that counts how often it is asked to redraw (OOPopup::reEnter).
class CountingLayer : public engine::Layer {
  public:
    void update(float) override { ++updates; }
    int updates = 0;
};

class ShopPansuTest : public ShopTest {
  protected:
    // Runs a step after opening, so callers get a popup that has already lived through a frame. A
    // null result is reported here but still returned.
    ShopPansu* openPansu(engine::Node* parent = nullptr) {
        ShopPansu* p = ShopPansu::open(parent ? parent : scene);
        EXPECT_NE(p, nullptr);
        steps();
        return p;
    }
    void buy(ShopPansu* p, int pack) {
        // A tap on an unticked pack chooses it, and a tap on a ticked one asks the purchase
        // question. The choosing tap is skipped for a pack already ticked, since it would open the
        // question early and leave the second tap to land on the notice.
        if (!p->packBox(pack)->state()) tapNode(p->packBox(pack));
        tapNode(p->packBox(pack));
    }
};

// The close button sits in the panel's upper right corner, and the packs stand centred on the panel.
TEST_F(ShopPansuTest, CloseInTheCornerAndThePacksCentred) {
    ShopPansu* p = openPansu();
    ASSERT_NE(p->closeButton(), nullptr);
    const engine::Size panel = p->background()->contentSize();
    const engine::Vec2 close = p->closeButton()->position();  // in the panel's space
    EXPECT_GT(close.x, panel.width - 45);
    EXPECT_GT(close.y, panel.height - 45);
    for (int pack = 0; pack < 5; ++pack) {
        OOCheckBox* b = p->packBox(pack);
        ASSERT_NE(b, nullptr);
        // The box's position is relative to its parent, so the parent's x is added before
        // comparing with the panel's middle.
        const float mid = b->parent()->position().x + b->position().x;
        EXPECT_NEAR(mid, panel.width / 2, 1) << "pack " << pack;
    }
}

TEST_F(ShopPansuTest, PacksCostRubiesOrLeadToTheRubyShop) {
    struct Case {
        int ruby, pack;
        bool bought;
        int rubyAfter, playsGained;
    };
    // Prices follow from the rubies before and after: pack 1 costs 10000 - 6700 = 3300 and brings
    // 800 plays, pack 0 costs 5500 and brings 1500.
    const Case cases[] = {
        {550, 4, true, 0, 100},  // the exact price leaves nothing
        {549, 4, false, 549, 0},
        {5500, 0, true, 0, 1500},
        {10000, 1, true, 6700, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rubies " + std::to_string(c.ruby) + " pack " + std::to_string(c.pack));
        // Both counts are set before the popup opens, because its ruby label is checked right
        // after opening.
        Player::ruby = c.ruby;
        Player::pansu = 20;
        ShopPansu* p = openPansu();
        EXPECT_EQ(p->rubyLabel()->string(), OddUtil::getK3Price(c.ruby, true));
        buy(p, c.pack);
        if (c.bought) {
            EXPECT_EQ(noticeTexts(),
                      (std::vector<std::string>{"구매하시겠습니까?", pansuName(c.pack),
                                                "루비 " + OddUtil::getK3Price(pansuPrice(c.pack), true)}));
            // Button 0 is yes on the question; on the success notice that follows, the same index
            // is its OK.
            pressNotice(0);
            EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"구매 성공", "구매에 성공하였습니다."}));
            EXPECT_EQ(p->rubyLabel()->string(), OddUtil::getK3Price(c.rubyAfter, true));
            for (int k = 0; k < kPansuPacks; ++k)
                EXPECT_FALSE(p->packBox(k)->state()) << "the mark stays off until a pack is chosen again";
            pressNotice(0);
            steps();
            EXPECT_EQ(ShopPansu::_instPansu, nullptr) << "the success notice's OK closes the popup";
        } else {
            EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"안 내", "루비가 부족합니다."}));
            pressNotice(0);
            ShopPopup* shop = ShopPopup::_instShop;
            ASSERT_NE(shop, nullptr) << "the shop opens";
            EXPECT_EQ(shop->parent(), p) << "over the play-count shop";
            EXPECT_EQ(shop->currentTab(), ITEM_RUBY);
            EXPECT_EQ(shop->route(), ROUTE_PANSU);
            // The ruby shop is a child of this popup, so closing the popup takes the shop off the
            // scene with it before the next case.
            p->close();
            steps();
        }
        EXPECT_EQ(Player::ruby, c.rubyAfter);
        EXPECT_EQ(Player::pansu, 20 + c.playsGained);
        // The counts in memory are checked first, because the reload overwrites them with what the
        // file holds.
        reloadFromDisk();
        EXPECT_EQ(Player::pansu, 20 + c.playsGained) << "saved";
    }
}

TEST_F(ShopPansuTest, RubiesBoughtInTheShopShowWhenItCloses) {
    Player::ruby = 100;
    ShopPansu* p = openPansu();
    buy(p, 4);
    pressNotice(0);
    ShopPopup* shop = ShopPopup::_instShop;
    ASSERT_NE(shop, nullptr);
    // Written straight to the record with no purchase, so the new label text must come from the
    // shop's closing.
    Player::ruby = 7100;  // what a ruby pack would bring
    shop->close();
    steps();
    EXPECT_EQ(p->rubyLabel()->string(), "7,100");
    p->close();
    steps();
}

TEST_F(ShopPansuTest, TheOpenFlagIsClearedBeforeThePopupLeaves) {
    // The counting layer stands between the scene and the popup as the popup's parent, which makes
    // it the screen a closing popup would ask to redraw.
    auto* screen = scene->addChild(std::make_unique<CountingLayer>());
    ShopPansu* p = openPansu(screen);
    EXPECT_TRUE(OOPopupManager::onPansuPopup);
    // Taken after the opening steps, so updates caused by opening are left out of the comparison.
    const int before = screen->updates;
    p->close();
    steps();
    EXPECT_FALSE(OOPopupManager::onPansuPopup);
    EXPECT_EQ(screen->updates, before) << "the screen below was asked to redraw for a popup already gone";
    EXPECT_EQ(ShopPansu::_instPansu, nullptr);
}

TEST_F(ShopPansuTest, BackKeyClosesIt) {
    openPansu();
    EXPECT_TRUE(OOPopupManager::back());
    steps();
    EXPECT_TRUE(OOPopupManager::isEmpty());
    EXPECT_FALSE(OOPopupManager::onPansuPopup);
}

}  // namespace
