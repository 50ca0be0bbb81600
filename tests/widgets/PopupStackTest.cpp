// The popup stack: back key routing, touch levels and closing.

#include <ostream>
#include <string>

#include "ToolkitFixture.h"

using namespace toolkit_test;
using engine::Vec2;

namespace {

// Opens plain popups in the scene and checks how the popup manager's stack, the touch levels and
// the parent links change together. A popup joins the stack when it is created, not when it is
// shown, and leaves it when removed or destroyed. Back keys go to the top entry, while taps go by
// touch level, so both depend on the order of creation. The modal tests at the end step frames to
// let entrance and exit animations finish.
class PopupStackTest : public ToolkitTest {};

TEST_F(PopupStackTest, BackKeyReachesOnlyTheTopPopupThenTheOneBelowThenNothing) {
    int lowerBacks = 0, upperBacks = 0;
    auto* lower = scene->addChild(PlainPopup::create());
    lower->setBackHandler([&] { ++lowerBacks; });
    auto* upper = scene->addChild(PlainPopup::create());
    upper->setBackHandler([&] {
        ++upperBacks;
        // The popup removes itself from inside its own back handler. The same key press must not
        // carry on to the popup that has just become the top, so lowerBacks stays 0 until the next
        // press.
        upper->removeFromParent();
    });

    EXPECT_TRUE(OOPopupManager::back());
    EXPECT_EQ(upperBacks, 1);
    EXPECT_EQ(lowerBacks, 0);
    EXPECT_EQ(OOPopupManager::top(), lower);

    EXPECT_TRUE(OOPopupManager::back());
    EXPECT_EQ(upperBacks, 1);
    EXPECT_EQ(lowerBacks, 1);

    lower->removeFromParent();
    EXPECT_FALSE(OOPopupManager::back()) << "with no popup open the scene handles the key";
    EXPECT_EQ(OOPopupManager::top(), nullptr);
}

TEST_F(PopupStackTest, APopupWithoutBackHandlerSwallowsTheKeyAndStays) {
    auto* p = scene->addChild(PlainPopup::create());
    // True means that a popup took the key, even though this one has no handler and nothing
    // happens. The scene therefore must not act on it as well.
    EXPECT_TRUE(OOPopupManager::back());
    steps();
    EXPECT_EQ(p->parent(), scene);
    EXPECT_TRUE(OOPopupManager::isTop(p));
}

TEST_F(PopupStackTest, BackHandlerRunsOnlyWhileOnTop) {
    int backs = 0;
    auto* lower = scene->addChild(PlainPopup::create());
    lower->setBackHandler([&] { ++backs; });
    scene->addChild(PlainPopup::create());
    lower->keyBackClicked();  // as a scene that calls it directly would
    EXPECT_EQ(backs, 0);
}

TEST_F(PopupStackTest, CloseWithoutHandlerRemovesAtOnceAndWithHandlerDefersToIt) {
    auto* plain = scene->addChild(PlainPopup::create());
    plain->close();
    EXPECT_EQ(plain->parent(), nullptr);
    EXPECT_TRUE(OOPopupManager::isEmpty());

    int closes = 0;
    auto* handled = scene->addChild(PlainPopup::create());
    // A close handler takes over the whole closing: close() only calls it, and the popup stays in
    // the scene until the handler removes it. This one only counts, so the parent is unchanged.
    handled->setCloseHandler([&] { ++closes; });
    handled->close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(handled->parent(), scene);
}

TEST_F(PopupStackTest, EachPopupTakesAFreshLevelOneLowerAndItsWidgetsShareIt) {
    std::vector<int> numbers;
    for (int i = 0; i < 3; ++i) {
        auto* p = scene->addChild(PlainPopup::create());
        numbers.push_back(p->touchPriority());
        // genPriority(false) hands out the current level without taking a new one. That is how
        // buttons made after a popup land on its level, and why the next popup is still only one
        // lower: kStart - 1, then - 2, then - 3.
        EXPECT_EQ(OOPriorityManager::genPriority(false), p->touchPriority());
    }
    EXPECT_EQ(numbers[0], OOPriorityManager::kStart - 1);
    EXPECT_EQ(numbers[1], numbers[0] - 1);
    EXPECT_EQ(numbers[2], numbers[1] - 1);
    EXPECT_EQ(scene->childAt(0)->zOrder(), OOPopup::kZOrder);
}

// A tap that misses every widget of the top popup is claimed by it: the buttons of the scene and
// of the popup below never fire, even right under the tap. Its own button still works.
TEST_F(PopupStackTest, ATapOnAnEmptyPartReachesNothingBelow) {
    int sceneClicks = 0, lowerClicks = 0, upperClicks = 0;
    countingButton(scene, {240, 400}, &sceneClicks);
    auto* lower = scene->addChild(PlainPopup::create());
    countingButton(lower, {240, 400}, &lowerClicks);
    auto* upper = scene->addChild(PlainPopup::create());
    countingButton(upper, {240, 100}, &upperClicks);

    // This spot lies over the scene's button and the lower popup's button, but not over the upper
    // popup's own one at (240, 100). The upper popup claims the tap, so all three counters stay 0.
    tap({240, 400});
    EXPECT_EQ(sceneClicks + lowerClicks + upperClicks, 0);
    tap({240, 100});
    EXPECT_EQ(upperClicks, 1);

    upper->removeFromParent();
    tap({240, 400});
    EXPECT_EQ(lowerClicks, 1) << "once the upper popup is gone the lower one's button answers";
    EXPECT_EQ(sceneClicks, 0);
}

TEST_F(PopupStackTest, APopupLeavingFromBelowTheTopTakesOnlyItsOwnEntry) {
    auto* lower = scene->addChild(PlainPopup::create());
    auto* upper = scene->addChild(PlainPopup::create());
    // Removal must look for this popup's own entry; simply dropping the top one would leave
    // `upper` open but off the stack.
    lower->removeFromParent();
    EXPECT_EQ(OOPopupManager::size(), 1);
    EXPECT_TRUE(OOPopupManager::isTop(upper));
}

TEST_F(PopupStackTest, APopupNeverShownLeavesTheStackWhenDestroyed) {
    {
        // Creation alone puts the popup on the stack, before it has any parent. Its destructor
        // must take the entry out again, or the stack would keep a pointer to a dead popup.
        auto p = PlainPopup::create();
        EXPECT_EQ(OOPopupManager::size(), 1);
    }
    EXPECT_TRUE(OOPopupManager::isEmpty());
}

// Parent of popups that counts its update steps, as the play-count shop redraws in update().
class Counter : public engine::Node {
  public:
    void update(float dt) override { seen.push_back(dt); }
    std::vector<float> seen;
};

TEST_F(PopupStackTest, WhileTheCountShopIsOpenAClosingPopupMakesItsParentRunOneHalfSecondStep) {
    auto* shop = scene->addChild(std::make_unique<Counter>());
    auto* p = shop->addChild(PlainPopup::create());
    OOPopupManager::onPansuPopup = true;
    // The parent's update runs inside the removal itself: no frame is stepped in this test, so the
    // single recorded step can only come from there.
    p->removeFromParent();
    ASSERT_EQ(shop->seen.size(), 1u);
    EXPECT_FLOAT_EQ(shop->seen[0], 0.5f);

    OOPopupManager::onPansuPopup = false;
    // With the flag off, the same removal leaves the count at 1.
    shop->addChild(PlainPopup::create())->removeFromParent();
    EXPECT_EQ(shop->seen.size(), 1u);
}

struct ModalCase {
    int mode;
    // Zero means that the popup is gone as soon as close() returns.
    int stepsToFinish;  // frames until the exit has removed the popup
};
// The case as test listings show it (else its bytes).
void PrintTo(const ModalCase& c, std::ostream* os) {
    *os << "mode " << c.mode << ", " << c.stepsToFinish << " steps";
}

class ModalTest : public ToolkitTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalTest, EntranceEndsAtRestAndExitRemovesThePopup) {
    // The mode is static and shared by all popups, so each case sets it before the entrance and
    // the exit use it.
    OOPopup::modalMode = GetParam().mode;
    auto* p = scene->addChild(PlainPopup::create());
    // Without this, close() would remove the popup at once, whatever the mode.
    p->useModalExit();
    OOPopup::runModalEntrance(p);
    steps(30);
    EXPECT_FLOAT_EQ(p->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(p->position().x, 0.0f);
    EXPECT_TRUE(p->isVisible());

    p->close();
    p->close();  // a second close while leaving changes nothing
    // Mode 0 has no exit animation, so the check that the popup is still in the scene applies only
    // to modes 1 and 2, which get 30 frames to leave.
    if (GetParam().stepsToFinish > 0) {
        EXPECT_EQ(p->parent(), scene) << "the exit animates before the popup goes";
        steps(GetParam().stepsToFinish);
    }
    EXPECT_TRUE(OOPopupManager::isEmpty());
    EXPECT_EQ(scene->childCount(), 0u);
}

// The last argument names each case after its mode, giving "mode0", "mode1" and "mode2" in
// listings instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Modes, ModalTest,
                         ::testing::Values(ModalCase{0, 0}, ModalCase{1, 30}, ModalCase{2, 30}),
                         [](const auto& p) { return "mode" + std::to_string(p.param.mode); });

}  // namespace
