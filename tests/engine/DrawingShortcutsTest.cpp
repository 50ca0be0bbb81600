// The drawing shortcuts (transparent margins skipped, opaque images copied without blending) give
// the picture of full drawing pixel for pixel, wherever and however a sprite is placed.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestImages.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RenderContext.h"
#include "engine/Sprite.h"
#include "engine/backends/SdlBackend.h"

namespace engine::test {
namespace {

// A picture in the middle of a wide transparent margin, with soft (half transparent) edges: a
// label's box, or a sheet frame with room around its picture.
std::shared_ptr<Texture> makeMargined(int w, int h, int margin) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 0);
    for (int y = margin; y < h - margin; ++y)
        for (int x = margin; x < w - margin; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const bool edge = x == margin || y == margin || x == w - margin - 1 || y == h - margin - 1;
            p[0] = uint8_t(40 + x * 3);
            p[1] = uint8_t(200 - y * 2);
            p[2] = 90;
            p[3] = edge ? 100 : 255;
        }
    return Texture::createFromPixels(w, h, px.data(), "margined");
}

// A card with rounded corners: soft and transparent at the corners, opaque rows in between.
std::shared_ptr<Texture> makeRounded(int w, int h, int radius) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const int dx = std::max({0, radius - x, x - (w - 1 - radius)});
            const int dy = std::max({0, radius - y, y - (h - 1 - radius)});
            const int d2 = dx * dx + dy * dy, r2 = radius * radius;
            p[0] = uint8_t(x * 5);
            p[1] = uint8_t(y * 3);
            p[2] = 160;
            const bool corner = dx > 0 && dy > 0;
            p[3] = !corner ? 255 : d2 > r2 ? 0 : d2 > r2 / 2 ? 120 : 255;
        }
    return Texture::createFromPixels(w, h, px.data(), "rounded");
}

std::shared_ptr<Texture> makeClear(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 0);
    return Texture::createFromPixels(w, h, px.data(), "clear");
}

