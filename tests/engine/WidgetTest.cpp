// Menus, the scroll view and the text field, driven by posted input on the null backend.

#include <string>
#include <vector>

#include "EngineTest.h"
#include "TestImages.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/TextField.h"
#include "engine/TextureCache.h"

namespace engine::test {
namespace {

// Puts widgets into a scene on the fixture's director; the input tests post touches, taps or text,
// call step and then check what the widget reports. SetUp registers two plain cards as textures,
// so buttons and toggles find their pictures by name. ScrollViewTests builds on this fixture and
// is also the view's delegate, while Editor logs a text field's callbacks so that their order can
// be compared as one string.
class WidgetTests : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        director->textures().addTexture("btn.png", makeCard(100, 40, 10, 10, 10));
        director->textures().addTexture("btn_p.png", makeCard(100, 40, 90, 90, 90));
    }
    // Posts a whole gesture by finger 0. The touch down gets no step of its own, so it shares a
    // frame with the first move; after that each move has its own frame, and so has the release.
    // The path needs at least one point, because front() and back() are undefined on an empty
    // vector.
    void drag(const std::vector<Vec2>& path) {
        director->postTouchBegan(0, path.front());
        for (size_t i = 1; i < path.size(); ++i) {
            director->postTouchMoved(0, path[i]);
            director->step(kFrame);
        }
        director->postTouchEnded(0, path.back());
        director->step(kFrame);
    }
};

TEST_F(WidgetTests, MenuActivatesTheItemUnderALiftedFingerOnly) {
    int clicks = 0;
    auto menu = Menu::createWith(MenuItemImage::create("btn.png", "btn_p.png", [&](MenuItem*) { ++clicks; }));
    ASSERT_NE(menu, nullptr);
    Menu* m = scene->addChild(std::move(menu));
    MenuItem* item = dynamic_cast<MenuItem*>(m->childAt(0));
    ASSERT_NE(item, nullptr);
    item->setPosition(0, -100);  // the button spans x 190..290, y 280..320
    struct Behind : Layer {
        int taps = 0;
        // Claims the touch as well as counting it, so taps rises only when the menu has let a
        // touch by.
        bool touchBegan(Touch&) override { return ++taps, true; }
    };
    auto* behind = scene->addChild(std::make_unique<Behind>());
    behind->setTouchPriority(0);
    behind->setTouchEnabled(true);

    director->postTap({240, 300});
    director->step(kFrame);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(behind->taps, 0) << "the menu swallows touches on its items";

    // Goes down on the button and lifts at y 500, 180 points above its upper edge at 320.
    drag({{240, 300}, {240, 500}});
    EXPECT_EQ(clicks, 1) << "released away from the item";
    EXPECT_FALSE(item->isSelected());

    director->postTap({20, 20});
    director->step(kFrame);
    EXPECT_EQ(behind->taps, 1) << "a touch beside the items passes on";

    // Only clicks is checked from here on; whether the tap on a disabled item reaches the layer
    // behind is left open.
    item->setEnabled(false);
    director->postTap({240, 300});
    director->step(kFrame);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTests, ToggleItemCyclesItsStates) {
    std::vector<size_t> seen;
    std::vector<std::unique_ptr<MenuItem>> states;
    states.push_back(MenuItemImage::create("btn.png", "", nullptr));
    states.push_back(MenuItemImage::create("btn_p.png", "", nullptr));
    // The callback receives the toggle itself, not the state item shown, which is what makes the
    // static_cast valid.
    auto toggle = MenuItemToggle::create(std::move(states), [&](MenuItem* i) {
        seen.push_back(static_cast<MenuItemToggle*>(i)->selectedIndex());
    });
    ASSERT_NE(toggle, nullptr);
    toggle->activate();
    toggle->activate();
    toggle->activate();
    // The index starts at 0 and moves on before the callback runs, so the first activation reports
    // 1; with two states the second wraps to 0.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0, 1}));
    EXPECT_EQ(MenuItemImage::create("none.png", "", nullptr), nullptr);
}

class ScrollViewTests : public WidgetTests, public ScrollViewDelegate {
  protected:
    void SetUp() override {
        WidgetTests::SetUp();
        auto v = ScrollView::create({300, 300});
        view = v.get();
        scene->addChild(std::move(v));
        view->setPosition(90, 250);  // spans x 90..390, y 250..550
        view->setDirection(ScrollDirection::Vertical);
        view->setContentSize({300, 1000});
        // Offsets run from 300 - 1000 = -700, where the content's top edge meets the view's, up to
        // 0, where the bottom edges meet.
        view->setContentOffset({0, -700});  // the top of the list
        view->setDelegate(this);
        // Cleared last, so that scrolls counts only what a test causes and not the positioning
        // above.
        scrolls = 0;
    }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    ScrollView* view = nullptr;
    int scrolls = 0;
};

