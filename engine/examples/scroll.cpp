// A scroll list: 30 plates in a clipped vertical scroll view with bounce. Offscreen, a drag is
// scripted so the picture shows the list half-way.

#include "ExampleArt.h"
#include "ExampleMain.h"
#include "engine/Application.h"
#include "engine/NineSlice.h"
#include "engine/ScrollView.h"

using namespace engine;

namespace {

// Builds a 30-row list in a vertical scroll view at launch and reports its position through the
// scroll callback. The scene owns the label and the view, and the class keeps plain pointers to
// both, so the label has to exist before the callback first runs. Timers then post one touch
// through the director, down, ten moves and up, so the scripted drag takes the path of real input.
class ScrollExample : public Application, public ScrollViewDelegate {
  public:
    bool applicationDidFinishLaunching(Director& d) override {
        examples::registerExampleArt();
        auto s = Scene::create();
        Scene* scene = s.get();
        scene->addChild(ColorLayer::create({20, 20, 30, 255}), -2);
        examples::addCaption(scene, "drag the list", {240, 760}, 24);
        offset_ = examples::addCaption(scene, "", {240, 60}, 18);

        const int rows = 30;
        const float rowH = 71;
        auto view = ScrollView::create({360, 560});
        view_ = view.get();
        view_->setDirection(ScrollDirection::Vertical);
        view_->setContentSize({360, rows * rowH});
        for (int i = 0; i < rows; ++i) {
            auto* plate = view_->container()->addChild(NineSlice::create("panel.png", {14, 14, 20, 20}));
            plate->setPreferredSize({350, rowH - 6});
            // The y axis points up, so rows count down from the content's top: row 0 is centred at
            // 2130 - 35.5 = 2094.5 and row 29 at 35.5.
            plate->setPosition(180, rows * rowH - (float(i) + 0.5f) * rowH);
            auto* l = plate->addChild(
                Label::create(std::to_string(i + 1) + "위  플레이어 " + std::to_string(i + 1),
                              examples::kFont, 22, {320, 40}, TextHAlign::Left, TextVAlign::Center));
            l->setPosition(175, (rowH - 6) / 2);
        }
        view_->setPosition(60, 140);
        // Starts at the top of the list: 560 - 2130 = -1570 lines up the content's top edge with
        // the view's. An offset of 0 would show the last rows.
        view_->setContentOffset({0, 560 - rows * rowH});
        view_->setDelegate(this);
        scene->addChild(std::move(view));
        // At -1 the frame lies between the background (-2) and the list, and shows 10 units on
        // each side of the 360 x 560 view.
        auto* frame = scene->addChild(NineSlice::create("panel.png", {14, 14, 20, 20}), -1);
        frame->setPreferredSize({380, 580});
        frame->setPosition(240, 420);
        // Called by hand to fill the label, since the delegate was set after the starting offset.
        scrollViewDidScroll(view_);

        // Scripted drag upwards: the list moves up and keeps gliding.
        scene->scheduleOnce(
            "down",
            [&d](float) {
                d.postTouchBegan(0, {240, 300});
            },
            0.1f);
        // k is captured by value because the loop has ended when the timers fire. Move 10 comes at
        // 0.3 s and y = 600, where the touch is lifted at 0.35 s.
        for (int k = 1; k <= 10; ++k)
            scene->scheduleOnce(
                "move" + std::to_string(k),
                [&d, k](float) {
                    d.postTouchMoved(0, {240, 300 + 30.0f * float(k)});
                },
                0.1f + 0.02f * float(k));
        scene->scheduleOnce(
            "up",
            [&d](float) {
                d.postTouchEnded(0, {240, 600});
            },
            0.35f);
        d.runWithScene(std::move(s));
        return true;
    }
    void scrollViewDidScroll(ScrollView* v) override {
        offset_->setString("offset y = " + std::to_string(int(v->contentOffset().y)) +
                           (v->isDragging() ? "  (dragging)" : ""));
    }

  private:
    ScrollView* view_ = nullptr;
    Label* offset_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    ScrollExample app;
    return examples::runExample(app, argc, argv, "example-scroll",
                                "A scroll list: 30 plates in a clipped vertical scroll view with bounce.");
}