TEST(TextureInk, IsTheBoxOfEveryPixelThatShows) {
    struct Case {
        const char* name;
        std::shared_ptr<Texture> texture;
        Texture::PixelRect ink;
        bool opaque;
    };
    std::vector<uint8_t> one(size_t(8) * 6 * 4, 0);
    one[(size_t(4) * 8 + 5) * 4 + 3] = 1;  // one faint pixel at x 5, y 4
    const std::vector<Case> cases = {
        {"opaque", makeCard(30, 20, 1, 2, 3), {0, 0, 30, 20}, true},
        {"margins", makeMargined(40, 30, 7), {7, 7, 26, 16}, false},
        {"nothing shows", makeClear(9, 9), {0, 0, 0, 0}, false},
        {"one faint pixel", Texture::createFromPixels(8, 6, one.data(), "one"), {5, 4, 1, 1}, false},
        {"rounded corners", makeRounded(30, 40, 5), {0, 0, 30, 40}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Texture::PixelRect& ink = c.texture->ink();
        EXPECT_EQ(ink.x, c.ink.x);
        EXPECT_EQ(ink.y, c.ink.y);
        EXPECT_EQ(ink.w, c.ink.w);
        EXPECT_EQ(ink.h, c.ink.h);
        EXPECT_EQ(c.texture->isOpaque(), c.opaque);
    }
    const auto rounded = makeRounded(30, 40, 5);
    const Texture::PixelRect rows = rounded->opaqueRows();
    EXPECT_EQ(rows.y, 5);
    EXPECT_EQ(rows.h, 30) << "the rows between the corners";
    EXPECT_EQ(rows.w, 30);
    EXPECT_EQ(makeMargined(40, 30, 7)->opaqueRows().h, 0) << "a transparent margin on every row";
}

class DrawingShortcuts : public ::testing::Test {
  protected:
    void SetUp() override {
        director = Director::create(SdlBackend::createOffscreen({480, 800}));
        ASSERT_NE(director, nullptr);
        auto s = Scene::create();
        scene = s.get();
        director->runWithScene(std::move(s));
    }

    // The same state drawn without the shortcuts, then three times with them: an image at a new
    // size is stretched for its frame only, kept when drawn at that size again, and then found.
    void expectSamePicture(const std::string& when) {
        SCOPED_TRACE(when);
        director->backend().setShortcuts(false);
        const Image full = director->capture();
        director->backend().setShortcuts(true);
        for (const char* time : {"first sight", "kept", "found kept"}) {
            SCOPED_TRACE(time);
            const Image quick = director->capture();
            ASSERT_EQ(full.rgba.size(), quick.rgba.size());
            size_t differing = 0;
            std::string where;
            for (size_t i = 0; i < full.rgba.size(); ++i)
                if (full.rgba[i] != quick.rgba[i] && ++differing <= 4) {
                    const size_t px = i / 4;
                    where += " (" + std::to_string(px % size_t(full.width)) + ", " +
                             std::to_string(size_t(full.height) - 1 - px / size_t(full.width)) + ")";
                }
            EXPECT_EQ(differing, 0u) << "bytes that differ, first at x, y (y up):" << where;
        }
    }

    std::unique_ptr<Director> director;
    Scene* scene = nullptr;
};

TEST_F(DrawingShortcuts, GiveThePictureOfFullDrawing) {
    // The board: opaque and covering the screen, then sprites of every kind over it.
    scene->addChild(Sprite::createWithTexture(makeCard(480, 800, 20, 90, 40)), -1)->setPosition(240, 400);
    const auto margined = makeMargined(64, 40, 9);
    const auto card = makeCard(40, 60, 200, 40, 40);
    const auto rounded = makeRounded(44, 64, 6);
    struct Placement {
        const char* name;
        std::function<void(Sprite&)> setup;
    };
    const std::vector<Placement> placements = {
        {"on whole pixels", [](Sprite& s) { s.setPosition(100, 100); }},
        {"on half pixels", [](Sprite& s) { s.setPosition(200.5f, 300.5f); }},
        {"between pixels", [](Sprite& s) { s.setPosition(333.3f, 222.7f); }},
        {"a hair below a whole pixel", [](Sprite& s) { s.setPosition(140.0f - 1e-5f, 500.0f - 1e-5f); }},
        {"past the left and bottom edges", [](Sprite& s) { s.setPosition(-13.6f, -7.2f); }},
        {"past the right and top edges", [](Sprite& s) { s.setPosition(470.4f, 795.5f); }},
        {"scaled",
         [](Sprite& s) {
             s.setPosition(260, 640);
             s.setScale(1.5f);
         }},
        {"scaled and faded",
         [](Sprite& s) {
             s.setPosition(120, 380);
             s.setScale(1.7f);
             s.setOpacity(146);
         }},
        {"shrunk and tinted",
         [](Sprite& s) {
             s.setPosition(330, 460);
             s.setScale(0.6f);
             s.setColor({200, 255, 90});
         }},
        {"turned",
         [](Sprite& s) {
             s.setPosition(380, 560);
             s.setRotation(30);
         }},
        {"faded",
         [](Sprite& s) {
             s.setPosition(60, 700);
             s.setOpacity(128);
         }},
        {"tinted",
         [](Sprite& s) {
             s.setPosition(400, 300);
             s.setColor({255, 128, 0});
         }},
        {"grey",
         [](Sprite& s) {
             s.setPosition(300, 120);
             s.setGray(true);
         }},
        {"flipped",
         [](Sprite& s) {
             s.setPosition(180, 420);
             s.setFlipX(true);
         }},
        {"shrunk and flipped",
         [](Sprite& s) {
             s.setPosition(90, 560);
             s.setScale(0.63f);
             s.setFlipX(true);
         }},
        {"grown and upside down",
         [](Sprite& s) {
             s.setPosition(410, 150);
             s.setScale(1.37f, 1.21f);
             s.setFlipY(true);
         }},
        {"shrunk, flipped both ways and faded",
         [](Sprite& s) {
             s.setPosition(250, 50);
             s.setScale(0.71f);
             s.setFlipX(true);
             s.setFlipY(true);
             s.setOpacity(90);
         }},
        {"flipped and tinted past the left edge",
         [](Sprite& s) {
             s.setPosition(3.4f, 330);
             s.setFlipX(true);
             s.setColor({90, 200, 255});
         }},
        {"shrunk and turned nearly upside down",
         [](Sprite& s) {
             s.setPosition(200, 700);
             s.setScale(0.33f, 0.34f);
             s.setRotation(175);
         }},
        {"turned back a little, grown and faded",
         [](Sprite& s) {
             s.setPosition(350, 250);
             s.setScale(1.3f);
             s.setRotation(-12.5f);
             s.setOpacity(170);
         }},
        {"turned a hair and mirrored",
         [](Sprite& s) {
             s.setPosition(60, 230);
             s.setRotation(0.01f);
             s.setFlipY(true);
         }},
        {"turned, mirrored and tinted past the right edge",
         [](Sprite& s) {
             s.setPosition(475.5f, 420);
             s.setScale(0.8f);
             s.setRotation(33);
             s.setFlipX(true);
             s.setColor({255, 90, 200});
         }},
        {"grown far past the top right corner",
         [](Sprite& s) {
             s.setPosition(455.3f, 770.6f);
             s.setScale(7.3f);
         }},
        {"grown far past the bottom left corner and faded",
         [](Sprite& s) {
             s.setPosition(12.2f, 20.9f);
             s.setScale(6.1f, 5.7f);
             s.setOpacity(120);
         }},
        {"a quarter turn",
         [](Sprite& s) {
             s.setPosition(420, 700);
             s.setScale(0.7f);
             s.setRotation(90);
         }},
        {"shrunk past the bottom edge",
         [](Sprite& s) {
             s.setPosition(300, 6.3f);
             s.setScale(0.55f);
         }},
        {"grown, faded and tinted past the top edge",
         [](Sprite& s) {
             s.setPosition(150, 790.2f);
             s.setScale(1.9f);
             s.setOpacity(200);
             s.setColor({255, 180, 120});
         }},
    };
    for (const auto& p : placements)
        for (const auto& texture : {margined, card, rounded}) {
            auto* s = scene->addChild(Sprite::createWithTexture(texture));
            p.setup(*s);
        }
    scene->addChild(Sprite::createWithTexture(makeClear(30, 30)))->setPosition(240, 240);
    // Dimming layers over it all: the whole screen, and a part between pixels.
    scene->addChild(ColorLayer::create({10, 20, 30, 150}), 50);
    scene->addChild(ColorLayer::create({200, 40, 90, 77}, 100.5f, 60.3f), 51)->setPosition(13.7f, 21.2f);
    expectSamePicture("placed");
    // Moving by fractions of a pixel brings every sprite through many sub-pixel offsets.
    for (size_t i = 0; i < scene->childCount(); ++i)
        scene->childAt(i)->runAction(MoveBy::create(1.0f, {7.37f, -5.11f}));
    for (int frame = 1; frame <= 12; ++frame) {
        for (int k = 0; k < 5; ++k) director->step(1.0f / 60);
        expectSamePicture("after " + std::to_string(frame * 5) + " steps");
    }
}

// Draws a texture at another size (and mirrored, when asked) under a clip.
class ClippedScaled : public Node {
  public:
    ClippedScaled(std::shared_ptr<Texture> t, Rect where, Rect clip, bool mirrored)
        : texture_(std::move(t)), where_(where), clip_(clip), mirrored_(mirrored) {}
    void draw(RenderContext& ctx, const Affine& world, uint8_t opacity) override {
        Vertex q[4];
        makeQuad(q, world, where_, {255, 255, 255, opacity}, mirrored_ ? 1.0f : 0.0f, 0,
                 mirrored_ ? 0.0f : 1.0f, 1);
        ctx.pushClip(clip_);
        ctx.drawQuad(texture_.get(), q);
        ctx.popClip();
    }

  private:
    std::shared_ptr<Texture> texture_;
    Rect where_, clip_;
    bool mirrored_;
};

// Images at another size under a clip: wholly inside it, across its edges, mirrored or not, and
// a clip that hides them.
TEST_F(DrawingShortcuts, GiveThePictureOfFullDrawingUnderAClip) {
    scene->addChild(Sprite::createWithTexture(makeCard(480, 800, 20, 90, 40)), -1)->setPosition(240, 400);
    const auto rounded = makeRounded(44, 64, 6);
    const auto margined = makeMargined(64, 40, 9);
    struct Case {
        Rect where, clip;
    };
    const Case cases[] = {
        {{100.3f, 200.6f, 30.5f, 41.2f}, {90, 190, 60, 70}},      // inside the clip
        {{200.7f, 300.2f, 70.1f, 93.4f}, {230.5f, 320, 80, 40}},  // across two of its edges
        {{320, 500, 25, 33}, {0, 0, 480, 800}},                   // a clip of the whole screen
        {{40, 600, 50, 70}, {300, 300, 10, 10}},                  // a clip that hides it
    };
    for (const Case& c : cases)
        for (const bool mirrored : {false, true})
            for (const auto& texture : {rounded, margined})
                scene->addChild(std::make_unique<ClippedScaled>(texture, c.where, c.clip, mirrored));
    expectSamePicture("clipped");
    for (size_t i = 0; i < scene->childCount(); ++i)
        scene->childAt(i)->runAction(MoveBy::create(1.0f, {3.37f, -2.11f}));
    for (int frame = 1; frame <= 6; ++frame) {
        for (int k = 0; k < 7; ++k) director->step(1.0f / 60);
        expectSamePicture("after " + std::to_string(frame * 7) + " steps");
    }
}

// Draws a texture over the whole screen under a clip: the first drawing of a frame, clipped.
class ClippedPicture : public Node {
  public:
    explicit ClippedPicture(std::shared_ptr<Texture> t) : texture_(std::move(t)) {}
    void draw(RenderContext& ctx, const Affine& world, uint8_t opacity) override {
        Vertex q[4];
        makeQuad(q, world, {0, 0, 480, 800}, {255, 255, 255, opacity}, 0, 0, 1, 1);
        ctx.pushClip({100, 300, 120, 90});
        ctx.drawQuad(texture_.get(), q);
        ctx.popClip();
    }

  private:
    std::shared_ptr<Texture> texture_;
};

// What the board would hide is cleared when nothing covers the screen: a frame whose first
// drawing is small, or clipped, shows the clear colour around it.
TEST_F(DrawingShortcuts, ClearTheScreenUnlessTheFirstDrawingCoversIt) {
    auto* small = scene->addChild(Sprite::createWithTexture(makeCard(40, 60, 200, 40, 40)));
    small->setPosition(100, 100);
    expectSamePicture("a small card first");
    small->removeFromParent();
    // A frame covered by the board leaves its pixels on the surface; the next frame must clear them.
    auto* board = scene->addChild(Sprite::createWithTexture(makeCard(480, 800, 20, 90, 40)));
    board->setPosition(240, 400);
    ASSERT_EQ(director->capture().rgba[size_t(400 * 480 + 240) * 4 + 1], 90);
    board->removeFromParent();
    scene->addChild(std::make_unique<ClippedPicture>(makeCard(480, 800, 200, 200, 40)));
    director->step(0);
    const Image img = director->capture();
    EXPECT_EQ(img.rgba[size_t(400 * 480 + 240) * 4 + 1], 0) << "the clear colour outside the clip";
    EXPECT_EQ(img.rgba[size_t(450 * 480 + 150) * 4 + 1], 200) << "the picture inside it";
    expectSamePicture("a clipped screen-sized picture first");
}

}  // namespace
}  // namespace engine::test
