// Images drawn from the copy beside them that fits the size they are shown at in the picture: real
// PNG files in a folder of their own, drawn by the offscreen software renderer at 1x and at 3x.
// Each copy is painted a colour of its own, so the picture tells which file was drawn.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/backends/SdlBackend.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, Rgb c) {
    return o << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

constexpr Rgb kOwn{200, 0, 0}, kDouble{0, 200, 0}, kHalf{0, 0, 200}, kLeft{250, 250, 0};

// A w x h PNG of one colour, its left quarter `left` when given (to tell sheet frames apart).
void writePng(const fs::path& path, int w, int h, Rgb c, const Rgb* left = nullptr) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            const Rgb k = left && x < w / 4 ? *left : c;
            p[0] = k.r;
            p[1] = k.g;
            p[2] = k.b;
            p[3] = 255;
        }
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class ImageCopies : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("engine-copies-" + std::to_string(::getpid()));
        fs::create_directories(root / "images");
    }
    void TearDown() override {
        director.reset();
        fs::remove_all(root);
    }

    void open(float outputScale) {
        director.reset();
        director = Director::create(SdlBackend::createOffscreen({480, 800}, outputScale));
        ASSERT_NE(director, nullptr);
        director->files().setResourceRoots({root.string()});
        director->files().setSearchPaths({"images/"});
        auto s = Scene::create();
        scene = s.get();
        director->runWithScene(std::move(s));
    }

    // The colour at a design-space point (y up) of the picture drawn now.
    Rgb colourAt(float x, float y) {
        Image img = director->capture();
        const float k = float(img.width) / 480;
        const int px = int(x * k), py = img.height - 1 - int(y * k);
        const uint8_t* p = &img.rgba[(size_t(py) * size_t(img.width) + size_t(px)) * 4];
        return {p[0], p[1], p[2]};
    }

    fs::path root;
    std::unique_ptr<Director> director;
    Scene* scene = nullptr;
};

// A 100 x 60 image with a copy at twice and at half its pixels: each drawing takes the smallest
// that has at least as many pixels as the picture shows it with, else the largest there is.
TEST_F(ImageCopies, EachSizeOnScreenDrawsTheCopyThatFitsIt) {
    writePng(root / "images/card.png", 100, 60, kOwn);
    writePng(root / "images/card@2x.png", 200, 120, kDouble);
    writePng(root / "images/card@0.5x.png", 50, 30, kHalf);
    struct Case {
        float output, spriteScale;
        Rgb drawn;
    };
    const Case cases[] = {
        {1, 1, kOwn},        // shown at its size
        {1, 1.5f, kDouble},  // enlarged on a design-sized picture
        {1, 1.2f, kOwn},     // swelling by a fifth for a few frames: its own file
        {1, 0.33f, kHalf},   // a card on the board
        {3, 1, kDouble},     // a 3x window: the sharpest there is
        {3, 0.3f, kOwn},     // shrunk to a third in a 3x window: 0.9 pixels per pixel
        {3, 0.15f, kHalf},  {2, 1, kDouble},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "output " << c.output << ", sprite scale " << c.spriteScale);
        open(c.output);
        auto* s = scene->addChild(Sprite::create("card.png"));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->contentSize(), Size(100, 60)) << "the layout sees the image's own size";
        s->setPosition(240, 400);
        s->setScale(c.spriteScale);
        EXPECT_EQ(colourAt(240, 400), c.drawn);
        EXPECT_TRUE(director->files().missingResources().empty());
    }
}

// Without copies, or with a copy of the wrong size (left from an older picture), the image itself is
// drawn and nothing counts as missing; an image that is not there at all is reported.
TEST_F(ImageCopies, AMissingOrWrongCopyFallsBackAndAMissingImageIsReported) {
    writePng(root / "images/plain.png", 100, 60, kOwn);
    writePng(root / "images/stale.png", 100, 60, kOwn);
    writePng(root / "images/stale@2x.png", 180, 120, kDouble);
    open(3);
    for (const char* file : {"plain.png", "stale.png"}) {
        SCOPED_TRACE(file);
        auto* s = scene->addChild(Sprite::create(file));
        ASSERT_NE(s, nullptr);
        s->setPosition(240, 400);
        EXPECT_EQ(colourAt(240, 400), kOwn);
        s->removeFromParent();
        director->step(1.0f / 60);
    }
    EXPECT_TRUE(director->files().missingResources().empty());
    EXPECT_EQ(Sprite::create("gone.png"), nullptr);
    EXPECT_EQ(director->files().missingResources(), std::vector<std::string>{"gone.png"});
}

// A part of an image (a sheet frame, a digit cell) is measured in the image's own pixels; drawn from
// the copy it shows the same part of it.
TEST_F(ImageCopies, APartOfAnImageShowsTheSamePartOfItsCopy) {
    writePng(root / "images/sheet.png", 80, 40, kOwn, &kLeft);
    writePng(root / "images/sheet@2x.png", 160, 80, kDouble, &kLeft);
    open(3);
    auto* right = scene->addChild(Sprite::create("sheet.png", Rect{20, 0, 60, 40}));
    auto* left = scene->addChild(Sprite::create("sheet.png", Rect{0, 0, 20, 40}));
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(right->contentSize(), Size(60, 40));
    right->setPosition(240, 400);
    left->setPosition(100, 400);
    EXPECT_EQ(colourAt(240, 400), kDouble);
    EXPECT_EQ(colourAt(100, 400), kLeft);
    // The part's edges fall where they do at 1x: the left part is 20 units wide, not 40.
    EXPECT_EQ(colourAt(100 + 12, 400), (Rgb{0, 0, 0}));
}

