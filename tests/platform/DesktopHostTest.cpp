// The desktop host: its overlays, what they report and when.

#include <filesystem>
#include <fstream>

#include "ToolkitFixture.h"
#include "platform/DeviceUtil.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/HostOverlay.h"
#include "player/Player.h"
#include "player/Startup.h"
#include "support/ScratchFolder.h"

using namespace toolkit_test;

namespace {

// Drives a DesktopHost through the HostBridge calls and records in `heard` what it answers through
// hostCallbacks(). A typical test opens an overlay, taps a row with choose(), then runs steps(),
// because the answer reaches the callbacks only on the step after the tap. The host works in a
// scratch folder that TearDown removes, so the device id file made by one test is not met by the
// next. The DesktopSettings tests at the end need no host and check how defaults, file and command
// line combine.
class DesktopHostTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        folder = test_support::makeScratchFolder("host");
        ASSERT_FALSE(folder.empty());
        host = std::make_unique<DesktopHost>(settings, folder.string() + "/");
        HostBridge::install(host.get());
        // Each handler writes its own prefix, so the one list shows which listener was reached as
        // well as in what order.
        HostCallbacks& h = hostCallbacks();
        h.menuClick = [this](int n) { heard.push_back("menu " + std::to_string(n)); };
        h.itemUse = [this](int n) { heard.push_back("item " + std::to_string(n)); };
        h.videoAdCompleted = [this] { heard.push_back("video done"); };
        h.videoAdCompletedResult = [this] { heard.push_back("result video done"); };
        h.videoAdSkipped = [this](int n) { heard.push_back("skipped " + std::to_string(n)); };
        h.buySuccess = [this](const std::string& r) { heard.push_back("buy " + r); };
        h.buySuccess1 = [this](const std::string& r) { heard.push_back("pack " + r); };
        // `product` is read when the host asks, not now, so a test can change it after SetUp and
        // the next purchase sees the new id.
        h.productID = [this] { return product; };
    }
    void TearDown() override {
        // The bridge was given a raw pointer, so it has to let go before the host is destroyed; in
        // the other order it would point at a dead object.
        HostBridge::install(nullptr);
        host.reset();
        ToolkitTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // Taps row `i` of the open overlay; the answer is heard one step later.
    void choose(size_t i) {
        // A failed ASSERT returns from choose() alone: the calling test records the failure and
        // runs on, without the tap having been made.
        ASSERT_NE(host->overlay(), nullptr);
        tap(host->overlay()->rowCentre(i));
    }

    DesktopSettings settings;
    std::filesystem::path folder;
    std::unique_ptr<DesktopHost> host;
    std::vector<std::string> heard;
    std::string product = "0910006598";
};

TEST_F(DesktopHostTest, PauseMenuRowsReportTheirChoiceOnTheFollowingStep) {
    // Row index and reported number are not the same thing: row 2 answers 3, but row 3 answers 5
    // and row 4 answers 6.
    const int choices[] = {1, 2, 3, 5, 6};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(choices[i]);
        heard.clear();
        HostBridge::showMenu(0);
        EXPECT_FALSE(HostBridge::isEventProcess()) << "the game refuses touches while the menu is open";
        choose(i);
        // The overlay closes and touches are let through again within the tap itself; only the
        // answer is held back until the following step.
        EXPECT_EQ(host->overlay(), nullptr);
        EXPECT_TRUE(HostBridge::isEventProcess());
        EXPECT_TRUE(heard.empty()) << "answered in the step of the tap";
        steps();
        EXPECT_EQ(heard, (std::vector<std::string>{"menu " + std::to_string(choices[i])}));
    }
}

TEST_F(DesktopHostTest, TheOverlayKeepsTheGameFromSeeingTaps) {
    int clicks = 0;
    auto* popup = scene->addChild(PlainPopup::create());
    countingButton(popup, {80, 760}, &clicks);  // the corner, beside the menu's panel
    HostBridge::showMenu(0);
    tap({80, 760});
    // The second tap matters: had the first one closed the menu, this one would reach the button
    // and raise `clicks`.
    tap({80, 760});
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(host->overlay(), nullptr) << "a tap beside the rows leaves the menu open";
}

