// The month numerals as a player sees them: on a card sprite at the size the board and the hand
// show it (about 65 px wide at 480 x 800), drawn by the software renderer with linear filtering.
//
// At that size a figure is a dozen pixels tall, and what tells an 8 from a 0, a 3 or a B is
// whether its two counters stay open and apart; what tells 10, 11 and 12 apart is whether their
// digits keep a gap between them. So the checks read the figure's shape off the drawn pixels: the
// pieces of ink and the holes in them, and how much any two months' disks differ.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "game/BoardLayout.h"
#include "game/PaeNode.h"

namespace {

// The numeral's disk on a 200 x 294 face: its centre from the top left and its radius.
constexpr float kDiskX = 163, kDiskY = 40, kDiskR = 28;
constexpr float kFaceW = 200, kFaceH = 294, kFaceScale = 0.51f;

// A month's disk as drawn: lightness 0 (black) .. 1 (white) per pixel of a square around it, and
// which of those pixels lie inside the disk (clear of its ring).
struct Disk {
    int size = 0;
    std::vector<float> luma;
    std::vector<bool> inside;
    float at(int x, int y) const { return luma[size_t(y * size + x)]; }
    bool in(int x, int y) const {
        return x >= 0 && y >= 0 && x < size && y < size && inside[size_t(y * size + x)];
    }
};

// The ink of the figure: pieces of dark pixels (touching along sides or corners) and holes, the
// light regions inside the disk that the ink closes off (joined along sides only, the dual rule).
struct Shape {
    int pieces = 0, holes = 0;
};

Shape shapeOf(const Disk& d) {
    const int n = d.size;
    auto ink = [&](int x, int y) { return d.in(x, y) && d.at(x, y) < 0.55f; };
    std::vector<int> seen(size_t(n * n), 0);
    // Marks the region of (sx, sy) as seen and returns its area in pixels.
    auto flood = [&](int sx, int sy, bool wantInk, bool corners, bool& touchesOutside) {
        std::vector<std::array<int, 2>> todo{{sx, sy}};
        seen[size_t(sy * n + sx)] = 1;
        int area = 0;
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            ++area;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dy == 0) || (!corners && dx != 0 && dy != 0)) continue;
                    const int nx = x + dx, ny = y + dy;
                    if (!d.in(nx, ny)) {
                        touchesOutside = true;
                        continue;
                    }
                    if (seen[size_t(ny * n + nx)] || ink(nx, ny) != wantInk) continue;
                    seen[size_t(ny * n + nx)] = 1;
                    todo.push_back({nx, ny});
                }
        }
        return area;
    };
    Shape s;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (!d.in(x, y) || seen[size_t(y * n + x)]) continue;
            bool outside = false;
            if (ink(x, y)) {
                flood(x, y, true, true, outside);
                ++s.pieces;
            } else {
                const int area = flood(x, y, false, false, outside);
                // A single light pixel is a notch where strokes join, not a counter anyone reads.
                if (!outside && area >= 2) ++s.holes;
            }
        }
    return s;
}

// What each month's figure must keep: its digits apart, and its counters (the one of 4, 6, 9 and
// of the 0 in 10, the two of 8) open.
struct Expected {
    int month, pieces, holes;
};
constexpr Expected kExpected[] = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 1},  {5, 1, 0},  {6, 1, 1},
                                  {7, 1, 0}, {8, 1, 2}, {9, 1, 1}, {10, 2, 1}, {11, 2, 0}, {12, 2, 0}};

class MonthNumerals : public ::testing::Test {
  protected:
    void SetUp() override {
        director = engine::Director::create(engine::createOffscreenBackend({480, 800}));
        ASSERT_NE(director, nullptr);
        director->files().setResourceRoots({MATGO_RES_DIR});
        director->files().setSearchPaths({"images/", "fonts/", "sounds/", "texts/", "pref/"});
        auto scene = engine::Scene::create();
        // A mid-green table behind the cards, as in a match.
        scene->addChild(engine::ColorLayer::create({30, 110, 60, 255}, 480, 800));
        // Each month's pi (the third card of the month: the plainest art behind the disk would
        // hide nothing), then each month's first card, in a 6 x 4 grid of board-sized cards.
        for (int i = 0; i < 24; ++i) {
            const int month = i % 12 + 1, card = 4 * (month - 1) + (i < 12 ? 2 : 0);
            auto pae = PaeNode::create(card, 0);
            pae->setOpen(true);
            pae->setScale(BoardLayout::kTableScaleX, BoardLayout::kTableScaleY);
            // Whole design units, so every card's disk falls on the pixel grid alike.
            centres[size_t(i)] = {float(45 + (i % 6) * 78), float(720 - (i / 6) * 120)};
            pae->setPosition(centres[size_t(i)].x, centres[size_t(i)].y);
            scene->addChild(std::move(pae));
        }
        director->runWithScene(std::move(scene));
        director->step(1.0f / 60);
        shot = director->capture();
        ASSERT_EQ(shot.width, 480);
        ASSERT_EQ(shot.height, 800);
    }

