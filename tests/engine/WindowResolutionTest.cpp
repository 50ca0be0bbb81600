// A real window that changes size: its output scale follows the window's pixels, and its text is
// drawn again at the new resolution with the same layout. On the session's display or a private
// Xvfb one (VirtualDisplay.h); skips, saying why, only where no display can be had.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "VirtualDisplay.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/backends/SdlBackend.h"

namespace engine::test {
namespace {

class WindowResolution : public WindowTestBase {};

TEST_F(WindowResolution, AResizedWindowDrawsItsTextAgainAtItsNewScale) {
    auto backend = SdlBackend::createWindow("engine test", {480, 800}, 240, 400);
    ASSERT_NE(backend, nullptr) << "a display is there, but no window opened";
    SDL_Window* window = backend->window();
    auto director = Director::create(std::move(backend));
    ASSERT_NE(director, nullptr);
    auto scene = Scene::create();
    auto* label = scene->addChild(Label::create("3만 700냥", "Roboto-Medium.ttf", 20));
    ASSERT_NE(label, nullptr);
    label->setPosition(240, 400);
    director->runWithScene(std::move(scene));
    director->step(1.0f / 60);
    const Size design = label->contentSize();
    EXPECT_FLOAT_EQ(director->backend().outputScale(), 0.5f);
    EXPECT_EQ(label->drawnScale(), 1) << "never under the design size";

    SDL_SetWindowSize(window, 720, 1200);
    int w = 0, h = 0;
    for (int i = 0; i < 200 && w != 720; ++i) {
        director->step(1.0f / 60);
        SDL_GetWindowSize(window, &w, &h);
    }
    ASSERT_EQ(w, 720) << "the window did not take its new size";
    director->step(1.0f / 60);
    EXPECT_FLOAT_EQ(director->backend().outputScale(), 1.5f);
    EXPECT_EQ(label->drawnScale(), 1.5f);
    EXPECT_EQ(label->contentSize(), design) << "the layout does not move";
    EXPECT_EQ(label->texture()->pixelWidth(), int(std::lround(design.width * 1.5f)));
}

}  // namespace
}  // namespace engine::test
