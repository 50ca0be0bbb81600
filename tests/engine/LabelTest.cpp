// TrueType labels: the fallback chain for Hangul, wrapping, alignment in the box, stroke.

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <climits>

#include "engine/Director.h"
#include "engine/FontCache.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/backends/SdlBackend.h"

namespace engine::test {
namespace {

// Checks what Label measures and what it paints. Some tests read only a label's lines, size and
// colour; others hand the label to the running scene, capture a frame from the offscreen director
// and examine its pixels. The fixture builds a new 480 x 800 director with an empty scene for each
// test, so text from one test cannot show up in another. Label::create is called after that setup,
// and a label must be added to the scene before a capture can show it.
constexpr const char* kFont = "Roboto-Medium.ttf";

class LabelTests : public ::testing::Test {
  protected:
    // A failed assertion here makes gtest skip the test body, so the tests use director without
    // checking it again.
    void SetUp() override {
        director = Director::create(SdlBackend::createOffscreen({480, 800}));
        ASSERT_NE(director, nullptr);
        auto s = Scene::create();
        // The raw pointer is taken before the move, because the local owner is empty afterwards.
        scene = s.get();
        director->runWithScene(std::move(s));
    }

    // The box around every lit pixel of the frame, in design space (y up).
    Rect litArea() {
        // A pixel counts as lit when its red byte is above 128, so faint edge pixels are left out
        // and text without strong red would not be found.
        Image img = director->capture();
        int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4] > 128) {
                    // Image rows run downwards while design space runs upwards: in an 800-row
                    // picture, row 0 becomes y 799.
                    int dy = img.height - 1 - y;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, dy);
                    maxY = std::max(maxY, dy);
                }
        // maxX is still -1 when no pixel was lit, and the caller then gets an empty rectangle.
        if (maxX < 0) return {};
        // Both ends are lit pixels, hence the + 1: a single lit column has width 1.
        return {float(minX), float(minY), float(maxX - minX + 1), float(maxY - minY + 1)};
    }

    std::unique_ptr<Director> director;
    Scene* scene = nullptr;
};

TEST_F(LabelTests, HangulFallsBackToNanumWhileDigitsStayRoboto) {
    auto chain = director->fonts().chain(kFont, 24);
    ASSERT_EQ(chain.size(), 2u) << "Roboto, then a Nanum font";
    EXPECT_TRUE(TTF_GlyphIsProvided32(chain[0], '7'));
    // Roboto must lack this glyph, or the label below would not need the second font at all.
    EXPECT_FALSE(TTF_GlyphIsProvided32(chain[0], U'만'));
    EXPECT_TRUE(TTF_GlyphIsProvided32(chain[1], U'만'));
    auto label = Label::create("1234만5냥", kFont, 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->lines().size(), 1u);
    // A loose lower bound, about 11 units for each of the seven characters, which catches glyphs
    // without width but does not depend on exact font metrics.
    EXPECT_GT(label->contentSize().width, 80);
}

TEST_F(LabelTests, WrapsAtSpacesWithinTheBoxAndKeepsExplicitBreaks) {
    struct Case {
        const char* text;
        float boxWidth;
        // Left empty when the exact breaks are not pinned down; the test then asks for at least
        // two lines.
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"one two three four", 0, {"one two three four"}},
        {"one two three four", 110, {"one two", "three four"}},
        {"first\nsecond", 0, {"first", "second"}},
        {"first\r\nsecond", 400, {"first", "second"}},
        {"abcdefghijklmnopqrstuvwxyz", 100, {}},  // no space: breaks between characters
        {"이번판 미션을 완료하면 두배", 120, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = Label::create(c.text, kFont, 20, {c.boxWidth, 0}, TextHAlign::Left);
        ASSERT_NE(label, nullptr);
        if (!c.lines.empty()) {
            EXPECT_EQ(label->lines(), c.lines);
        }
        if (c.boxWidth > 0) {
            // A boxed label reports the width of its box, not of its longest line: "one two" over
            // "three four" still gives 110.
            EXPECT_EQ(label->contentSize().width, c.boxWidth);
            EXPECT_GE(label->lines().size(), c.lines.empty() ? 2u : c.lines.size());
        }
    }
}

TEST_F(LabelTests, AlignsTextInsideItsBox) {
    struct Case {
        TextHAlign h;
        TextVAlign v;
        // These two are read just for the cases that are not centred; y grows upwards, so bottom
        // means below 400.
        bool left, bottom;  // which half of the box holds the text
        bool centred;
    };
    const std::vector<Case> cases = {
        {TextHAlign::Left, TextVAlign::Top, true, false, false},
        {TextHAlign::Right, TextVAlign::Bottom, false, true, false},
        {TextHAlign::Center, TextVAlign::Center, false, false, true},
    };
    for (const auto& c : cases) {
        auto* l = scene->addChild(Label::create("Go", kFont, 28, {400, 300}, c.h, c.v));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->contentSize(), Size(400, 300));
        // With the anchor at the corner, the position is the box's lower left corner.
        l->setAnchorPoint({0, 0});
        l->setPosition(40, 250);  // box spans x 40..440, y 250..550
        Rect lit = litArea();
        ASSERT_GT(lit.size.width, 10);
        if (c.centred) {
            EXPECT_NEAR(lit.midX(), 240, 3);
            // The height gets a wider tolerance because "Go" has no descenders, so its ink need
            // not sit in the middle of the line's height.
            EXPECT_NEAR(lit.midY(), 400, 6);
        } else {
            EXPECT_EQ(lit.midX() < 240, c.left);
            EXPECT_EQ(lit.midY() < 400, c.bottom);
            // Being in the correct half is not enough: the ink must also start within 4 units of
            // the edge it is aligned to.
            EXPECT_LT(c.left ? lit.minX() - 40 : 440 - lit.maxX(), 4);
        }
        l->removeFromParent();
        // A step of no time lets a pending removal finish, so the next capture shows one label.
        director->step(0);
    }
}

TEST_F(LabelTests, StrokeWidensTheTextAndColourKeepsTheStroke) {
    auto plain = Label::create("88", kFont, 28);
    auto stroked = Label::create("88", kFont, 28);
    stroked->enableStroke({255, 0, 0}, 2);
    // A stroke of 2 adds 2 units on the left and 2 on the right.
    EXPECT_EQ(stroked->contentSize().width, plain->contentSize().width + 4);
    // The colour is set after the stroke on purpose: the label has to take the new fill and still
    // paint the red outline.
    stroked->setColor({0, 0, 255});
    EXPECT_EQ(stroked->textColor(), Color3B(0, 0, 255));
    auto* shown = scene->addChild(std::move(stroked));
    shown->setPosition(240, 400);
    Image img = director->capture();
    bool red = false, blue = false;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        // The limits skip blended pixels between stroke and fill, so each flag needs a nearly pure
        // pixel of its colour.
        red |= img.rgba[i] > 200 && img.rgba[i + 2] < 50;
        blue |= img.rgba[i + 2] > 200 && img.rgba[i] < 50;
    }
    EXPECT_TRUE(red) << "stroke";
    EXPECT_TRUE(blue) << "fill";
}

TEST_F(LabelTests, EmptyTextKeepsItsBox) {
    auto l = Label::create("", kFont, 20, {120, 40});
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->contentSize(), Size(120, 40));
    l->setString("x");
    EXPECT_EQ(l->contentSize(), Size(120, 40));
}

}  // namespace
}  // namespace engine::test
