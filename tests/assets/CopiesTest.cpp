// The pictures' copies at other resolutions: beside every game picture under the name the game looks
// for, exactly that many times its pixels (so a sheet's frames and a digit sheet's cells fall on the
// same places), and the same picture (shrunk back to the picture's size, it matches it).
#include <cairo.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "ResFolder.h"

using namespace assets_test;

namespace {

const std::string kRes = MATGO_RES_DIR;

const std::map<std::string, Entry>& manifest() {
    static std::map<std::string, Entry> m = readManifest(kRes + "/manifest.txt");
    return m;
}

std::string copyOf(const std::string& path, const char* factor) {
    return path.substr(0, path.size() - 4) + "@" + factor + "x.png";
}

bool isCopy(const std::string& path) {
    return path.find('@') != std::string::npos;
}

bool gamePicture(const std::string& path, const Entry& e) {
    return !e.review && path.rfind("images/", 0) == 0 && path.size() > 4 &&
           path.compare(path.size() - 4, 4, ".png") == 0 && !isCopy(path);
}

// A decoded PNG; destroyed with the holder.
struct Picture {
    explicit Picture(const std::string& path) : s(cairo_image_surface_create_from_png(path.c_str())) {
        cairo_surface_flush(s);
        data = cairo_image_surface_get_data(s);
        stride = cairo_image_surface_get_stride(s);
    }
    ~Picture() { cairo_surface_destroy(s); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
    int w() const { return cairo_image_surface_get_width(s); }
    int h() const { return cairo_image_surface_get_height(s); }
    // Premultiplied channel c (0..3) of pixel (x, y).
    int at(int x, int y, int c) const { return data[y * stride + x * 4 + c]; }
    cairo_surface_t* s;
    const unsigned char* data = nullptr;
    int stride = 0;
};

TEST(AssetCopies, EveryGamePictureHasItsSharperCopyAndTheCardsTheirSmallerOnes) {
    int pictures = 0;
    for (const auto& [path, e] : manifest()) {
        if (!gamePicture(path, e)) continue;
        // The opponents' portraits and talking frames (shown at or under their size) and the
        // program icons (one file per size) have none.
        if (path.rfind("images/vs/character/", 0) == 0 || path.rfind("images/vs/talk/", 0) == 0 ||
            path.rfind("images/icons/", 0) == 0 ||
            (path.rfind("images/game/seat/", 0) == 0 && std::isdigit(static_cast<unsigned char>(path[17]))))
            continue;
        ++pictures;
        EXPECT_TRUE(manifest().count(copyOf(path, "2"))) << path;
        if (path.rfind("images/game/pae/l/", 0) == 0) {
            for (const char* f : {"0.5", "0.25"})
                EXPECT_TRUE(manifest().count(copyOf(path, f))) << path << " @" << f;
        }
    }
    EXPECT_GT(pictures, 300);
    for (const char* card : {"0", "44", "50", "giri", "giri3"})
        EXPECT_TRUE(manifest().count(copyOf(std::string("images/game/pae/l/") + card + ".png", "0.25")))
            << card;
}

TEST(AssetCopies, EachCopyIsItsPictureAtThatManyPixels) {
    int copies = 0;
    for (const auto& [path, e] : manifest()) {
        if (!isCopy(path) || path.rfind("images/", 0) != 0) continue;
        ++copies;
        const size_t at = path.rfind('@');
        const std::string original = path.substr(0, at) + ".png";
        const double factor = std::atof(path.c_str() + at + 1);
        ASSERT_TRUE(manifest().count(original)) << path << ": no picture it is a copy of";
        Picture copy(kRes + "/" + path), own(kRes + "/" + original);
        ASSERT_TRUE(copy.ok() && own.ok()) << path;
        EXPECT_NEAR(copy.w(), own.w() * factor, 1.0) << path;
        EXPECT_NEAR(copy.h(), own.h() * factor, 1.0) << path;
        if (factor != 2 || copy.w() != 2 * own.w() || copy.h() != 2 * own.h()) continue;
        // Shrunk back, the copy is the picture: the same shapes in the same places. Both are
        // compared in blocks of 2 x 2 pixels of the picture, and the difference must be small (a
        // few levels a channel: fine grain like the felt's differs that much) or well under that
        // of the picture against itself moved by one pixel (hairline outlines drawn finer than the
        // picture's whole pixels). Another drawing, or a shifted one, is neither.
        auto block = [](const Picture& p, int x, int y, int c, int n) {
            double sum = 0;
            for (int dy = 0; dy < n; ++dy)
                for (int dx = 0; dx < n; ++dx)
                    sum += p.at(std::min(p.w() - 1, x + dx), std::min(p.h() - 1, y + dy), c);
            return sum / (n * n);
        };
        double diff = 0, moved = 0;
        int blocks = 0;
        for (int y = 0; y + 1 < own.h(); y += 2)
            for (int x = 0; x + 1 < own.w(); x += 2, ++blocks)
                for (int c = 0; c < 4; ++c) {
                    const double small = block(own, x, y, c, 2);
                    diff += std::fabs(block(copy, 2 * x, 2 * y, c, 4) - small);
                    moved += std::fabs(block(own, x + 1, y + 1, c, 2) - small);
                }
        const double ratio = moved > 0 ? diff / moved : (diff > 0 ? 1 : 0);
        const double levels = diff / (std::max(1, blocks) * 4.0);
        EXPECT_TRUE(levels < 3 || ratio < 0.75)
            << path << " differs from " << original << " by " << levels << " levels a channel, " << ratio
            << " of the picture moved by one pixel";
    }
    EXPECT_GT(copies, 400);
}

}  // namespace
