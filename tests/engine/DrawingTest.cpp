// Drawing through the offscreen software renderer: a golden hash of a scripted scene, pixels of
// transforms, grey drawing, nine-slice, atlas labels and sprite-sheet frames.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "TestImages.h"
#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "engine/AtlasLabel.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/NineSlice.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/backends/SdlBackend.h"
#include "support/ScratchFolder.h"

namespace engine::test {
namespace {

// Each test gets its own director with a 480 x 800 offscreen surface and an empty running scene.
// The director owns the scene; the raw pointer is valid only while that scene stays in place.
// Since only one director can exist at a time, it has to go with the fixture before the next test
// makes its own.
class DrawingTests : public ::testing::Test {
  protected:
    void SetUp() override {
        director = Director::create(SdlBackend::createOffscreen({480, 800}));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use director
        // without checking it.
        ASSERT_NE(director, nullptr);
        auto s = Scene::create();
        scene = s.get();
        director->runWithScene(std::move(s));
    }

    // RGBA of a design-space point (y up) in the last capture.
    static const uint8_t* pixel(const Image& img, int x, int y) {
        // Rows are stored from the top, so y is turned over: in an 800-row image, y 11 is row 788.
        // The point must lie inside the image, as nothing checks it, and the pointer is valid only
        // while img lives and keeps its pixels.
        return &img.rgba[(size_t(img.height - 1 - y) * size_t(img.width) + size_t(x)) * 4];
    }

