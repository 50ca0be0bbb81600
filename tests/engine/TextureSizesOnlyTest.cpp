// Without a drawing backend an image's size is read from its PNG header and its pixels are left
// transparent; a drawing backend gets the decoded pixels; a file that is no PNG, or a damaged
// one, is reported as before and gives no texture.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileUtils.h"
#include "engine/TextureCache.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

class TextureSizesOnly : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("engine-sizes-" + std::to_string(::getpid()));
        fs::create_directories(root);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        ASSERT_EQ(IMG_SavePNG(s, (root / "card.png").c_str()), 0);
        SDL_FreeSurface(s);
        std::ofstream(root / "notes.png") << "not a picture at all, though named like one";
        // A PNG header with nothing after it: the size is there, the pixels are not.
        std::ifstream whole(root / "card.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)), {});
        std::ofstream(root / "cut.png", std::ios::binary) << bytes.substr(0, 33);
        files.setResourceRoots({root.string()});
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    FileUtils files;
};

TEST_F(TextureSizesOnly, ReadsTheSizeFromTheHeaderAndLeavesThePixelsClear) {
    TextureCache cache(files);
    cache.setPixelsNeeded(false);
    const auto t = cache.addImage("card.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 37);
    EXPECT_EQ(t->height(), 23);
    const auto* px = static_cast<const uint8_t*>(t->surface()->pixels);
    EXPECT_EQ(px[3], 0) << "nothing decoded: transparent";
    EXPECT_EQ(cache.decodeCount(), 1u);
    EXPECT_EQ(cache.addImage("card.png"), t) << "cached like a decoded one";
    EXPECT_EQ(cache.decodeCount(), 1u);
}

TEST_F(TextureSizesOnly, DecodesWhenPixelsAreNeeded) {
    TextureCache cache(files);
    ASSERT_TRUE(cache.pixelsNeeded());
    const auto t = cache.addImage("card.png");
    ASSERT_NE(t, nullptr);
    const auto* px = static_cast<const uint8_t*>(t->surface()->pixels);
    EXPECT_EQ(px[0], 200);
    EXPECT_EQ(px[3], 255);
}

TEST_F(TextureSizesOnly, FilesThatAreNoPngAreDecodedOrRefusedAsBefore) {
    for (const bool needed : {false, true}) {
        SCOPED_TRACE(needed ? "pixels needed" : "sizes only");
        TextureCache cache(files);
        cache.setPixelsNeeded(needed);
        EXPECT_EQ(cache.addImage("notes.png"), nullptr) << "not an image: refused";
        EXPECT_EQ(cache.addImage("missing.png"), nullptr);
    }
    TextureCache decoding(files);
    EXPECT_EQ(decoding.addImage("cut.png"), nullptr) << "a damaged file cannot be decoded";
}

}  // namespace
}  // namespace engine::test
