// Buttons: who gets the touch, when a click fires, what it sounds like.

#include <type_traits>

#include "ToolkitFixture.h"
#include "widgets/OOButton2.h"
#include "widgets/OOWidgetUtil.h"

using namespace toolkit_test;
using engine::Vec2;

namespace {

// Drives buttons with simulated touches and frames, then reads click counters, scale and requested
// sounds. Most tests put a counting button in the scene, tap at a screen position and compare the
// count. The typed suite repeats the shared behaviour for OOButton and OOButton2, while separate
// tests cover where the two differ. Click sounds, the sound setting and the installed host are
// global state, so tests set them before the tap that depends on them.
class ButtonTest : public ToolkitTest {};

// A host that refuses events while its own menu is open.
class BusyHost : public HostActivity {
  public:
    void purchaseAll() override {}
    void purchasePack1() override {}
    int64_t getTimeOfDay() override { return 0; }
    void bannerURL(int) override {}
    void openURL() override {}
    bool isTestSkillButtonShow() override { return false; }
    void vibrate() override {}
    void showRanking() override {}
    void sendMessage() override {}
    bool isVideoAd(int) override { return false; }
    void showUnityAds(int) override {}
    void showMenu(int) override {}
    void showItem() override {}
    void onBackPressed() override {}
    // The one answer that matters here: false makes OOButton ignore a tap. The other overrides
    // only make the class complete.
    bool isEventProcess() override { return false; }
    void showad() override {}
    void showad2() override {}
    void setLevelInfo() override {}
    std::string getDeviceID() override { return {}; }
    std::string getPhoneNumber() override { return {}; }
};

TEST_F(ButtonTest, MissingImageGivesNull) {
    EXPECT_EQ(OOButton::create("popup/no_such.png", 0), nullptr);
    EXPECT_EQ(OOButton2::create("popup/no_such.png", 0), nullptr);
}

// Whichever way a button is switched off, the touch goes on to the popup behind it, which
// swallows it: nothing fires, and the scene's button under both stays untouched.
TEST_F(ButtonTest, ASwitchedOffButtonPassesTheTouchOn) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*switchOff)(OOButton*, engine::Node* popup);
    };
    const Case cases[] = {
        {"disabled", [](OOButton* b, engine::Node*) { b->setEnabled(false); }},
        {"hidden", [](OOButton* b, engine::Node*) { b->setVisible(false); }},
        {"popup hidden deep",
         [](OOButton*, engine::Node* p) { OOWidgetUtil::setAllVisible(p, false, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int sceneClicks = 0, popupClicks = 0;
        auto* below = countingButton(scene, {240, 400}, &sceneClicks);
        auto* popup = scene->addChild(PlainPopup::create());
        // The button sits two levels below the popup, so the third case works only if
        // setAllVisible goes deeper than the direct children.
        auto* holder = popup->addChild(engine::Node::create());
        auto* b = countingButton(holder, {240, 400}, &popupClicks);
        c.switchOff(b, popup);
        tap({240, 400});
        EXPECT_EQ(popupClicks, 0);
        EXPECT_EQ(sceneClicks, 0);
        // Both go before the next case, or its tap would meet buttons and a popup left over from
        // this one.
        popup->removeFromParent();
        below->removeFromParent();
    }
}

// Hiding a parent does not switch off the buttons inside it: only the button's own visible flag
// counts for touches. To silence a whole subtree, hide it deep, as the "popup hidden deep" case
// above does.
TEST_F(ButtonTest, AButtonUnderAHiddenParentStillTakesTouches) {
    int clicks = 0;
    auto* holder = scene->addChild(engine::Node::create());
    countingButton(holder, {100, 100}, &clicks);
    holder->setVisible(false);
    tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ReleasingOutsideFiresNothingAndThePressAnimationStillEnds) {
    int clicks = 0;
    auto* b = countingButton(scene, {240, 400}, &clicks);
    director->postTouchBegan(0, {240, 400});
    // Three frames give the press animation time to shrink the button. The 60 frames after the
    // release let it return to full size, even though no click fired.
    steps(3);
    EXPECT_LT(b->scaleX(), 1.0f) << "pressed";
    director->postTouchMoved(0, {400, 700});
    director->postTouchEnded(0, {400, 700});
    steps(60);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(b->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(b->scaleY(), 1.0f);
    EXPECT_TRUE(effects().empty());
}

TEST_F(ButtonTest, ClickSoundIsOwnElseCommonAndOnlyWithSoundOn) {
    struct Case {
        const char* own;
        const char* common;
        int sound;
        std::vector<std::string> expected;
    };
    // The button's own sound wins, an empty one falls back to the common sound, and with both
    // empty nothing is requested. Only a sound setting of 1 plays: 0 and 2 both stay silent, and
    // the click still counts.
    const Case cases[] = {
        {"bgm/button_2.ogg", "bgm/button_1.ogg", 1, {"bgm/button_2.ogg"}},
        {"", "bgm/button_1.ogg", 1, {"bgm/button_1.ogg"}},
        {"", "", 1, {}},
        {"bgm/button_2.ogg", "bgm/button_1.ogg", 0, {}},
        {"bgm/button_2.ogg", "", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " / " + c.common + " / sound " + std::to_string(c.sound));
        // Drops the requests of the previous case, so effects() holds only what this tap asked
        // for.
        director->audio().clearRequests();
        Prefs::sound = c.sound;
        OOButton::_commonClickSound = c.common;
        int clicks = 0;
        auto* b = countingButton(scene, {240, 400}, &clicks);
        b->setClickSound(c.own);
        tap({240, 400});
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(effects(), c.expected);
        b->removeFromParent();
        steps();
    }
}

TEST_F(ButtonTest, OOButton2HasItsOwnCommonSound) {
    // The common sound is a separate static in each class. Setting OOButton's leaves OOButton2's
    // empty, so this click counts but makes no sound.
    OOButton::_commonClickSound = "bgm/button_1.ogg";
    int clicks = 0;
    auto* b = scene->addChild(OOButton2::create("popup/btn_ok.png", OOPriorityManager::genPriority(false)));
    b->setPosition(240, 400);
    b->onClicked([&] { ++clicks; });
    tap({240, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(effects().empty());
}

TEST_F(ButtonTest, TheCloseButtonTouchAreaIs50By50WhateverItsImage) {
    int clicks = 0;
    auto* b = countingButton(scene, {0, 0}, &clicks, "common/btn_close.png");
    // With the anchor and the position both at (0, 0), the touch area runs from 0 to 50 on each
    // axis. So (49, 49) hits, while (52, 25) and (25, 51) miss by a little on one axis each.
    b->setAnchorPoint({0, 0});
    EXPECT_EQ(b->contentSize(), (engine::Size{50, 50}));
    const struct {
        Vec2 at;
        bool hits;
    } taps[] = {{{1, 1}, true}, {{49, 49}, true}, {{25, 2}, true}, {{52, 25}, false}, {{25, 51}, false}};
    int expected = 0;
    for (const auto& t : taps) {
        tap(t.at);
        // A hit adds 1 and a miss adds 0, so the running total also catches a miss that fires.
        expected += t.hits;
        EXPECT_EQ(clicks, expected) << "tap at " << t.at.x << "," << t.at.y;
    }
}

TEST_F(ButtonTest, TheHitAreaFollowsScaleAndParents) {
    int clicks = 0;
    // The press animation owns the button's own scale, so the parent does the scaling here.
    auto* holder = scene->addChild(engine::Node::create());
    holder->setPosition(100, 0);
    holder->setScale(0.5f);
    countingButton(holder, {200, 200}, &clicks);  // 140 x 56 image: 70 x 28 around (200, 100)
    // Half of the 70 wide area is 35: x = 230 lies inside the right edge at 235, and x = 240 lies
    // outside it.
    tap({200 + 30, 100});
    tap({200 + 40, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ABusyHostStopsOOButtonButNotOOButton2) {
    BusyHost host;
    HostBridge::install(&host);
    int first = 0, second = 0;
    countingButton(scene, {240, 200}, &first);
    auto* b2 = scene->addChild(OOButton2::create("popup/btn_ok.png", OOPriorityManager::genPriority(false)));
    b2->setPosition(240, 600);
    b2->onClicked([&] { ++second; });
    tap({240, 200});
    tap({240, 600});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The host lives on this test's stack, so it must be uninstalled before the test returns. The
    // tap after it also covers the case of no host at all.
    HostBridge::install(nullptr);
    tap({240, 200});
    EXPECT_EQ(first, 1) << "no host counts as allowing events";
}

TEST_F(ButtonTest, AButtonThatLeftTheSceneIsNotRegisteredAgainWhenReAdded) {
    int clicks = 0;
    auto* b = countingButton(scene, {240, 400}, &clicks);
    auto owned = b->detachFromParent();
    // Ownership goes to `owned` and back to the scene, so `b` stays valid throughout. Leaving the
    // scene dropped the touch registration, and only setTouchEnabled(true) brings it back.
    scene->addChild(std::move(owned));
    tap({240, 400});
    EXPECT_EQ(clicks, 0);
    b->setTouchEnabled(true);
    tap({240, 400});
    EXPECT_EQ(clicks, 1);
}

// What both push buttons do alike, and the two ways they differ (the family's press animation and
// host question, the pace of the breathing loop), on each of them.
template <class Button>
class BothButtons : public ToolkitTest {
  protected:
    // Gives null when the image is missing, so callers check before use. The click handler keeps
    // the `clicks` pointer, so the counter must live as long as the button can be tapped.
    Button* make(engine::Vec2 at, int* clicks, const char* image = "popup/btn_ok.png",
                 bool breathing = false) {
        auto* b = scene->addChild(Button::create(image, OOPriorityManager::genPriority(false), breathing));
        if (!b) return nullptr;
        b->setPosition(at);
        b->onClicked([clicks] { ++*clicks; });
        return b;
    }
    // True for OOButton alone; the press test compares it with whether the button really shrank.
    static constexpr bool kAnimated = std::is_same_v<Button, OOButton>;
};
using ButtonKinds = ::testing::Types<OOButton, OOButton2>;
TYPED_TEST_SUITE(BothButtons, ButtonKinds);

TYPED_TEST(BothButtons, ClickOnReleaseOverTheButtonOnlyWithItsOwnElseItsClassSound) {
    int clicks = 0;
    auto* b = this->make({240, 400}, &clicks);
    ASSERT_NE(b, nullptr);
    // Set through TypeParam so that the class under test gets its own static. It is cleared at the
    // end because a static outlives this test's button.
    TypeParam::_commonClickSound = "bgm/button_1.ogg";
    this->director->postTouchBegan(0, {240, 400});
    this->director->postTouchEnded(0, {400, 700});
    this->steps();
    EXPECT_EQ(clicks, 0) << "slid off before lifting";
    this->tap({240, 400});
    EXPECT_EQ(clicks, 1);
    b->setClickSound("bgm/button_2.ogg");
    this->tap({240, 400});
    EXPECT_EQ(clicks, 2);
    // Two entries for two clicks: the press that slid off made no sound, the first click used the
    // class's sound and the second the button's own.
    EXPECT_EQ(this->effects(), (std::vector<std::string>{"bgm/button_1.ogg", "bgm/button_2.ogg"}));
    TypeParam::_commonClickSound.clear();
}

TYPED_TEST(BothButtons, PressAnimationOnlyForTheHostAskingFamily) {
    int clicks = 0;
    auto* b = this->make({240, 400}, &clicks);
    this->director->postTouchBegan(0, {240, 400});
    this->steps(6);
    // One comparison covers both classes: OOButton must have shrunk after six frames and OOButton2
    // must not.
    EXPECT_EQ(b->scaleX() < 1.0f, this->kAnimated);
    this->director->postTouchEnded(0, {240, 400});
    this->steps(60);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(b->scaleX(), 1.0f);
}

TYPED_TEST(BothButtons, BreathingPaceAndTheCloseImageNeverBreathes) {
    int clicks = 0;
    auto* breathing = this->make({100, 100}, &clicks, "popup/btn_ok.png", true);
    auto* close = this->make({300, 300}, &clicks, "common/btn_close.png", true);
    ASSERT_NE(breathing, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->contentSize(), (engine::Size{50, 50}));
    // One quarter of the loop takes the class's step: the first squash is complete exactly then.
    const int frames = static_cast<int>(TypeParam::kBreathStep * 60 + 0.5f);
    this->steps(frames);
    EXPECT_NEAR(breathing->scaleX(), 1.04f, 0.002f);
    EXPECT_FLOAT_EQ(close->scaleX(), 1.0f);
}

TEST_F(ButtonTest, AClickMayRemoveItsOwnButton) {
    int clicks = 0;
    auto* b = countingButton(scene, {240, 400}, &clicks);
    // The handler removes the button while that button is still delivering the click. The second
    // tap must then find nothing, which keeps the count at 1.
    b->onClicked([&clicks, b] {
        ++clicks;
        b->removeFromParent();
    });
    tap({240, 400});
    tap({240, 400});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
