// The main menu: its music, the daily refill, the install reward, the review reward, the skill
// pack, the popups it opens and its back key.
#include <algorithm>

#include "StoryFixture.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "player/PrefsOnline.h"
#include "popups/HelpPopup.h"
#include "popups/SettingPopup.h"

using namespace story_test;
using StoryKit::Screen;

namespace {

// Drives the main menu with taps, back keys and host answers, and checks what they do to the
// player record, the running screen and the notice on top. A test puts the record values it needs
// in place before it calls openMenu, so that the new scene starts from them. Answers from the
// store or an installed package arrive through the Java callbacks, and steps then runs the frames
// in which they take effect. Where a reward must last, reloadFromDisk replaces the record in
// memory with the saved one before the values are compared again.
class Menu : public StoryTest {
  protected:
    // Null when the running scene holds no MenuScene layer, so callers assert before using it. The
    // pointer belongs to that scene: after another open, take a new one.
    MenuScene* openMenu() {
        open(Screen::Menu, 30);
        return screen<MenuScene>();
    }
    // Looks through the recorded requests, so a match proves only that the track was asked for at
    // some time, not that it is playing now.
    bool musicAsked(const std::string& path) const {
        for (const auto& r : director->audio().requests())
            if (r.kind == engine::AudioRequest::Kind::PlayMusic && r.path == path) return true;
        return false;
    }
};

TEST_F(Menu, PlaysTheMainMusic) {
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_TRUE(musicAsked("bgm/main_bgm.ogg"));
    EXPECT_TRUE(director->audio().isMusicPlaying());
}

TEST_F(Menu, TheFirstReadyTapOfANewDayRefillsThePlays) {
    struct Case {
        int pansu, after;
    };
    // The refill lifts a lower count to 20 and never takes plays away: 3 becomes 20, while 25
    // stays 25.
    const Case cases[] = {{25, 25}, {3, 20}, {0, 20}, {20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pansu);
        Player::pansu = c.pansu;
        // Set again on each pass, because the refill of the pass before stored 20261223 and the
        // day would no longer be new.
        Player::logintime = 20261222;
        host.day = 20261223;
        MenuScene* m = openMenu();
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->newDay());
        tapNode(m->readyButton());
        steps(30);
        EXPECT_EQ(Player::pansu, c.after);
        EXPECT_EQ(Player::logintime, 20261223);
        EXPECT_NE(noticeText().find("오늘의 무료 판수가"), std::string::npos);
        // The first tap is spent on the refill, so the menu must still be up.
        EXPECT_EQ(screenName(), "menu");
        pressNotice(0);
        tapNode(m->readyButton());  // the next tap goes on to the character selection
        steps(3);
        EXPECT_EQ(screenName(), "select");
    }
}

TEST_F(Menu, ADayStampPastThirtyTwoBitsIsNotANewDayEveryTime) {
    // 2 to the 40th does not fit the 32-bit stamp of the record. If the stored stamp were compared
    // with the full value, the two would differ at each visit and the refill would be given again.
    host.day = int64_t(1) << 40;
    Player::logintime = 5;
    MenuScene* m = openMenu();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->newDay());
    tapNode(m->readyButton());
    steps(30);
    pressNotice(0);
    ASSERT_TRUE(Player::save());
    reloadFromDisk();  // the stamp as kept in the file
    MenuScene* again = openMenu();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->newDay());
}

TEST_F(Menu, AnInstallReportedTwiceRewardsOnce) {
    Player::pansu = 5;
    MenuScene* m = openMenu();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->banner(), nullptr);
    // Read before the tap, because the reward sets bannerNum to 99.
    const int slot = Player::bannerNum;
    tapNode(m->banner());
    // The host counts banners from 1, so slot 0 is asked for as 1.
    ASSERT_EQ(host.banners, std::vector<int>{slot + 1});
    // Two answers come with no frame between them and a third two seconds later. One reward makes
    // 5 + 20 = 25 plays; a second would make 45.
    Java_com_vorlek_game_vodavuvizad01_nativePackageSuccessCallback("success");
    Java_com_vorlek_game_vodavuvizad01_nativePackageSuccessCallback("success");
    steps(2 * 60);
    Java_com_vorlek_game_vodavuvizad01_nativePackageSuccessCallback("success");
    steps(2 * 60);
    EXPECT_EQ(Player::pansu, 25);
    EXPECT_EQ(Player::bannerNum, 99);
    EXPECT_EQ(m->bannerState(), 2);
    const int flags[4] = {Player::package1, Player::package2, Player::package3, Player::package4};
    EXPECT_EQ(flags[slot], 1);
    EXPECT_NE(noticeText().find("설치 보상으로"), std::string::npos);
    reloadFromDisk();
    EXPECT_EQ(Player::pansu, 25);
}