    std::unique_ptr<Director> director;
    Scene* scene = nullptr;
};

// The scripted scene: cards dealt with eased moves and turns, a dimmed layer fading in, a flipped
// card, a nine-slice panel and atlas digits, stepped 90 frames. The hash changes only when drawing
// or timing changes; a deliberate change states the new value.
TEST_F(DrawingTests, ScriptedSceneMatchesItsGoldenHash) {
    scene->addChild(ColorLayer::create({20, 90, 40, 255}));
    auto card = makeCard(50, 80, 200, 40, 40);
    for (int i = 0; i < 6; ++i) {
        auto* s = scene->addChild(Sprite::createWithTexture(card), i);
        s->setPosition(240, 400);
        // Card i waits 0.1 * i seconds, then moves, turns and scales together for 0.6 s. Card 0
        // ends at x 60, turned by -45 degrees at scale 0.8; card 5 ends at x 410, turned by 30 at
        // scale 1.3. The last one finishes at 1.1 s, well within the 1.5 s that 90 frames take.
        s->runAction(Sequence::create(
            DelayTime::create(0.1f * float(i)),
            Spawn::create(EaseExponentialOut(MoveTo::create(0.6f, {60.0f + 70 * float(i), 150})),
                          RotateBy::create(0.6f, 15.0f * float(i - 3)),
                          ScaleTo::create(0.6f, 0.8f + 0.1f * float(i)))));
    }
    auto* flipped = scene->addChild(Sprite::createWithTexture(card), 10);
    flipped->setPosition(380, 600);
    flipped->setFlipX(true);
    flipped->setOpacity(180);
    auto* panel = scene->addChild(NineSlice::createWithTexture(makePanel(), {8, 8, 14, 14}), 5);
    panel->setPreferredSize({200, 90});
    panel->setPosition(150, 600);
    // The digits are a child of the panel, so their position is counted from the panel and they
    // are drawn with it.
    auto* digits =
        panel->addChild(AtlasLabel::createWithTexture("0123456789", makeDigitAtlas(), 10, 14, '0'));
    digits->setPosition(50, 38);
    auto* dim = scene->addChild(ColorLayer::create({0, 0, 0, 0}, 480, 200), 20);
    dim->runAction(FadeTo::create(1.0f, 120));
    for (int i = 0; i < 90; ++i) director->step(1.0f / 60.0f);
    Image img = director->capture();
    // The size is checked first, so that a wrong surface size fails as such and not as a puzzling
    // hash.
    ASSERT_EQ(img.width, 480);
    ASSERT_EQ(img.height, 800);
    const uint64_t hash = fnv1a(img.rgba);
    // Setting this variable to a path saves the picture there for a look at what changed. The hash
    // is already taken, so saving has no effect on it.
    if (const char* out = std::getenv("ENGINE_GOLDEN_PNG")) director->saveScreenshot(out);
    EXPECT_EQ(hash, 0x1d31a63edbc0619aull) << std::hex << "hash 0x" << hash;
}

TEST_F(DrawingTests, TransformsReachThePixelsTheyShould) {
    auto card = makeCard(40, 60, 0, 0, 255);
    auto* s = scene->addChild(Sprite::createWithTexture(card));
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 100);
    // Unturned, the card covers x 100 to 140 and y 100 to 160. Turned, it covers x 100 to 160 and
    // y 60 to 100, so (130, 80) is inside only after the turn and (120, 130) only before it.
    s->setRotation(90);  // clockwise about the bottom-left: the card now hangs below its anchor
    Image img = director->capture();
    EXPECT_EQ(pixel(img, 130, 80)[2], 255) << "inside the turned card";
    EXPECT_EQ(pixel(img, 120, 130)[2], 0) << "where it stood before turning";
    s->setRotation(0);
    s->setScale(2);
    // At scale 2 the card covers x 100 to 180 and y 100 to 220. The point (150, 150) is therefore
    // inside it, and only the zero opacity keeps the blue away.
    s->setOpacity(0);
    img = director->capture();
    EXPECT_EQ(pixel(img, 150, 150)[2], 0) << "transparent draws nothing";
}

// Mirroring and turning reach the same pixels whichever way they are asked for.
TEST_F(DrawingTests, EquivalentTransformsDrawTheSamePicture) {
    struct Case {
        const char* name;
        std::function<void(Sprite&)> a, b;
    };
    const std::vector<Case> cases = {
        {"negative x scale is a horizontal flip", [](Sprite& s) { s.setScaleX(-1); },
         [](Sprite& s) { s.setFlipX(true); }},
        {"negative y scale is a vertical flip", [](Sprite& s) { s.setScaleY(-1); },
         [](Sprite& s) { s.setFlipY(true); }},
        {"half a turn is both flips", [](Sprite& s) { s.setRotation(180); },
         [](Sprite& s) {
             s.setFlipX(true);
             s.setFlipY(true);
         }},
        {"an orbit seen from behind is a horizontal flip", [](Sprite& s) { s.setOrbitSquash(-1); },
         [](Sprite& s) { s.setFlipX(true); }},
        {"a full turn is no turn", [](Sprite& s) { s.setRotation(360); }, [](Sprite&) {}},
    };
    auto card = makeCard(40, 60, 10, 120, 200);
    // Draws one sprite alone and returns the picture's bytes. The card is centred on whole pixels,
    // x 220 to 260 and y 370 to 430, so mirroring puts pixel upon pixel and the pictures can be
    // compared exactly.
    auto draw = [&](const std::function<void(Sprite&)>& setup) {
        auto* s = scene->addChild(Sprite::createWithTexture(card));
        s->setPosition(240, 400);
        setup(*s);
        Image img = director->capture();
        s->removeFromParent();
        // A removed node is freed during a step; a step of zero time does that without moving the
        // clock, so the next drawing starts from an empty scene.
        director->step(0);
        return img.rgba;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(draw(c.a) == draw(c.b));
    }
}

TEST_F(DrawingTests, GraySpriteUsesLuminanceWeights) {
    // Pure red leaves a single weight in the sum, 76.2, which is stored as 76 in all three
    // channels.
    auto* s = scene->addChild(Sprite::createWithTexture(makeCard(40, 40, 255, 0, 0)));
    s->setPosition(240, 400);
    s->setGray(true);
    Image img = director->capture();
    const uint8_t* p = pixel(img, 240, 400);
    EXPECT_EQ(p[0], 76);  // 0.299 * 255
    EXPECT_EQ(p[1], 76);
    EXPECT_EQ(p[2], 76);
}

// A picture drawn larger than it is blends neighbouring pixels: a black and a white pixel
// stretched across 200 screen pixels pass through many greys instead of two hard halves.
TEST_F(DrawingTests, ScaledPicturesAreSampledLinearly) {
    const uint8_t px[8] = {0, 0, 0, 255, 255, 255, 255, 255};
    auto* s = scene->addChild(Sprite::createWithTexture(Texture::createFromPixels(2, 1, px, "ramp")));
    s->setPosition(240, 400);
    // The two pixels now cover x 140 to 340 and y 390 to 410. The loop below stays 10 pixels
    // inside the ends, so the background adds no level of its own. Nearest-pixel sampling would
    // give 2 levels, while blending climbs from 0 to 255 over about 100 pixels, far above the
    // limit of 20.
    s->setScale(100, 20);
    Image img = director->capture();
    std::set<int> greys;
    for (int x = 150; x < 330; ++x) greys.insert(pixel(img, x, 400)[0]);
    EXPECT_GT(greys.size(), 20u) << "only " << greys.size() << " levels: nearest-pixel sampling";
}

TEST_F(DrawingTests, NineSliceKeepsItsCornersAndStretchesItsCentre) {
    auto* n = scene->addChild(NineSlice::createWithTexture(makePanel(), {8, 8, 14, 14}));
    n->setAnchorPoint({0, 0});
    n->setPosition(100, 100);
    // The panel covers x 100 to 300 and y 100 to 200. Its outer 8 pixels must keep their size: x
    // 110 is 2 pixels past the left frame, x 295 lies in the right one (292 to 299) and y 195 in
    // the top one (192 to 199).
    n->setPreferredSize({200, 100});
    Image img = director->capture();
    EXPECT_EQ(pixel(img, 103, 103)[0], 240) << "corner frame";
    EXPECT_EQ(pixel(img, 110, 150)[2], 200) << "centre just past the 8-pixel frame";
    EXPECT_EQ(pixel(img, 295, 150)[0], 240) << "right frame stays 8 pixels";
    EXPECT_EQ(pixel(img, 200, 195)[0], 240) << "top frame";
}

TEST_F(DrawingTests, AtlasLabelSizesByCellsAndDrawsEachCharacter) {
    auto* l = scene->addChild(AtlasLabel::createWithTexture("907", makeDigitAtlas(), 10, 14, '0'));
    // The size comes from the character count and the cell size alone: 3 characters of 10 give 30,
    // and 5 give 50 after the string changes.
    EXPECT_EQ(l->contentSize(), Size(30, 14));
    l->setString("12345");
    EXPECT_EQ(l->contentSize(), Size(50, 14));
    l->setString("0:");  // ':' follows '9' in the code table; the atlas has no such cell
    l->setPosition(0, 0);
    Image img = director->capture();
    // Cell 0 has its bar on atlas row 2 (from the top): design y = 14 - 1 - 2.
    EXPECT_EQ(pixel(img, 5, 11)[0], 255);
    // The second character would fill x 10 to 19. A character outside the atlas draws nothing
    // there, instead of reading beyond the ten digit cells.
    EXPECT_EQ(pixel(img, 15, 11)[0], 0);
}

TEST_F(DrawingTests, SpriteSheetFramesComeFromAPropertyList) {
    namespace fs = std::filesystem;
    const fs::path dir = test_support::makeScratchFolder("engine-sheet");
    ASSERT_FALSE(dir.empty());
    // A 60 x 40 sheet: frame "a" plain at the left, frame "b" stored turned at the right.
    std::vector<uint8_t> px(60 * 40 * 4, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            // Red on the left and blue on the right tell by colour which frame a drawn pixel came
            // from.
            uint8_t* p = &px[(size_t(y) * 60 + size_t(x)) * 4];
            p[0] = x < 30 ? 255 : 0;
            p[2] = x >= 30 ? 255 : 0;
            p[3] = 255;
        }
    // The texture is put in the cache under the path that the list's "sheet.png" leads to, beside
    // the list itself. The frames find it there, so no image file has to be written.
    director->textures().addTexture((dir / "sheet.png").string(),
                                    Texture::createFromPixels(60, 40, px.data(), "sheet"));
    // Frame b gives its size as it is before turning, 40 x 30. Stored turned, it takes 30 columns
    // and 40 rows of the sheet, x 30 to 59, which is the whole blue half.
    const char* plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>a.png</key><dict><key>frame</key><string>{{0,0},{30,40}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{30,40}</string></dict>
  <key>b.png</key><dict><key>frame</key><string>{{30,0},{40,30}}</string><key>offset</key><string>{2,-1}</string>
   <key>rotated</key><true/><key>sourceSize</key><string>{44,34}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";
    ASSERT_TRUE(FileUtils::writeFile((dir / "sheet.plist").string(), std::string(plist)));
    ASSERT_TRUE(director->spriteFrames().addSpriteFramesWithFile((dir / "sheet.plist").string()));
    auto a = Sprite::createWithSpriteFrameName("a.png");
    auto b = Sprite::createWithSpriteFrameName("b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->contentSize(), Size(30, 40));
    EXPECT_EQ(b->contentSize(), Size(44, 34)) << "the untrimmed size";
    EXPECT_TRUE(b->spriteFrame().rotated);
    auto* shown = scene->addChild(std::move(b));
    shown->setPosition(240, 400);
    Image img = director->capture();
    // The sprite's 44 x 34 box is centred at (240, 400), and the trimmed picture sits at offset
    // (2, -1) from that centre, so its own middle is at (242, 399).
    EXPECT_EQ(pixel(img, 242, 399)[2], 255) << "the turned frame draws from the blue half";
    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    // An unknown frame name gives null and is reported in the same list as missing files, with
    // "sprite frame " before the name.
    EXPECT_EQ(director->files().missingResources().back(), "sprite frame missing.png");
    fs::remove_all(dir);
}

TEST_F(DrawingTests, MissingImageGivesNullAndIsReported) {
    EXPECT_EQ(Sprite::create("common/no-such.png"), nullptr);
    EXPECT_EQ(NineSlice::create("common/no-such.png"), nullptr);
    // Both calls ask for the same file, yet it is listed once.
    EXPECT_EQ(director->files().missingResources(), (std::vector<std::string>{"common/no-such.png"}));
}

TEST_F(DrawingTests, RemoveUnusedTexturesKeepsOnlyTexturesInUse) {
    director->textures().addTexture("kept", makeCard(4, 4, 1, 2, 3));
    director->textures().addTexture("dropped", makeCard(4, 4, 1, 2, 3));
    // The sprite shares the texture, which is what marks "kept" as in use; "dropped" is held by
    // the cache alone.
    auto* s = scene->addChild(Sprite::createWithTexture(director->textures().textureForKey("kept")));
    director->textures().removeUnusedTextures();
    EXPECT_NE(director->textures().textureForKey("kept"), nullptr);
    EXPECT_EQ(director->textures().textureForKey("dropped"), nullptr);
    s->removeFromParent();
    // The step frees the removed sprite and with it the last outside hold on the texture. Without
    // it the second clean-up could still find "kept" in use.
    director->step(1.0f / 60);
    director->textures().removeUnusedTextures();
    EXPECT_EQ(director->textures().size(), 0u);
}

}  // namespace
}  // namespace engine::test
