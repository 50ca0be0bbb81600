// Labels drawn at the window's resolution: the same layout (content size, line breaks) at every
// output scale, three times the pixels each way in a 1440 x 2400 picture, drawn again when the
// window's size changes.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RenderContext.h"
#include "engine/backends/SdlBackend.h"

namespace engine::test {
namespace {

constexpr const char* kFont = "Roboto-Medium.ttf";

struct Text {
    const char* name;
    const char* text;
    float size;
    Size box;
    float stroke;  // 0: none
};

const Text kTexts[] = {
    {"plain", "1만 2000냥", 24, {}, 0},
    {"stroked", "점당 100냥", 18, {}, 2},
    {"boxed and wrapped", "피박 광박 흔들기 폭탄 싹쓸이 따닥", 20, {150, 90}, 0},
    {"small", "x2", 9, {}, 1},
};

struct Drawn {
    Size content;
    std::vector<std::string> lines;
    int pixelWidth = 0, pixelHeight = 0, width = 0, height = 0;
    float drawnScale = 0;
};

Drawn drawAt(float outputScale, const Text& t) {
    auto director = Director::create(SdlBackend::createOffscreen({480, 800}, outputScale));
    EXPECT_NE(director, nullptr);
    if (!director) return {};
    auto label = Label::create(t.text, kFont, t.size, t.box);
    EXPECT_NE(label, nullptr);
    if (!label) return {};
    if (t.stroke > 0) label->enableStroke({0, 0, 0}, t.stroke);
    const auto& tex = label->texture();
    return {label->contentSize(), label->lines(), tex->pixelWidth(),  tex->pixelHeight(),
            tex->width(),         tex->height(),  label->drawnScale()};
}

TEST(LabelResolution, AtThreeTimesTheOutputALabelHasThreeTimesThePixelsAndTheSameLayout) {
    for (const Text& t : kTexts) {
        SCOPED_TRACE(t.name);
        const Drawn one = drawAt(1, t), three = drawAt(3, t);
        EXPECT_EQ(one.drawnScale, 1);
        EXPECT_EQ(three.drawnScale, 3);
        EXPECT_EQ(three.content, one.content) << "the layout does not move";
        EXPECT_EQ(three.lines, one.lines) << "the text breaks where it did";
        EXPECT_EQ(one.pixelWidth, one.width);
        EXPECT_EQ(one.pixelHeight, one.height);
        EXPECT_EQ(three.width, int(one.content.width)) << "the texture stands for the design size";
        EXPECT_EQ(three.height, int(one.content.height));
        EXPECT_EQ(three.pixelWidth, 3 * one.pixelWidth);
        EXPECT_EQ(three.pixelHeight, 3 * one.pixelHeight);
    }
}

// The text itself is drawn large, not blown up: at 3x a 14-point label's ink spans what a 42-point
// label's does at 1x, and its strokes have harder edges than at 1x (a smaller share of its pixels
// lies between ink and background).
struct Ink {
    int width = 0;
    double edgeShare = 0;
};

Ink inkOf(float outputScale, float fontSize) {
    auto director = Director::create(SdlBackend::createOffscreen({480, 800}, outputScale));
    EXPECT_NE(director, nullptr);
    auto label = director ? Label::create("광박", kFont, fontSize) : nullptr;
    EXPECT_NE(label, nullptr);
    if (!label) return {};
    const Texture& t = *label->texture();
    const SDL_Surface* s = t.surface();
    int x0 = t.pixelWidth(), x1 = -1, lit = 0, partial = 0;
    for (int y = 0; y < t.pixelHeight(); ++y)
        for (int x = 0; x < t.pixelWidth(); ++x) {
            const uint8_t a = static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3];
            if (a == 0) continue;
            ++lit;
            if (a < 255) ++partial;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
        }
    return {x1 - x0 + 1, lit ? double(partial) / lit : 1};
}

TEST(LabelResolution, TheTextIsDrawnAtTheLargerSizeNotBlownUp) {
    const Ink at1 = inkOf(1, 14), at3 = inkOf(3, 14), large = inkOf(1, 42);
    EXPECT_NEAR(at3.width, large.width, 3);
    EXPECT_NEAR(at3.width, 3 * at1.width, 6);
    EXPECT_LT(at3.edgeShare, 0.75 * at1.edgeShare);
}

// A backend whose window is resized between frames: only its output scale matters here, and the
// window's own resizing needs a display and a window manager.
class ResizedWindow : public Backend {
  public:
    const char* name() const override { return "resized"; }
    float outputScale() const override { return scale; }
    void beginFrame(Color4B) override {}
    void drawTriangles(Texture*, const Vertex*, int, const int*, int) override {}
    void setClip(const Rect*) override {}
    void endFrame() override {}
    float scale = 1;
};

TEST(LabelResolution, AWindowThatChangesSizeHasItsTextDrawnAgain) {
    auto director = Director::create(SdlBackend::createOffscreen({480, 800}));
    ASSERT_NE(director, nullptr);
    auto label = Label::create("3만 700냥", kFont, 20);
    ASSERT_NE(label, nullptr);
    const Size design = label->contentSize();
    const int pixels1 = label->texture()->pixelWidth();
    ResizedWindow window;
    struct Step {
        float windowScale, drawn;
    };
    // Quarter steps rounded up, never under the design size, at most four times it.
    const Step steps[] = {{2.25f, 2.25f}, {1.3f, 1.5f}, {1, 1}, {0.6f, 1}, {6, 4}, {2.999f, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.windowScale);
        window.scale = s.windowScale;
        {
            RenderContext ctx(window);
            label->draw(ctx, Affine{}, 255);
        }
        EXPECT_EQ(label->drawnScale(), s.drawn);
        EXPECT_EQ(label->contentSize(), design);
        EXPECT_EQ(label->texture()->width(), int(design.width));
        EXPECT_NEAR(label->texture()->pixelWidth(), pixels1 * s.drawn, 1.0);
    }
}

}  // namespace
}  // namespace engine::test
