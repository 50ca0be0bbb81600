// Labels: Latin and Hangul in one label through the font fallback chain, box alignment, wrapping,
// stroke, and character-atlas digits.

#include "ExampleArt.h"
#include "ExampleMain.h"
#include "engine/Application.h"
#include "engine/AtlasLabel.h"
#include "engine/NineSlice.h"

using namespace engine;

namespace {

class LabelsExample : public Application {
  public:
    bool applicationDidFinishLaunching(Director& d) override {
        examples::registerExampleArt();
        auto s = Scene::create();
        Scene* scene = s.get();
        scene->addChild(ColorLayer::create({30, 30, 60, 255}));

        // The stroke has the same colour as the text, so it thickens the letters instead of
        // outlining them; the label below gets a contrasting black stroke.
        auto* title = scene->addChild(Label::create("이번판 미션", examples::kFont, 28, {400, 60}));
        title->setColor({251, 210, 3});
        title->enableStroke({251, 210, 3}, 1);
        title->setPosition(240, 740);

        auto* money = scene->addChild(Label::create("1억2345만냥 · 12,050냥", examples::kFont, 26));
        money->enableStroke({0, 0, 0}, 2);
        money->setPosition(240, 670);

        struct Box {
            TextHAlign h;
            TextVAlign v;
            const char* text;
        };
        // Each entry changes both the horizontal and the vertical alignment, so three boxes show
        // every value used of both.
        const Box boxes[] = {{TextHAlign::Left, TextVAlign::Top, "왼쪽 위 left top"},
                             {TextHAlign::Center, TextVAlign::Center, "가운데 center"},
                             {TextHAlign::Right, TextVAlign::Bottom, "오른쪽 아래 right bottom"}};
        float y = 560;
        for (const Box& b : boxes) {
            auto* frame = scene->addChild(NineSlice::create("panel.png", {14, 14, 20, 20}));
            frame->setPreferredSize({400, 90});
            frame->setPosition(240, y);
            // The label is a child of the frame, so its position is relative to the frame: (200,
            // 45) is the middle of 400 x 90. The 370 x 70 text box is smaller than the frame by 30
            // and 20, which keeps the text off the border.
            auto* l = frame->addChild(Label::create(b.text, examples::kFont, 22, {370, 70}, b.h, b.v));
            l->setPosition(200, 45);
            // Frames 90 high at steps of 110 leave a gap of 20.
            y -= 110;
        }

        auto* wrapped =
            scene->addChild(Label::create("승리하면 상대의 돈을 가져옵니다. Win the round and the stake is "
                                          "yours; lines wrap inside the box.",
                                          examples::kFont, 20, {400, 0}, TextHAlign::Center));
        wrapped->setPosition(240, 200);

        // The cell size and first character must match how digits.png is drawn: '0' is the first
        // cell, so '7' is the cell starting at x = 7 * 16 = 112. At scale 1.5 the ten digits are
        // 10 * 16 * 1.5 = 240 wide, and the centred anchor spreads them evenly about x = 240.
        auto* digits = scene->addChild(AtlasLabel::create("1234567890", "digits.png", 16, 24, '0'));
        digits->setAnchorPoint({0.5f, 0.5f});
        digits->setScale(1.5f);
        digits->setPosition(240, 80);
        d.runWithScene(std::move(s));
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    LabelsExample app;
    return examples::runExample(app, argc, argv, "example-labels",
                                "Labels: Latin and Hangul through the font fallback chain, alignment, "
                                "wrapping, stroke, atlas digits.");
}
