// The main menu's ways to the online screens: the gift box, and the ranking whose start button
// goes on to character selection.

#include "StoryFixture.h"
#include "popups/GiftPopup.h"
#include "popups/RankingPopup.h"

using namespace story_test;

namespace {

class MenuOnline : public StoryTest {
  protected:
    MenuScene* openMenu() {
        open(StoryKit::Screen::Menu, 30);
        return screen<MenuScene>();
    }
};

TEST_F(MenuOnline, TheGiftButtonOpensTheGiftBox) {
    MenuScene* m = openMenu();
    ASSERT_NE(m, nullptr);
    tapNode(m->giftButton());
    steps(3);
    EXPECT_NE(dynamic_cast<GiftPopup*>(OOPopupManager::top()), nullptr);
    EXPECT_TRUE(OOPopupManager::back());
    steps(30);
    EXPECT_TRUE(OOPopupManager::isEmpty());
    EXPECT_EQ(screenName(), "menu");
}

TEST_F(MenuOnline, TheRankingsStartButtonGoesOnToCharacterSelection) {
    MenuScene* m = openMenu();
    ASSERT_NE(m, nullptr);
    tapNode(m->rankingButton());
    steps(3);
    auto* ranking = dynamic_cast<RankingPopup*>(OOPopupManager::top());
    ASSERT_NE(ranking, nullptr);
    tapNode(ranking->startButton());
    steps(3);
    EXPECT_EQ(screenName(), "select");
}

}  // namespace