TEST_F(Menu, ABannerWhoseRewardWasGivenIsNotShown) {
    // With the flags of the four slots set, no banner is left to offer, whichever slot the menu
    // would pick.
    Player::package1 = Player::package2 = Player::package3 = Player::package4 = 1;
    for (int i = 0; i < 4; ++i) {
        MenuScene* m = openMenu();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->banner(), nullptr);
    }
}

TEST_F(Menu, TheSkillPackIsCreditedEvenWhenTheMenuHasGone) {
    MenuScene* m = openMenu();
    ASSERT_NE(m, nullptr);
    tapNode(m->packButton());
    EXPECT_NE(noticeText().find("구매하시겠습니까?"), std::string::npos);
    pressNotice(0);
    EXPECT_EQ(host.packs, 1);
    // Taken after the purchase is asked for and before the store answers, so the differences below
    // measure the callback alone.
    const int pansu = Player::pansu, pi = Player::takePiCnt;
    open(Screen::Select);  // the menu goes before the store answers
    ASSERT_EQ(MenuScene::current(), nullptr);
    Java_com_vorlek_game_vodavuvizad01_nativeBuySuccessCallback1("success");
    steps(2);
    EXPECT_EQ(Player::pansu, pansu + 200);
    EXPECT_EQ(Player::takePiCnt, pi + 50);
    EXPECT_NE(noticeText().find("구매"), std::string::npos) << "told on the screen that is up";
    // A failed answer must add nothing: the totals stay at one pack, 200 plays and 50 more in
    // takePiCnt, also in the saved file.
    Java_com_vorlek_game_vodavuvizad01_nativeBuySuccessCallback1("fail");
    steps(2);
    reloadFromDisk();
    EXPECT_EQ(Player::pansu, pansu + 200);
    EXPECT_EQ(Player::takePiCnt, pi + 50);
    EXPECT_EQ(Player::takeAllCnt, 51);
    EXPECT_EQ(Player::invalidRound, 51);
}

TEST_F(Menu, TheReviewOfferWaitsForItsAnswer) {
    struct Case {
        size_t button;
        int reviewOK, ruby, review;
    };
    // Button 0 accepts and brings 50 rubies, 1000000 to 1000050; button 1 declines and leaves the
    // rubies and review as they were.
    const Case cases[] = {{0, 3, 1000050, 1}, {1, 0, 1000000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Player::ruby = 1000000;
        Player::review = 0;
        Player::reviewOK = 1;
        MenuScene* m = openMenu();
        ASSERT_NE(m, nullptr);
        EXPECT_NE(noticeText().find("리뷰를 적으시면"), std::string::npos);
        director->postBackKey();  // ignored while the offer is due
        steps(30);
        EXPECT_NE(noticeText().find("리뷰를 적으시면"), std::string::npos);
        pressNotice(c.button);
        EXPECT_EQ(Player::reviewOK, c.reviewOK);
        EXPECT_EQ(Player::ruby, c.ruby);
        EXPECT_EQ(Player::review, c.review);
    }
    // The host is shared by both passes, so a count of 1 shows that declining opened no review
    // page.
    EXPECT_EQ(host.reviews, 1);
}

TEST_F(Menu, SettingsAndHelpCloseWithTheBackKey) {
    MenuScene* m = openMenu();
    ASSERT_NE(m, nullptr);
    tapNode(m->settingButton());
    steps(30);
    ASSERT_NE(dynamic_cast<SettingPopup*>(OOPopupManager::top()), nullptr);
    director->postBackKey();
    steps(30);
    EXPECT_TRUE(OOPopupManager::isEmpty());

    tapNode(m->helpButton());
    steps(30);
    auto* help = dynamic_cast<HelpPopup*>(OOPopupManager::top());
    ASSERT_NE(help, nullptr);
    std::vector<std::string> texts;
    // A std::function, because the lambda calls itself to reach labels at any depth of the popup.
    std::function<void(engine::Node*)> collect = [&](engine::Node* n) {
        if (auto* l = dynamic_cast<engine::Label*>(n)) texts.push_back(l->string());
        for (size_t i = 0; i < n->childCount(); ++i) collect(n->childAt(i));
    };
    collect(help);
    // The page shows the build's version (as `matgo --version` does), never the server protocol's.
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string("v ") + MATGO_VERSION), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), std::string("v ") + Prefs::versionStr), texts.end());
    director->postBackKey();
    steps(30);
    EXPECT_TRUE(OOPopupManager::isEmpty());
    EXPECT_EQ(screenName(), "menu");
}

TEST_F(Menu, BackWithNothingOpenAsksWhetherToQuit) {
    MenuScene* m = openMenu();
    ASSERT_NE(m, nullptr);
    director->postBackKey();
    steps(30);
    EXPECT_NE(noticeText().find("게임을 종료하시겠습니까?"), std::string::npos);
    pressNotice(1);  // no
    EXPECT_FALSE(director->shouldQuit());
    // After a no, the key must raise the question again; pressNotice fails when no notice is open.
    director->postBackKey();
    steps(30);
    pressNotice(0);  // yes
    EXPECT_TRUE(director->shouldQuit());
}

}  // namespace
