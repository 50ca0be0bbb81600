// The window backend. Needs a display: it runs under xvfb-run when that is installed (a ctest
// entry of its own) and skips cleanly without one.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/backends/SdlBackend.h"

namespace engine::test {
namespace {

TEST(WindowBackend, DrawsALetterBoxedFrame) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    auto backend = SdlBackend::createWindow("engine test", {480, 800}, 240, 300);
    if (!backend) GTEST_SKIP() << "no window could be opened";
    auto director = Director::create(std::move(backend));
    ASSERT_NE(director, nullptr);
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create({255, 0, 0, 255}));
    director->runWithScene(std::move(scene));
    director->step(1.0f / 60);
    Image img = director->capture();
    // 480 x 800 shown in 240 x 300: scaled to 180 x 300 between black bars; the picture is the
    // design area alone.
    ASSERT_EQ(img.width, 180);
    ASSERT_EQ(img.height, 300);
    for (size_t i = 0; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255) << "pixel " << i / 4;
}

}  // namespace
}  // namespace engine::test
