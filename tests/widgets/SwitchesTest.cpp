// Radio buttons, toggles and check boxes: state, brothers and the order of what a tap does.

#include "ToolkitFixture.h"
#include "widgets/OOCheckBox.h"
#include "widgets/OORadio.h"
#include "widgets/OOToggle.h"

using namespace toolkit_test;

namespace {

// Taps switches placed on the fixture's scene and compares three things: the state they report,
// the image or mark they show, and the call-backs they make. A tap changes the state and calls
// back, while a setter changes it silently. Radios also switch off the brothers they were given, a
// link that has to be made from each side. Posted touches take effect when the director steps,
// which tap() does itself.
class SwitchesTest : public ToolkitTest {
  protected:
    OORadio* radio(engine::Vec2 at, bool on) {
        auto* r = scene->addChild(OORadio::create("setting/on.png", "setting/off.png", on, 0));
        r->setPosition(at);
        return r;
    }
    // Tells the image by its file name in the texture key; "off.png" does not contain "on.png", so
    // the two cannot be confused.
    bool showsOn(const engine::Sprite* s) const {
        return s->texture()->key().find("on.png") != std::string::npos;
    }
};

TEST_F(SwitchesTest, RadioBrothers) {
    struct Case {
        const char* what;
        bool aOn, bOn;  // at the start
        engine::Vec2 tapAt;
        bool aAfter, bAfter;
    };
    const Case cases[] = {
        {"tapping the other turns the selected one off", true, false, {300, 400}, false, true},
        {"tapping the selected one leaves both off", true, false, {100, 400}, false, false},
        {"tapping one of two that are off selects it", false, false, {100, 400}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* a = radio({100, 400}, c.aOn);
        auto* b = radio({300, 400}, c.bOn);
        // Each radio only knows the brothers added to it, so a pair that excludes each other needs
        // both calls.
        a->addBrother(b);
        b->addBrother(a);
        tap(c.tapAt);
        EXPECT_EQ(a->state(), c.aAfter);
        EXPECT_EQ(b->state(), c.bAfter);
        EXPECT_EQ(showsOn(a), c.aAfter);
        EXPECT_EQ(showsOn(b), c.bAfter);
        // The next case puts its radios at the same two points, so this pair must be gone before
        // its tap lands.
        a->removeFromParent();
        b->removeFromParent();
        steps();
    }
}

TEST_F(SwitchesTest, BrotherhoodIsOneWay) {
    auto* a = radio({100, 400}, false);
    auto* b = radio({300, 400}, true);
    b->addBrother(a);  // a does not know b
    tap({100, 400});
    // Tapping a selects it, but a has no brother to turn off, so b stays on and both are selected.
    EXPECT_TRUE(a->state());
    EXPECT_TRUE(b->state());
}

TEST_F(SwitchesTest, SettersDoNotCallBackAndTapsDo) {
    std::vector<bool> seen;
    auto* t = scene->addChild(OOToggle::create("setting/on.png", "setting/off.png", false, 0));
    t->setPosition(240, 400);
    t->onChanged([&](bool on) { seen.push_back(on); });
    // Leaves the toggle on without a call-back, which is why the first tap reports false and the
    // second true.
    t->setToggle(true);
    EXPECT_TRUE(seen.empty());
    tap({240, 400});
    tap({240, 400});
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(showsOn(t));
    // Gives any scaling started by the taps 60 frames, one second, to settle back at full size.
    steps(60);
    EXPECT_FLOAT_EQ(t->scaleX(), 1.0f);
}

TEST_F(SwitchesTest, AHiddenToggleIgnoresTheRelease) {
    auto* t = scene->addChild(OOToggle::create("setting/on.png", "setting/off.png", false, 0));
    t->setPosition(240, 400);
    director->postTouchBegan(0, {240, 400});
    // Delivers the press while the toggle is still visible, so that only the release meets a
    // hidden one.
    steps();
    t->setVisible(false);
    director->postTouchEnded(0, {240, 400});
    steps();
    EXPECT_FALSE(t->state());
}

// The call-back sees the new state while the mark still shows the old one; the sound follows it,
// and the mark changes last.
TEST_F(SwitchesTest, CheckBoxCallBackOrder) {
    OOCheckBox::_commonClickSound = "bgm/button_1.ogg";
    auto* c = scene->addChild(OOCheckBox::create("setting/bg.png", "setting/check.png", false, {30, 30}, 0));
    c->setPosition(240, 400);
    engine::Node* mark = c->getChildByTag(OOCheckBox::kCheckTag);
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible());
    std::vector<std::string> order;
    c->onChanged([&](bool on, OOCheckBox* box) {
        EXPECT_EQ(box, c);
        order.push_back(std::string("call-back ") + (on ? "on" : "off") + ", mark " +
                        (mark->isVisible() ? "shown" : "hidden") + ", sounds " +
                        std::to_string(effects().size()));
    });
    // The first tap turns the box on: the call-back finds the mark hidden and no sound yet. The
    // second turns it off: the mark is still shown and the one sound counted is the first tap's.
    tap({240, 400});
    tap({240, 400});
    EXPECT_EQ(order, (std::vector<std::string>{"call-back on, mark hidden, sounds 0",
                                               "call-back off, mark shown, sounds 1"}));
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(effects().size(), 2u);
    c->setCheck(true);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(order.size(), 2u) << "the setter does not call back";
}

TEST_F(SwitchesTest, MissingImagesGiveNull) {
    // The missing file is the off image here, the on image for the toggle and the check mark for
    // the box; one missing image is enough to fail.
    EXPECT_EQ(OORadio::create("setting/on.png", "nope.png", false, 0), nullptr);
    EXPECT_EQ(OOToggle::create("nope.png", "setting/off.png", false, 0), nullptr);
    EXPECT_EQ(OOCheckBox::create("setting/bg.png", "nope.png", false, {0, 0}, 0), nullptr);
}

}  // namespace
