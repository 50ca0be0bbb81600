// The grey sprite and the loading indicator.

#include <SDL.h>

#include <array>

#include "ToolkitFixture.h"
#include "engine/Backends.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "widgets/GraySprite.h"
#include "widgets/OOLoadingIndicator.h"

using namespace toolkit_test;

namespace {

// Runs the loading indicator on the headless fixture, where it must hold back taps on both the
// scene and a popup, turn with time, and stop being current() after stop() or once its parent
// leaves the scene. The drawing tests build their own directors instead: one reads back drawn
// pixels and so needs a backend that draws, the other checks the bytes of the grey texture itself.
class SpritesTest : public ToolkitTest {};

TEST_F(SpritesTest, WhileTheLoadingIndicatorRunsEveryTapIsTakenAndAfterStopTheyGoThrough) {
    int sceneClicks = 0, popupClicks = 0;
    countingButton(scene, {240, 100}, &sceneClicks);
    auto* popup = scene->addChild(PlainPopup::create());
    countingButton(popup, {240, 600}, &popupClicks);
    OOLoadingIndicator* ind = OOLoadingIndicator::run("common/indicator1.png", scene, 1, 1);
    ASSERT_NE(ind, nullptr);
    EXPECT_EQ(ind->zOrder(), OOLoadingIndicator::kZOrder);
    tap({240, 100});
    tap({240, 600});
    EXPECT_EQ(sceneClicks + popupClicks, 0);

    // The two taps have already stepped a frame each, so the turn is measured from here: 30 frames
    // of 1/60 s make 0.5 s.
    float before = ind->rotation();
    steps(30);
    EXPECT_NEAR(ind->rotation() - before, 180, 1) << "half a turn in half a second";

    OOLoadingIndicator::stop();
    OOLoadingIndicator::stop();  // nothing to stop
    EXPECT_EQ(OOLoadingIndicator::current(), nullptr);
    tap({240, 600});
    EXPECT_EQ(popupClicks, 1);
}

TEST_F(SpritesTest, AnIndicatorLeavingWithItsScreenIsNoLongerCurrent) {
    auto* holder = scene->addChild(engine::Node::create());
    OOLoadingIndicator::run("common/indicator1.png", holder, 1, 2);
    holder->removeFromParent();
    EXPECT_EQ(OOLoadingIndicator::current(), nullptr);
    // Nothing is current by now, so this stop and the frame after it must cope with the indicator
    // already gone.
    OOLoadingIndicator::stop();
    steps();
}

TEST_F(SpritesTest, GraySpriteMissingImageGivesNull) {
    EXPECT_EQ(GraySprite::create("nope.png"), nullptr);
}

// Drawn for real on the offscreen backend: a pure red texel comes out at 0.299 of full scale,
// with its alpha, whatever tint the sprite carries; switched back it draws red again.
TEST(GraySpriteDrawing, ARedPixelDrawsAtGreyLevel0299) {
    auto director = engine::Director::create(engine::createOffscreenBackend({480, 800}));
    ASSERT_NE(director, nullptr);
    auto s = engine::Scene::create();
    engine::Scene* scene = s.get();
    director->runWithScene(std::move(s));

    std::vector<uint8_t> red(16 * 16 * 4);
    for (size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255;
        red[i + 3] = 255;
    }
    auto* g = scene->addChild(
        GraySprite::createWithTexture(engine::Texture::createFromPixels(16, 16, red.data(), "red")));
    ASSERT_NE(g, nullptr);
    g->setPosition(100, 100);
    g->setColor({0, 0, 255});  // a tint that must not show while grey

    auto pixel = [&](int x, int y) {
        // Each call captures anew, so a later call sees the sprite's changed state. With y counted
        // from the bottom, y = 100 reads row 800 - 1 - 100 = 699, at four bytes a pixel.
        engine::Image img = director->capture();
        // capture rows run from the top of the design area
        size_t at = (size_t(800 - 1 - y) * size_t(img.width) + size_t(x)) * 4;
        return std::array<int, 4>{img.rgba[at], img.rgba[at + 1], img.rgba[at + 2], img.rgba[at + 3]};
    };
    auto grey = pixel(100, 100);
    EXPECT_NEAR(grey[0], 76, 1);  // 0.299 * 255
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);

    g->setGray(false);
    // The blue tint is still set on the sprite and would colour the red texel once grey is off.
    g->setColor(engine::colors::white);
    auto colour = pixel(100, 100);
    EXPECT_EQ(colour[0], 255);
    EXPECT_EQ(colour[1], 0);
}

TEST(GraySpriteDrawing, TheGreyTextureKeepsAlpha) {
    auto director = engine::Director::create(engine::createNullBackend());
    const uint8_t halfRed[4] = {255, 0, 0, 128};
    auto t = engine::Texture::createFromPixels(1, 1, halfRed, "half red");
    auto gray = t->grayVersion();
    const auto* p = static_cast<const uint8_t*>(gray->surface()->pixels);
    // The grey comes from the red value alone, 0.299 * 255 = 76.2; scaled by the alpha of 128 it
    // would be about 38.
    EXPECT_NEAR(p[0], 76, 1);
    EXPECT_EQ(p[3], 128);
}

}  // namespace
