// Turned images: the cache's turn against a slow bilinear turn written out plainly here, and the
// properties a smooth turn must have (nothing cut off, the covered area kept, soft edges, an
// opaque inside).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "TestImages.h"
#include "engine/backends/ScaledImageCache.h"

namespace engine::test {
namespace {

struct Premultiplied {
    double b = 0, g = 0, r = 0, a = 0;  // colours times alpha / 255
};

Premultiplied at(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
    const uint32_t p = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    const double a = double(p >> 24);
    return {double(p & 0xff) * a / 255, double((p >> 8) & 0xff) * a / 255, double((p >> 16) & 0xff) * a / 255,
            a};
}

// The picture turned by `angle` degrees clockwise about `center`, seen at the centre of pixel
// (x, y): that point turned back by complex multiplication, then the four pixel centres around it
// mixed by their distances, pixels outside the picture counting as clear.
Premultiplied slowTurn(const SDL_Surface* s, double angle, SDL_FPoint center, int x, int y) {
    const std::complex<double> c(center.x, center.y);
    const std::complex<double> back =
        (std::complex<double>(x + 0.5, y + 0.5) - c) * std::polar(1.0, -angle * M_PI / 180.0) + c;
    const double u = back.real() - 0.5, v = back.imag() - 0.5;
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    Premultiplied sum;
    for (int dy = 0; dy <= 1; ++dy)
        for (int dx = 0; dx <= 1; ++dx) {
            const double w = (1 - std::fabs(u - (x0 + dx))) * (1 - std::fabs(v - (y0 + dy)));
            const Premultiplied p = at(s, x0 + dx, y0 + dy);
            sum.b += w * p.b;
            sum.g += w * p.g;
            sum.r += w * p.r;
            sum.a += w * p.a;
        }
    return sum;
}

double alphaSum(const SDL_Surface* s) {
    double sum = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) sum += at(s, x, y).a;
    return sum;
}

// Soft-edged, with a hole and every channel different.
std::shared_ptr<Texture> makeHoled(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(x * 9 + y);
            p[1] = uint8_t(y * 6);
            p[2] = uint8_t(255 - x * 4);
            const bool hole = x > w / 3 && x < w / 2 && y > h / 3 && y < h / 2;
            p[3] = hole ? 0 : uint8_t(255 - (x * 13 + y * 7) % 120);
        }
    return Texture::createFromPixels(w, h, px.data(), "holed");
}

TEST(SmoothTurn, MatchesASlowBilinearTurnAndKeepsTheArea) {
    const auto card = makeCard(40, 60, 200, 40, 40);
    const auto holed = makeHoled(36, 50);
    struct Case {
        const char* name;
        std::shared_ptr<Texture> texture;
        int w, h, flip;
        double angle;
        SDL_FPoint center;
    };
    const Case cases[] = {
        {"a card turned a little", card, 40, 60, 0, 12.5, {20, 30}},
        {"a card shrunk into a fan", card, 13, 19, 0, -33, {6.7f, 9.4f}},
        {"a card grown, nearly upside down", card, 71, 103, 0, 175, {35.5f, 51.5f}},
        {"holed and mirrored, turned a hair", holed, 36, 50, SDL_FLIP_VERTICAL, 0.01, {18, 25}},
        {"holed, shrunk, mirrored both ways",
         holed,
         20,
         27,
         SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL,
         61,
         {10.3f, 13.9f}},
        {"holed, turned about a far point", holed, 36, 50, 0, -140, {-5, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaledImageCache cache;
        const SDL_Rect all{0, 0, c.texture->pixelWidth(), c.texture->pixelHeight()};
        const ScaledImage* flat = cache.get(*c.texture, all, c.w, c.h, c.flip);
        ASSERT_NE(flat, nullptr);
        const ScaledImage* turned = cache.get(*c.texture, all, c.w, c.h, c.flip, c.angle, c.center);
        ASSERT_NE(turned, nullptr);
        const SDL_Surface* s = turned->surface;
        // Every pixel, and a margin around the turned surface where the slow turn must be clear.
        int off = 0, outside = 0;
        double worst = 0;
        for (int y = -3; y < s->h + 3; ++y)
            for (int x = -3; x < s->w + 3; ++x) {
                const Premultiplied want =
                    slowTurn(flat->surface, c.angle, c.center, turned->offset.x + x, turned->offset.y + y);
                const Premultiplied got = at(s, x, y);
                const bool inside = x >= 0 && y >= 0 && x < s->w && y < s->h;
                if (!inside) {
                    outside += want.a >= 0.5;
                    continue;
                }
                // Colours are compared premultiplied: a nearly clear pixel's colour shows little.
                const double d = std::max({std::fabs(want.a - got.a), std::fabs(want.r - got.r),
                                           std::fabs(want.g - got.g), std::fabs(want.b - got.b)});
                worst = std::max(worst, d);
                off += d > 1.5;
            }
        EXPECT_EQ(outside, 0) << "turned pixels that fall outside the surface";
        EXPECT_EQ(off, 0) << "pixels more than a level and a half from the slow turn (worst " << worst << ")";
        const double before = alphaSum(flat->surface), after = alphaSum(s);
        EXPECT_NEAR(after, before, before * 0.01) << "a turn keeps the covered area";
    }
}

// The staircase SDL's turn leaves: along a turned opaque card's edge every pixel is either clear or
// whole. A smooth turn has a band of partly covered pixels there and an opaque inside.
TEST(SmoothTurn, GivesSoftEdgesAndAnOpaqueInside) {
    const auto card = makeCard(40, 60, 200, 40, 40);
    ScaledImageCache cache;
    const ScaledImage* turned = cache.get(*card, {0, 0, 40, 60}, 40, 60, 0, 20, {20, 30});
    ASSERT_NE(turned, nullptr);
    const SDL_Surface* s = turned->surface;
    int partial = 0, opaqueInside = 0, inside = 0;
    const double radians = 20 * M_PI / 180;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const double a = at(s, x, y).a;
            partial += a > 0 && a < 255;
            // The pixel's centre in the card's own frame: well inside it must be opaque.
            const double dx = turned->offset.x + x + 0.5 - 20, dy = turned->offset.y + y + 0.5 - 30;
            const double u = std::cos(radians) * dx + std::sin(radians) * dy;
            const double v = -std::sin(radians) * dx + std::cos(radians) * dy;
            if (std::fabs(u) < 18 && std::fabs(v) < 28) {
                ++inside;
                opaqueInside += a == 255;
            }
        }
    EXPECT_EQ(opaqueInside, inside);
    // The perimeter is 200 pixels long; nearly every step along it crosses a partly covered pixel.
    EXPECT_GT(partial, 150);
}

}  // namespace
}  // namespace engine::test