TEST_F(DesktopHostTest, TheBackKeyClosesTheMenuAsAResumeAndOtherwiseAsksToQuit) {
    // With the pause menu open, the back key gives the same answer as its first row, "menu 1", and
    // goes no further: no quit question takes the menu's place.
    HostBridge::showMenu(0);
    HostBridge::onBackPressed();
    steps();
    EXPECT_EQ(heard, (std::vector<std::string>{"menu 1"}));
    EXPECT_EQ(host->overlay(), nullptr);

    // With nothing open the key brings up the quit question, where row 0 quits and row 1 keeps
    // playing. Declining comes first, to show that neither opening the question nor refusing it
    // sets shouldQuit().
    HostBridge::onBackPressed();
    ASSERT_NE(host->overlay(), nullptr);
    choose(1);  // keep playing
    EXPECT_FALSE(director->shouldQuit());
    HostBridge::onBackPressed();
    choose(0);
    EXPECT_TRUE(director->shouldQuit());
}

TEST_F(DesktopHostTest, WhileAHostWindowIsOpenTheBackKeyClosesItAndNotTheGamesPopup) {
    // back() returns true whether the host window or the popup took the key, so only this counter
    // tells the two apart.
    int popupBacks = 0;
    auto* popup = scene->addChild(PlainPopup::create());
    popup->setBackHandler([&] { ++popupBacks; });
    HostBridge::purchaseAll();
    EXPECT_TRUE(OOPopupManager::back());  // what a screen's back key does first
    steps();
    EXPECT_EQ(popupBacks, 0);
    EXPECT_EQ(host->overlay(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"buy cancel"}));
    EXPECT_TRUE(OOPopupManager::back());
    EXPECT_EQ(popupBacks, 1) << "with the host window gone the popup has the key again";
}

TEST_F(DesktopHostTest, ItemListReportsTheChoiceLeavesTheCountToTheMatchAndDisablesSpentItems) {
    // The item rows follow the order of these three counts, with a close row after them. Counts of
    // 2, 0 and 1 therefore leave rows 0 and 2 enabled and row 1 disabled.
    Player::takePiCnt = 2;
    Player::takeKwangCnt = 0;
    Player::takeAllCnt = 1;
    HostBridge::showItem();
    HostOverlay* o = host->overlay();
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->rowCount(), 4u);
    EXPECT_EQ(o->row(0).text, "피 가져오기  (2)");
    EXPECT_TRUE(o->row(0).enabled);
    EXPECT_FALSE(o->row(1).enabled);
    EXPECT_TRUE(o->row(2).enabled);

    choose(1);  // none left: nothing happens and the list stays
    steps();
    // Comparing with the pointer taken earlier shows that the same list stayed open, not that a
    // new one was put in its place.
    EXPECT_EQ(host->overlay(), o);
    EXPECT_TRUE(heard.empty());

    choose(2);
    steps();
    // The reported number is the row index plus one: row 2 gives "item 3".
    EXPECT_EQ(heard, (std::vector<std::string>{"item 3"}));
    // The match spends the item once the skill has taken something; the list only reports.
    EXPECT_EQ(Player::takeAllCnt, 1);
    EXPECT_EQ(Player::takePiCnt, 2);

    HostBridge::showItem();
    choose(3);  // close
    steps();
    // Closing the list reports nothing, so `heard` still holds just the "item 3" from before.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(DesktopHostTest, RewardedVideoReportsCompletionOrSkipToTheRightListener) {
    struct Case {
        const char* what;
        int purpose;
        bool skip;  // tap "skip" half way
        bool back;  // or press the back key half way
        std::string expected;
    };
    // The purpose picks the listener for a finished video: 1 goes to the result screen's, 2 and 3
    // to the other one. A skipped video has a single listener and passes the purpose along, hence
    // "skipped 1" to "skipped 3".
    const Case cases[] = {
        {"match screen, watched", 2, false, false, "video done"},
        {"jackpot score, watched", 3, false, false, "video done"},
        {"result screen, watched", 1, false, false, "result video done"},
        {"match screen, skipped", 2, true, false, "skipped 2"},
        {"result screen, skipped", 1, true, false, "skipped 1"},
        {"closed with the back key", 3, false, true, "skipped 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        ASSERT_TRUE(HostBridge::isVideoAd(c.purpose));
        HostBridge::showUnityAds(c.purpose);
        ASSERT_NE(host->overlay(), nullptr);
        steps(120);  // 2 of the 5 seconds
        EXPECT_TRUE(heard.empty());
        if (c.skip) choose(0);
        if (c.back) HostBridge::onBackPressed();
        // At 60 steps a second this adds 4 seconds to the 2 already run, which takes a watched
        // video past its 5. For a skipped or closed one the extra time shows that no completion
        // follows the skip report.
        steps(4 * 60);
        EXPECT_EQ(heard, (std::vector<std::string>{c.expected}));
        EXPECT_EQ(host->overlay(), nullptr);
    }
}