TEST_F(ScrollViewTests, BecomesADragPastTheThresholdAndFollowsTheFinger) {
    director->postTouchBegan(0, {200, 300});
    director->postTouchMoved(0, {200, 305});
    director->step(kFrame);
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(view->contentOffset(), Vec2(0, -700));
    // The 5 points up to y 305 stayed under the threshold and are not made up later: the content
    // moves by 305 to 320 and 320 to 340, so -700 + 35 = -665. The 20 points sideways are dropped.
    director->postTouchMoved(0, {210, 320});
    director->postTouchMoved(0, {220, 340});
    director->step(kFrame);
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->contentOffset(), Vec2(0, -665)) << "vertical only: 15 + 20 points";
    EXPECT_GE(scrolls, 2);
    director->postTouchEnded(0, {220, 340});
    steps(240);
    EXPECT_FALSE(view->isDragging());
    Vec2 o = view->contentOffset();
    // The finger was moving up, so the glide carries the offset on towards 0; it must still come
    // to rest within -700..0.
    EXPECT_GT(o.y, -665) << "a released drag glides on";
    EXPECT_LE(o.y, 0);
    EXPECT_GE(o.y, -700);
}

TEST_F(ScrollViewTests, SpringsBackPastAnEndOnlyWhenBounceable) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce);
        view->setBounceable(bounce);
        // Both rounds start from the same end, whatever the round before left behind.
        view->setContentOffset({0, -700});
        // Pull the top of the list down by 100 points, past its end.
        std::vector<Vec2> path;
        // Eleven points from y 400 to 300, all inside the view, make ten moves of 10 points each.
        for (int y = 400; y >= 300; y -= 10) path.push_back({200, float(y)});
        drag(path);
        // Read right after the release step, before the spring has had time to bring the content
        // back.
        float during = view->contentOffset().y;
        if (bounce)
            EXPECT_LT(during, -700);
        else
            EXPECT_EQ(during, -700);
        steps(120);
        EXPECT_EQ(view->contentOffset().y, -700);
    }
}

TEST_F(ScrollViewTests, TouchOutsideTheViewIsNotClaimed) {
    // At x 50 the finger stays left of the view's edge at 90, even when its y comes into the
    // view's range; 200 points of travel would otherwise be plenty for a drag.
    drag({{50, 100}, {50, 300}});
    EXPECT_EQ(view->contentOffset(), Vec2(0, -700));
    EXPECT_EQ(scrolls, 0);
}

class Editor : public TextFieldDelegate {
  public:
    // Callbacks in the order they came, each closed by a space, with the new text in brackets.
    std::string log;
    void editingDidBegin(TextField*) override { log += "begin "; }
    void textChanged(TextField*, const std::string& t) override { log += "[" + t + "] "; }
    void editingDidEnd(TextField*) override { log += "end "; }
    void returnPressed(TextField*) override { log += "return "; }
};

TEST_F(WidgetTests, TextFieldTakesTypedHangulUpToItsLength) {
    auto f = TextField::create({170, 47}, "btn.png", "Roboto-Medium.ttf", 16);
    ASSERT_NE(f, nullptr);
    TextField* field = scene->addChild(std::move(f));
    field->setPosition(66, 300);
    field->setMaxLength(3);
    field->setPlaceholder("enter name");
    Editor editor;
    field->setDelegate(&editor);

    // Posted ahead of the tap but handled in the same step: input keeps its order, so this text
    // finds no field to go to and leaves no trace in the log.
    director->postText("ignored");  // nobody edits yet
    director->postTap({100, 320});
    director->step(kFrame);
    ASSERT_TRUE(field->isEditing());
    EXPECT_EQ(director->textInputTarget(), field);

    // A syllable still being composed shows up in composition() alone; the log gets no text change
    // for it.
    director->postEvent({InputEvent::Kind::TextEditing, 0, {}, "ㄱ"});
    director->step(kFrame);
    EXPECT_EQ(field->composition(), "ㄱ");
    director->postText("가나");
    // The limit counts characters, not UTF-8 bytes: two are in, so 다 fits as the third and 라 is
    // cut off. The backspace then takes 다 away whole.
    director->postText("다라");
    director->postEvent({InputEvent::Kind::TextBackspace, 0, {}, {}});
    director->postEvent({InputEvent::Kind::TextReturn, 0, {}, {}});
    director->step(kFrame);
    EXPECT_EQ(field->text(), "가나");
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(director->textInputTarget(), nullptr);
    EXPECT_EQ(editor.log, "begin [가나] [가나다] [가나] return end ");
}

TEST_F(WidgetTests, TapOutsideEndsEditing) {
    TextField* field = scene->addChild(TextField::create({170, 47}, "", "Roboto-Medium.ttf", 16));
    // Editing starts by a direct call here, so the tap that follows is the only input and must be
    // what ends it.
    field->beginEditing();
    director->postTap({400, 700});
    director->step(kFrame);
    EXPECT_FALSE(field->isEditing());
}

}  // namespace
}  // namespace engine::test
