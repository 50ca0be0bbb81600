// The first window fits the display it opens on, title bar included, at the design's aspect; a
// remembered size is kept when it fits and shrunk when the screen got smaller.

#include <gtest/gtest.h>

#include <optional>

#include "engine/WindowPlacement.h"

namespace engine::test {
namespace {

struct Case {
    const char* display;
    WindowRect usable;
    std::optional<Size> wanted;
    WindowRect expected;
};

TEST(WindowPlacement, FitsTheUsableAreaWithTheTitleBar) {
    const Size design{480, 800};
    const Case cases[] = {
        // A 1366 x 768 laptop with a 28-pixel panel: 800 pixels would not fit.
        {"1366x768 laptop", {0, 28, 1366, 740}, std::nullopt, {473, 68, 420, 700}},
        {"1920x1080 monitor", {0, 0, 1920, 1050}, std::nullopt, {657, 40, 606, 1010}},
        {"4k monitor: twice the design at most", {0, 0, 3840, 2120}, std::nullopt, {1440, 280, 960, 1600}},
        {"second monitor to the right", {1920, 0, 1280, 1024}, std::nullopt, {2265, 40, 590, 984}},
        {"a wide short strip", {0, 0, 3000, 300}, std::nullopt, {1422, 40, 156, 260}},
        {"remembered size that fits", {0, 0, 1920, 1050}, Size{500, 700}, {710, 195, 500, 700}},
        {"remembered size on a smaller screen", {0, 28, 1366, 740}, Size{800, 1000}, {403, 68, 560, 700}},
        {"a wanted size of nothing falls back to fitting",
         {0, 0, 1920, 1050},
         Size{0, 0},
         {657, 40, 606, 1010}},
        {"no room at all", {0, 0, 0, 0}, std::nullopt, {0, 40, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        const WindowRect r = placeWindow(design, c.usable, c.wanted);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
        if (c.usable.width > 0) {
            EXPECT_LE(r.y - kTitleBarAllowance, c.usable.y + c.usable.height) << "title bar off the screen";
            EXPECT_GE(r.y - kTitleBarAllowance, c.usable.y) << "title bar off the screen";
            EXPECT_LE(r.y + r.height, c.usable.y + c.usable.height);
            EXPECT_LE(r.x + r.width, c.usable.x + c.usable.width);
        }
    }
}

}  // namespace
}  // namespace engine::test
