#pragma once
// A headless director with the generated resources and fresh records in a scratch data folder,
// and the moves a player makes in the shops: tapping a box, a tab, a notice's button.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "player/AIPlayer.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/Startup.h"
#include "player/StorePurchase.h"
#include "popups/NoticePopup.h"
#include "popups/ShopNotice.h"
#include "popups/ShopPopup.h"
#include "support/ScratchFolder.h"
#include "widgets/OOButton.h"
#include "widgets/OOCheckBox.h"
#include "widgets/ToolkitFixture.h"

namespace shop_test {

class ShopTest : public toolkit_test::ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        dir = test_support::makeScratchFolder("shop");
        ASSERT_FALSE(dir.empty());
        Prefs::setDataPath(dir.string());
        StorePurchase::forget();
        Player::useCharac = 0;
        Player::updateInfo(true);
        ShopPopup::attachStore();
    }
    void TearDown() override {
        ToolkitTest::TearDown();
        StorePurchase::forget();
        Prefs::setDataPath("");
        std::filesystem::remove_all(dir);
    }

    // Taps the middle of a node on screen.
    void tapNode(const engine::Node* n) {
        ASSERT_NE(n, nullptr);
        const engine::Size s = n->contentSize();
        tap(n->nodeToWorldTransform().apply({s.width / 2, s.height / 2}));
    }
    NoticePopup* topNotice() const { return dynamic_cast<NoticePopup*>(OOPopupManager::top()); }
    std::vector<std::string> noticeTexts() const { return shopNoticeTexts(topNotice()); }
    // Button `i` of the top notice in the order they stand (yes then no, or the single OK).
    void pressNotice(size_t i) {
        NoticePopup* n = topNotice();
        ASSERT_NE(n, nullptr) << "no notice open";
        std::vector<OOButton*> buttons;
        for (size_t k = 0; k < n->panel()->childCount(); ++k)
            if (auto* b = dynamic_cast<OOButton*>(n->panel()->childAt(k))) buttons.push_back(b);
        ASSERT_LT(i, buttons.size());
        tapNode(buttons[i]);
        steps();
    }
    // Reads the saved player file back through the game's loader: the record in memory becomes
    // what is on disk (call it last).
    void reloadFromDisk() {
        Player::resetDefaults();
        EXPECT_TRUE(Player::load()) << "no player record was saved";
    }

    std::filesystem::path dir;
};

}  // namespace shop_test
