// The desktop host's pause menu leads to the shop, over the match, and the match waits for it.

#include "GameFixture.h"
#include "platform/HostCallbacks.h"
#include "popups/ShopPopup.h"
#include "widgets/OOPopupManager.h"

namespace {

class PauseMenuShop : public game_test::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        attachHostCallbacks();
    }
    void TearDown() override {
        resetHostCallbacks();
        GameTest::TearDown();
    }
};

}  // namespace

TEST_F(PauseMenuShop, OpensTheShopOverTheMatchAndTheMatchWaits) {
    GameRoomScene::Options o;
    o.seed = 4;
    o.autoAnswer = true;
    open(o);
    ASSERT_TRUE(stepUntil([this] { return room->isWaitingForCard() && !room->isBusy(); }));
    Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(kMenuShop);
    director->step(game_test::kFrame);
    ShopPopup* shop = ShopPopup::_instShop;
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->parent(), room);
    EXPECT_EQ(shop->currentTab(), ShopCatalogue::ITEM_PACKAGE);
    EXPECT_TRUE(OOPopupManager::back());  // the back key closes the shop, not the match
    for (int i = 0; i < 30; ++i) director->step(game_test::kFrame);
    EXPECT_EQ(ShopPopup::_instShop, nullptr);
    EXPECT_TRUE(room->isWaitingForCard());
}