    // The disk of grid card i, read off the drawn frame.
    Disk disk(int i) const {
        const float sx = kFaceScale * BoardLayout::kTableScaleX, sy = kFaceScale * BoardLayout::kTableScaleY;
        const float cx = centres[size_t(i)].x + (kDiskX - kFaceW / 2) * sx;
        const float cy = 800 - (centres[size_t(i)].y + (kFaceH / 2 - kDiskY) * sy);  // image rows go down
        // Inside the ring: the ring's own dark edge is not ink of the figure.
        const float rx = (kDiskR - 5) * sx, ry = (kDiskR - 5) * sy;
        Disk d;
        d.size = int(std::ceil(2 * std::max(rx, ry))) + 3;
        const int x0 = int(std::floor(cx)) - d.size / 2, y0 = int(std::floor(cy)) - d.size / 2;
        for (int y = 0; y < d.size; ++y)
            for (int x = 0; x < d.size; ++x) {
                const uint8_t* p = &shot.rgba[size_t(((y0 + y) * shot.width + x0 + x) * 4)];
                d.luma.push_back((0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255);
                const float ux = (float(x0 + x) + 0.5f - cx) / rx, uy = (float(y0 + y) + 0.5f - cy) / ry;
                d.inside.push_back(ux * ux + uy * uy <= 1);
            }
        return d;
    }

    std::unique_ptr<engine::Director> director;
    std::array<engine::Vec2, 24> centres{};
    engine::Image shot;
};

TEST_F(MonthNumerals, EachFigureKeepsItsDigitsApartAndItsCountersOpenAtBoardSize) {
    for (int i = 0; i < 24; ++i) {
        const Expected& e = kExpected[i % 12];
        SCOPED_TRACE("month " + std::to_string(e.month) + (i < 12 ? ", its pi" : ", its first card"));
        const Shape s = shapeOf(disk(i));
        EXPECT_EQ(s.pieces, e.pieces) << "pieces of ink (digits) on the disk";
        EXPECT_EQ(s.holes, e.holes) << "open counters in the figure";
    }
}

// Any two months' disks differ in a good share of their pixels, on the pi and on the first cards
// alike: a figure that read like another (an 8 like a 3, a 6 like a 5, 12 like 11) comes close.
// The numeral this replaced, smaller and lighter, came to 6 % for 3 and 8.
TEST_F(MonthNumerals, NoTwoMonthsLookAlikeAtBoardSize) {
    std::vector<Disk> disks;
    for (int i = 0; i < 24; ++i) disks.push_back(disk(i));
    for (int row : {0, 12})
        for (int a = 0; a < 12; ++a)
            for (int b = a + 1; b < 12; ++b) {
                const Disk &da = disks[size_t(row + a)], &db = disks[size_t(row + b)];
                int differ = 0, total = 0;
                for (int y = 0; y < da.size; ++y)
                    for (int x = 0; x < da.size; ++x) {
                        if (!da.in(x, y)) continue;
                        ++total;
                        if (std::fabs(da.at(x, y) - db.at(x, y)) > 0.35f) ++differ;
                    }
                EXPECT_GE(differ * 100, total * 10) << "months " << a + 1 << " and " << b + 1 << ": "
                                                    << differ << " of " << total << " pixels differ";
            }
}

// For people to look at: the grid of cards the checks read, at the size they are shown.
TEST_F(MonthNumerals, DrawsAPictureOfTheCards) {
    if (!std::getenv("MATGO_SHOTS")) GTEST_SKIP() << "set MATGO_SHOTS=1 to draw the picture";
    std::filesystem::create_directories(SHOTS_DIR);
    ASSERT_TRUE(director->saveScreenshot(std::string(SHOTS_DIR) + "/month_numerals_board_size.png"));
}

}  // namespace