TEST_F(DesktopHostTest, StoreConfirmsOrCancelsAndNeverTouchesMoney) {
    struct Case {
        const char* product;
        int row;  // tapped
        std::string expected;
    };
    const Case cases[] = {
        {"0910006598", 0, "buy success"},
        {"0910006598", 1, "buy cancel"},
        {"unknown", 0, "buy cancel"},  // an unknown product offers only the cancel
    };
    // Taken before the first purchase and compared after the last, so it covers confirmed,
    // cancelled and unknown products and the pack: the host reports a result and leaves any credit
    // to whoever listens.
    const int64_t money = Player::money;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " row " + std::to_string(c.row));
        heard.clear();
        product = c.product;
        HostBridge::purchaseAll();
        ASSERT_NE(host->overlay(), nullptr);
        // The text says that no real payment takes place; it has to be there for each product, the
        // unknown one included.
        EXPECT_NE(host->overlay()->body().find("실제 결제는 일어나지 않습니다"), std::string::npos);
        choose(size_t(c.row));
        steps();
        EXPECT_EQ(heard, (std::vector<std::string>{c.expected}));
    }
    HostBridge::purchasePack1();
    EXPECT_NE(host->overlay()->body().find("55,000원"), std::string::npos);
    choose(0);
    steps();
    // `heard` still holds the last loop case here, so only its newest entry is looked at. The pack
    // answers through buySuccess1, which is why the prefix is "pack" and not "buy".
    EXPECT_EQ(heard.back(), "pack success");
    EXPECT_EQ(Player::money, money);
}

TEST_F(DesktopHostTest, OpeningAnotherOverlayDismissesTheOpenOne) {
    HostBridge::showUnityAds(2);
    HostBridge::showMenu(0);  // replaces the video: the waiting flow must still hear of it
    steps();
    EXPECT_EQ(heard, (std::vector<std::string>{"skipped 2"}));
    // The overlay still open is the menu: reporting the video as skipped must not close the window
    // that replaced it.
    EXPECT_NE(host->overlay(), nullptr);
}

TEST_F(DesktopHostTest, VibrationShakesTheSceneAndAlwaysComesBackToRest) {
    scene->setPosition(0, 0);
    HostBridge::vibrate();
    steps(2);
    // Two steps in, the shake is still under way; without this check a vibrate() that did nothing
    // would pass the test.
    EXPECT_NE(scene->position().x, 0.0f);
    HostBridge::vibrate();  // a second shake during the first
    steps(3);
    HostBridge::vibrate();
    steps(60);
    // The later shakes begin while the scene is displaced. If one of them took that displaced spot
    // as its place of rest, the scene would end up off (0, 0) for good.
    EXPECT_EQ(scene->position(), (engine::Vec2{0, 0}));
}

TEST_F(DesktopHostTest, InterstitialsOnlyWithTheSetting) {
    HostBridge::showad();
    EXPECT_EQ(host->overlay(), nullptr);
    settings.interstitials = true;
    // Settings are handed over in the constructor, so the changed flag is tried on a new host. The
    // assignment destroys the old one, and the bridge's pointer is stale until the install below.
    host = std::make_unique<DesktopHost>(settings, folder.string() + "/");
    HostBridge::install(host.get());
    HostBridge::showad2();
    EXPECT_NE(host->overlay(), nullptr);
    steps(4 * 60);
    EXPECT_EQ(host->overlay(), nullptr) << "closes by itself";
}

