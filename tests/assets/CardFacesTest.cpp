// What a player reads on the generated card faces: the month numeral on its own light disk, and
// pictures that tell two cards apart where they are different cards.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "ResFolder.h"

namespace {

struct Image {
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface{nullptr, cairo_surface_destroy};
    int width = 0, height = 0;
    // 0 (black) .. 1 (white), the perceived lightness of a pixel
    double luma(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface.get()) +
                                   static_cast<size_t>(y) * cairo_image_surface_get_stride(surface.get());
        uint32_t p;
        std::memcpy(&p, row + 4 * x, 4);
        return (0.299 * ((p >> 16) & 0xff) + 0.587 * ((p >> 8) & 0xff) + 0.114 * (p & 0xff)) / 255.0;
    }
};

Image loadCard(int card) {
    Image img;
    const std::string path =
        std::string(MATGO_RES_DIR) + "/images/game/pae/l/" + std::to_string(card) + ".png";
    img.surface.reset(cairo_image_surface_create_from_png(path.c_str()));
    if (cairo_surface_status(img.surface.get()) != CAIRO_STATUS_SUCCESS) return img;
    cairo_surface_flush(img.surface.get());
    img.width = cairo_image_surface_get_width(img.surface.get());
    img.height = cairo_image_surface_get_height(img.surface.get());
    return img;
}

// Where the numeral sits on a 200 x 294 face (top right corner, clear of ribbon and bright disk).
constexpr double kDiskX = 163, kDiskY = 40, kDiskR = 28;

}  // namespace

// On every month card the numeral has a light disk of its own around it, whatever lies behind
// (the red sky of month 8, the tendrils of month 4, the willow of month 12), and dark ink inside
// that disk for the figure, large enough to read at hand size.
TEST(AssetCardFaces, EveryMonthNumeralSitsOnItsOwnLightDisk) {
    for (int card = 0; card < 48; ++card) {
        SCOPED_TRACE("card " + std::to_string(card));
        Image img = loadCard(card);
        ASSERT_EQ(img.width, 200);
        ASSERT_EQ(img.height, 294);
        // the rim of the disk, outside the figure: light all the way round
        int dark = 0;
        for (int k = 0; k < 72; ++k) {
            const double a = k * M_PI / 36, r = kDiskR - 3;
            if (img.luma(static_cast<int>(kDiskX + r * std::cos(a)),
                         static_cast<int>(kDiskY + r * std::sin(a))) < 0.85)
                ++dark;
        }
        EXPECT_EQ(dark, 0) << "something covers the numeral's disk";
        // the figure: dark pixels in the middle of the disk, spread over most of its height
        int top = 999, bottom = -1;
        for (int y = static_cast<int>(kDiskY - kDiskR); y <= kDiskY + kDiskR; ++y)
            for (int x = static_cast<int>(kDiskX - 12); x <= kDiskX + 12; ++x)
                if (img.luma(x, y) < 0.3) top = std::min(top, y), bottom = std::max(bottom, y);
        ASSERT_GE(bottom, 0) << "no numeral";
        EXPECT_GE(bottom - top, 22) << "the numeral is too small to read at hand size";
    }
}

// The two pi of a month are different cards to the eye: mirrored or varied, never the same picture.
TEST(AssetCardFaces, TheTwoPiOfAMonthDiffer) {
    for (int month = 1; month <= 12; ++month) {
        const int a = 4 * (month - 1) + 2, b = a + 1;
        if (month == 11 || month == 12) continue;  // a double pi and a pi: different kinds anyway
        SCOPED_TRACE("cards " + std::to_string(a) + " and " + std::to_string(b));
        Image x = loadCard(a), y = loadCard(b);
        ASSERT_TRUE(x.width == 200 && y.width == 200);
        int differ = 0, total = 0;
        // the picture inside the rim, leaving out the numeral's corner, which the two share
        for (int row = 12; row < 282; row += 2)
            for (int col = 12; col < 188; col += 2) {
                if (row < 68 && col > 136) continue;
                ++total;
                if (std::fabs(x.luma(col, row) - y.luma(col, row)) > 0.25) ++differ;
            }
        EXPECT_GT(differ, total / 12) << "only " << differ << " of " << total << " samples differ";
    }
}
