// The scroll view, its menu and its bar.

#include "ToolkitFixture.h"
#include "engine/MenuItem.h"
#include "engine/NineSlice.h"
#include "engine/ScrollView.h"
#include "widgets/OOScrollableMenu.h"
#include "widgets/ScrollBar.h"

using namespace toolkit_test;
using engine::Vec2;

namespace {

constexpr engine::Size kView{300, 400};

// What a list's owner does: refresh the bar on every scroll.
struct BarFollower : engine::ScrollViewDelegate {
    ScrollBar* bar = nullptr;
    void scrollViewDidScroll(engine::ScrollView* view) override {
        if (bar) bar->setBarRefresh(view);
    }
};

class ScrollTest : public ToolkitTest {
  protected:
    // A vertical view at (90, 200) over a list of `length` points, showing its top.
    engine::ScrollView* makeView(float length) {
        auto* v = scene->addChild(engine::ScrollView::create(kView));
        v->setDirection(engine::ScrollDirection::Vertical);
        v->setBounceable(false);
        v->setTouchPriority(OOPriorityManager::genPriority(true));
        v->setPosition(90, 200);
        v->setContentSize({kView.width, length});
        v->setContentOffset({0, kView.height - length});
        return v;
    }
    OOScrollableMenu* makeMenu(engine::ScrollView* v) {
        auto* menu = v->container()->addChild(OOScrollableMenu::create());
        menu->setTouchPriority(OOPriorityManager::genPriority(true));
        return menu;
    }
    BarFollower follower;
};

TEST_F(ScrollTest, BarSizes) {
    struct Case {
        float content;
        bool shown;
        float barLength;  // drawn length
    };
    const Case cases[] = {
        {300, false, 20},   // shorter than the view: hidden
        {400, false, 20},   // as long as the view: hidden
        {800, true, 200},   // 400² / 800
        {4000, true, 40},   // 400² / 4000
        {10000, true, 20},  // 16 would be under 20 points: keeps its size
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        auto* v = makeView(c.content);
        ScrollBar* bar = ScrollBar::creatScrollbar(v, 1);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->parent(), scene);
        EXPECT_EQ(bar->tag(), ScrollBar::kTag);
        EXPECT_EQ(bar->zOrder(), ScrollBar::kZOrder);
        EXPECT_EQ(bar->position(), (Vec2{90 + 300 - 10, 200}));
        EXPECT_EQ(bar->isVisible(), c.shown);
        EXPECT_FLOAT_EQ(bar->bar()->contentSize().height, c.barLength);
        EXPECT_FLOAT_EQ(bar->bar()->contentSize().width, 10);
        bar->removeFromParent();
        v->removeFromParent();
        steps();
    }
}

TEST_F(ScrollTest, BarPlacesForEachType) {
    auto* v = makeView(800);
    const struct {
        int type;
        Vec2 at;
    } cases[] = {{1, {380, 200}}, {2, {390, 200}}, {3, {90, 200 + 6}}, {4, {90, 200 - 6}}};
    for (const auto& c : cases) {
        ScrollBar* bar = ScrollBar::creatScrollbar(v, c.type);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->position(), c.at) << "type " << c.type;
        bar->removeFromParent();
    }
    EXPECT_EQ(ScrollBar::creatScrollbar(v, 5), nullptr);
}

TEST_F(ScrollTest, BarFollowsTheOffsetFromBottomToTop) {
    auto* v = makeView(800);
    follower.bar = ScrollBar::creatScrollbar(v, 1);
    ScrollBar* bar = follower.bar;
    v->setDelegate(&follower);
    EXPECT_FLOAT_EQ(bar->bar()->position().y, 400 - 200) << "the top of the list: the bar at the top";
    v->setContentOffset({0, 0});
    EXPECT_FLOAT_EQ(bar->bar()->position().y, 0) << "the end of the list: the bar at the bottom";
    v->setContentOffset({0, -200});
    EXPECT_FLOAT_EQ(bar->bar()->position().y, 100);
}

TEST_F(ScrollTest, BarFoldsAfterTheDelayUnlessItMayNot) {
    for (bool canFade : {true, false}) {
        SCOPED_TRACE(canFade ? "fades" : "stays");
        auto* v = makeView(800);
        ScrollBar* bar = ScrollBar::creatScrollbar(v, 1);
        bar->setCanFadeBar(canFade);
        follower.bar = bar;
        v->setDelegate(&follower);
        steps(50);  // under the 1 s delay
        EXPECT_FLOAT_EQ(bar->bar()->scaleX(), 1);
        steps(30);
        EXPECT_FLOAT_EQ(bar->bar()->scaleX(), canFade ? 0 : 1);
        // A scroll unfolds it, and it stays for a full delay after the scroll.
        v->setContentOffset({0, -100});
        steps(50);
        EXPECT_FLOAT_EQ(bar->bar()->scaleX(), 1);
        steps(30);
        EXPECT_FLOAT_EQ(bar->bar()->scaleX(), canFade ? 0 : 1);
        bar->removeFromParent();
        v->removeFromParent();
        steps();
    }
}

TEST_F(ScrollTest, ContentThatGrowsPastTheViewShowsAndResizesTheBar) {
    auto* v = makeView(300);
    ScrollBar* bar = ScrollBar::creatScrollbar(v, 1);
    EXPECT_FALSE(bar->isVisible());
    v->setContentSize({300, 1600});
    bar->setBarRefresh(v);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->bar()->contentSize().height, 100);
}

// The list scrolls wherever the finger starts, and an item fires only on a tap that did not drag.
TEST_F(ScrollTest, AScrollableMenuSharesItsTouchesWithTheView) {
    auto* v = makeView(800);
    auto* menu = makeMenu(v);
    int fired = 0;
    auto* item = menu->addItem(
        engine::MenuItemImage::create("common/plate_n.png", "", [&](engine::MenuItem*) { ++fired; }));
    item->setPosition(150, 700);  // near the list's top, on screen at y = 200 + (-400) + 700 = 500
    tap({240, 500});
    EXPECT_EQ(fired, 1);

    director->postTouchBegan(0, {240, 500});
    director->postTouchMoved(0, {240, 480});
    director->postTouchMoved(0, {240, 440});
    director->postTouchEnded(0, {240, 440});
    steps();
    EXPECT_EQ(fired, 1) << "a drag fires nothing";
    EXPECT_FLOAT_EQ(v->contentOffset().y, -400) << "dragging down at the top stays at the top";

    director->postTouchBegan(0, {240, 500});
    director->postTouchMoved(0, {240, 520});
    director->postTouchMoved(0, {240, 600});
    director->postTouchMoved(0, {240, 600.25f});  // comes to rest: no glide after the release
    director->postTouchEnded(0, {240, 600.25f});
    steps(10);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(v->contentOffset().y, -300, 0.5) << "the list follows the finger's whole travel";
}

TEST_F(ScrollTest, ItemsScrolledOutOfTheWindowDoNotAnswer) {
    auto* v = makeView(800);
    auto* menu = makeMenu(v);
    int fired = 0;
    auto* item = menu->addItem(
        engine::MenuItemImage::create("common/plate_n.png", "", [&](engine::MenuItem*) { ++fired; }));
    item->setPosition(150, 100);     // on screen at y = -100: below the window
    v->setContentOffset({0, -300});  // now at y = 0, still below the window's bottom (200)
    tap({240, 0});
    EXPECT_EQ(fired, 0);
}

}  // namespace