TEST_F(DesktopHostTest, DeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    std::string id = host->getDeviceID();
    EXPECT_EQ(id.size(), 32u);
    // A second host on the same folder gives the same id, so the id comes from the file and not
    // from the first object.
    EXPECT_EQ(DesktopHost(settings, folder.string() + "/").getDeviceID(), id);
    // The file now holds text that is not an id. The temporary stream is closed at the end of this
    // statement, so the text is on disk before the next host reads it.
    std::ofstream(folder / DesktopHost::kDeviceIdFile) << "../../etc/passwd\n";
    std::string fresh = DesktopHost(settings, folder.string() + "/").getDeviceID();
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_NE(fresh, id);
    // An id is 32 lower-case hex digits; npos means that no other character was found.
    EXPECT_EQ(fresh.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(DesktopHostTest, LocalServicesAnswerWithoutAnyNetwork) {
    int64_t day = HostBridge::getTimeOfDay();
    EXPECT_GE(day, 20000101);
    // The day is a number in the form yyyymmdd, and this takes out the month: 20240315 % 10000 is
    // 315, and 315 / 100 is 3.
    EXPECT_LE(day % 10000 / 100, 12);
    EXPECT_FALSE(HostBridge::isTestSkillButtonShow()) << "a tester's tool, off unless asked for";
    EXPECT_EQ(HostBridge::getPhoneNumber(), "");
    DeviceUtil::init();
    EXPECT_EQ(DeviceUtil::deviceID, host->getDeviceID());
    EXPECT_EQ(DeviceUtil::phoneNumber, "");
    HostBridge::bannerURL(1);
    HostBridge::openURL();
    // One message from bannerURL and one from openURL: the default settings hold no addresses, so
    // both calls end in the log.
    EXPECT_EQ(logged("has no address set"), 2);
    HostBridge::setLevelInfo();
    EXPECT_EQ(logged("level info"), 1);
    // The address of a static member function is a plain function pointer, so both calls fit in
    // one list and can be run without an object.
    for (auto show : {&HostBridge::showRanking, &HostBridge::sendMessage}) {
        show();
        ASSERT_NE(host->overlay(), nullptr);
        choose(0);
        EXPECT_EQ(host->overlay(), nullptr);
    }
}

// The test skill button is a tester's tool: a player's match never shows it unless asked for.
TEST(DesktopSettingsTest, TheTestSkillButtonIsOffUnlessTurnedOn) {
    EXPECT_FALSE(DesktopSettings().testSkillButton);
    DesktopSettings on;
    std::vector<std::string> args{"matgo", "--test-skill-button"};
    on.applyArgs(args);
    EXPECT_TRUE(on.testSkillButton);
}

TEST(DesktopSettingsTest, FileThenCommandLineAndUnsafeValuesRefused) {
    const auto folder = test_support::makeScratchFolder("host_settings");
    ASSERT_FALSE(folder.empty());
    // Good and bad lines are mixed on purpose. A refused value leaves the earlier one alone: 600
    // comes after 9, and videoSeconds stays 9 and is not clamped to some limit.
    std::ofstream(folder / DesktopSettings::kFileName) << "# test\n"
                                                          "interstitials = on\n"
                                                          "video_seconds = 9   # short\n"
                                                          "test_skill_button = off\n"
                                                          "banner_url_2 = https://example.org/b2\n"
                                                          "store_url = file:///bin/sh\n"
                                                          "banner_url_3 = https://x.org/a b\n"
                                                          "video_seconds = 600\n"
                                                          "colour = blue\n"
                                                          "no equals sign\n";
    auto previous = engine::setLogSink([](engine::LogLevel, const std::string&) {});
    DesktopSettings s;
    // Lines that are refused or not understood do not fail the load; the good ones around them
    // still count.
    EXPECT_TRUE(s.loadFile(folder.string() + "/"));
    EXPECT_TRUE(s.interstitials);
    EXPECT_EQ(s.videoSeconds, 9);
    EXPECT_FALSE(s.testSkillButton);
    // Keys count from 1 and the array from 0, so banner_url_2 lands in bannerUrls[1].
    EXPECT_EQ(s.bannerUrls[1], "https://example.org/b2");
    EXPECT_EQ(s.storeUrl, "") << "only web addresses may reach the browser";
    EXPECT_EQ(s.bannerUrls[2], "");

    std::vector<std::string> args{"matgo",      "--no-interstitials",  "--video-seconds", "3",
                                  "--headless", "--test-skill-button", "--open-links"};
    s.applyArgs(args);
    // applyArgs() takes out the options it knows, along with the "3" that belongs to
    // --video-seconds, and leaves the rest in order for whoever reads the arguments next.
    EXPECT_EQ(args, (std::vector<std::string>{"matgo", "--headless"}));
    // The command line wins over the file: interstitials go from on to off, the seconds from 9 to
    // 3, and the skill button from off to on.
    EXPECT_FALSE(s.interstitials);
    EXPECT_EQ(s.videoSeconds, 3);
    EXPECT_TRUE(s.testSkillButton);
    EXPECT_TRUE(s.openLinks);

    EXPECT_FALSE(DesktopSettings().loadFile("/nonexistent/"));
    engine::setLogSink(previous);
    std::filesystem::remove_all(folder);
}

}  // namespace
