#pragma once
// A headless director with the generated resources and fresh records in a scratch data folder, a
// host whose day stamp the test sets, and the moves a player makes on the story screens.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "game/GameRoomScene.h"
#include "platform/HostActivity.h"
#include "platform/HostBridge.h"
#include "platform/HostCallbacks.h"
#include "player/AIPlayer.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/SaveCommit.h"
#include "player/Startup.h"
#include "popups/NoticePopup.h"
#include "popups/ShopNotice.h"
#include "popups/ShopPopup.h"
#include "scenes/AuditionScene.h"
#include "scenes/MatchStart.h"
#include "scenes/MenuScene.h"
#include "scenes/PrologueScene.h"
#include "scenes/SelCharacterScene.h"
#include "scenes/StoryKit.h"
#include "scenes/VsScene.h"
#include "support/ScratchFolder.h"
#include "widgets/OOButton.h"
#include "widgets/ToolkitFixture.h"

namespace story_test {

// A host that answers with the test's day stamp and notes what it was asked.
class StoryHost : public HostActivity {
  public:
    int64_t day = 20261223;
    int packs = 0;
    std::vector<int> banners;
    int reviews = 0;
    void purchaseAll() override {}
    void purchasePack1() override { ++packs; }
    int64_t getTimeOfDay() override { return day; }
    void bannerURL(int n) override { banners.push_back(n); }
    void openURL() override { ++reviews; }
    bool isTestSkillButtonShow() override { return false; }
    void vibrate() override {}
    void showRanking() override {}
    void sendMessage() override {}
    bool isVideoAd(int) override { return false; }
    void showUnityAds(int) override {}
    void showMenu(int) override {}
    void showItem() override {}
    void onBackPressed() override {}
    bool isEventProcess() override { return true; }
    void showad() override {}
    void showad2() override {}
    void setLevelInfo() override {}
    std::string getDeviceID() override { return "test"; }
    std::string getPhoneNumber() override { return ""; }
};

class StoryTest : public toolkit_test::ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        dir = test_support::makeScratchFolder("story");
        ASSERT_FALSE(dir.empty());
        Prefs::setDataPath(dir.string());
        SaveCommit::setWriteLimitForTests(std::nullopt);
        HostBridge::install(&host);
        attachHostCallbacks();
        ShopPopup::attachStore();
        StoryKit::attach();
        Player::useCharac = 0;
        Player::logintime = int32_t(host.day);  // no refill unless a test asks for one
        Player::updateInfo(true);
    }
    void TearDown() override {
        SaveCommit::setWriteLimitForTests(std::nullopt);
        ToolkitTest::TearDown();
        MatchStart::reset();
        Prefs::setDataPath("");
        std::filesystem::remove_all(dir);
    }

    // Replaces the running scene with `screen` and lets it settle.
    void open(StoryKit::Screen screen, int frames = 2) {
        director->replaceScene(StoryKit::scene(screen));
        steps(frames);
    }
    // The layer of the running scene, as T (null when the screen is another).
    template <class T>
    T* screen() const {
        engine::Scene* s = director->runningScene();
        if (!s) return nullptr;
        for (size_t i = 0; i < s->childCount(); ++i)
            if (auto* t = dynamic_cast<T*>(s->childAt(i))) return t;
        return nullptr;
    }
    // The name of the screen the running scene shows.
    std::string screenName() const {
        if (screen<MenuScene>()) return "menu";
        if (screen<SelCharacterScene>()) return "select";
        if (screen<PrologueScene>()) return "prologue";
        if (screen<AuditionScene>()) return "audition";
        if (screen<VsScene>()) return "vs";
        if (screen<GameRoomScene>()) return "match";
        return "other";
    }
    // Taps the middle of a node on screen.
    void tapNode(const engine::Node* n) {
        ASSERT_NE(n, nullptr);
        const engine::Size s = n->contentSize();
        tap(n->nodeToWorldTransform().apply({s.width / 2, s.height / 2}));
    }
    NoticePopup* topNotice() const { return dynamic_cast<NoticePopup*>(OOPopupManager::top()); }
    // Every text of the top notice, in the order it was built (title first).
    std::vector<std::string> noticeTexts() const {
        std::vector<std::string> out;
        std::function<void(const engine::Node*)> collect = [&](const engine::Node* n) {
            if (auto* l = dynamic_cast<const engine::Label*>(n)) out.push_back(l->string());
            for (size_t i = 0; i < n->childCount(); ++i) collect(n->childAt(i));
        };
        if (const NoticePopup* n = topNotice()) collect(n);
        return out;
    }
    // The joined texts of the top notice ("" when none is open).
    std::string noticeText() const {
        std::string all;
        for (const auto& t : noticeTexts()) all += t + "|";
        return all;
    }
    // Button `i` of the top notice in the order they stand (yes then no, or the single OK).
    void pressNotice(size_t i) {
        NoticePopup* n = topNotice();
        ASSERT_NE(n, nullptr) << "no notice open";
        std::vector<OOButton*> buttons;
        for (size_t k = 0; k < n->panel()->childCount(); ++k)
            if (auto* b = dynamic_cast<OOButton*>(n->panel()->childAt(k))) buttons.push_back(b);
        ASSERT_LT(i, buttons.size());
        tapNode(buttons[i]);
        steps(30);
    }
    // Reads the saved player file back through the game's loader (call it last).
    void reloadFromDisk() {
        Player::resetDefaults();
        EXPECT_TRUE(Player::load()) << "no player record was saved";
    }

    StoryHost host;
    std::filesystem::path dir;
};

}  // namespace story_test