// A surface of three times the design is a 1440 x 2400 picture of the same layout: an image keeps its
// place and its size in design units, on three times the pixels.
TEST_F(ImageCopies, AThreeTimesSurfaceIsTheSameLayoutOn1440By2400Pixels) {
    writePng(root / "images/card.png", 100, 60, kOwn);
    open(3);
    EXPECT_EQ(director->backend().outputScale(), 3);
    auto* s = scene->addChild(Sprite::create("card.png"));
    ASSERT_NE(s, nullptr);
    s->setAnchorPoint({0, 0});
    s->setPosition(30, 50);
    Image img = director->capture();
    EXPECT_EQ(img.width, 1440);
    EXPECT_EQ(img.height, 2400);
    EXPECT_EQ(colourAt(30.5f, 50.5f), kOwn);
    EXPECT_EQ(colourAt(129.5f, 109.5f), kOwn);
    EXPECT_EQ(colourAt(130.5f, 110.5f), (Rgb{0, 0, 0}));
    EXPECT_EQ(colourAt(29.5f, 49.5f), (Rgb{0, 0, 0}));
}

// A turned image takes the copy that fits it as an unturned one does, at every output scale, and
// comes out smooth: its edge is a band of mixes of its colour and the background (SDL's own turn
// leaves only the one or the other), its middle its own colour.
TEST_F(ImageCopies, ATurnedImageIsDrawnFromItsCopyWithSoftEdges) {
    writePng(root / "images/card.png", 100, 60, kOwn);
    writePng(root / "images/card@2x.png", 200, 120, kDouble);
    writePng(root / "images/card@0.5x.png", 50, 30, kHalf);
    struct Case {
        const char* name;
        float outputScale, spriteScale;
        Rgb want;
    };
    const Case cases[] = {
        {"at its size in a 1x picture", 1, 1, kOwn},
        {"shrunk in a 1x picture", 1, 0.4f, kHalf},
        {"at its size in a 3x picture", 3, 1, kDouble},
        {"shrunk in a 3x picture", 3, 0.3f, kOwn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.outputScale);
        auto* s = scene->addChild(Sprite::create("card.png"));
        ASSERT_NE(s, nullptr);
        s->setPosition(240, 400);
        s->setScale(c.spriteScale);
        s->setRotation(17);
        EXPECT_EQ(colourAt(240, 400), c.want);
        // Along rows near the middle, from the clear left to the card: the pixels between hold
        // the card's colour partly (a row may step from nearly clear to nearly whole, most do not).
        Image img = director->capture();
        int softRows = 0, widest = 0;
        for (int row = img.height / 2 - 4; row <= img.height / 2 + 4; ++row) {
            int mixed = 0;
            for (int x = 0; x < img.width / 2; ++x) {
                const uint8_t* p = &img.rgba[(size_t(row) * size_t(img.width) + size_t(x)) * 4];
                const int strongest = std::max({p[0], p[1], p[2]});
                mixed += strongest > 2 && strongest < 198;
            }
            softRows += mixed > 0;
            widest = std::max(widest, mixed);
        }
        EXPECT_GE(softRows, 5) << "a soft left edge";
        EXPECT_LE(widest, 3) << "an edge no blurrier than a pixel or two";
    }
}

// The texture budget leaves room for the sharper copies a larger picture draws.
TEST_F(ImageCopies, TheTextureBudgetGrowsWithTheOutputScale) {
    open(1);
    EXPECT_EQ(director->textures().budgetBytes(), TextureCache::kDefaultBudgetBytes);
    open(3);
    EXPECT_EQ(director->textures().budgetBytes(), TextureCache::budgetForOutputScale(3));
    EXPECT_EQ(TextureCache::budgetForOutputScale(3), 5 * TextureCache::kDefaultBudgetBytes)
        << "each image and its copy of twice the pixels each way";
    EXPECT_EQ(TextureCache::budgetForOutputScale(0.5f), TextureCache::kDefaultBudgetBytes);
}

// The copies are named by one rule beside the file.
TEST(ImageCopyNames, SitBesideTheFileWithTheirFactor) {
    EXPECT_EQ(Texture::copyFileName("game/pae/l/0.png", 2), "game/pae/l/0@2x.png");
    EXPECT_EQ(Texture::copyFileName("game/pae/l/0.png", 0.5f), "game/pae/l/0@0.5x.png");
    EXPECT_EQ(Texture::copyFileName("common/light/star2 (1).png", 0.25f), "common/light/star2 (1)@0.25x.png");
    EXPECT_EQ(Texture::copyFileName("dir.v2/noext", 2), "dir.v2/noext@2x");
}

}  // namespace
}  // namespace engine::test
