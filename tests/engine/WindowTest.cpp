// The window backend, on the session's display or a private Xvfb one (VirtualDisplay.h; also a
// ctest entry of its own under run-with-display): the letter-boxed picture, the first window's place,
// fullscreen on F11 and Alt+Enter, the icon. Skips, saying why, only where no display can be had.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "VirtualDisplay.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/backends/SdlBackend.h"
#include "support/ScratchFolder.h"

namespace engine::test {
namespace {

// Opens real windows through SdlBackend and compares what the backend reports with what SDL says
// or the test asked for. The frame test hands its backend to a Director and looks at the captured
// picture, while the others call the backend directly. Key presses go through SDL's own event
// queue and take effect only when pollEvents reads them, which also returns the events meant for
// the engine.
class WindowBackend : public WindowTestBase {};

TEST_F(WindowBackend, DrawsALetterBoxedFrame) {
    // The scale is the smaller of 240 / 480 = 0.5 and 300 / 800 = 0.375, so height decides: 480 x
    // 0.375 = 180, which leaves a bar of 30 pixels on either side.
    auto backend = SdlBackend::createWindow("engine test", {480, 800}, 240, 300);
    ASSERT_NE(backend, nullptr) << "a display is there, but no window opened";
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
    // Steps over four bytes at a time and so looks at red alone, which is 0 in a black bar. ASSERT
    // stops at the first wrong pixel instead of reporting up to 54000.
    for (size_t i = 0; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255) << "pixel " << i / 4;
}

TEST_F(WindowBackend, TheFirstWindowFitsTheUsableAreaAndAWantedSizeIsKept) {
    for (const std::optional<Size> wanted : {std::optional<Size>{}, std::optional<Size>{Size{300, 500}}}) {
        SCOPED_TRACE(wanted ? "a remembered size" : "no size asked for");
        auto backend = SdlBackend::createPlacedWindow("engine test", {480, 800}, wanted);
        ASSERT_NE(backend, nullptr);
        SDL_Rect usable;
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
        // Worked out from the display at hand, so the test holds on a screen of any size. Only
        // width and height are compared, not the position.
        const WindowRect expected = placeWindow({480, 800}, {usable.x, usable.y, usable.w, usable.h}, wanted);
        int w = 0, h = 0;
        SDL_GetWindowSize(backend->window(), &w, &h);
        EXPECT_EQ(w, expected.width);
        EXPECT_EQ(h, expected.height);
        EXPECT_LE(h + kTitleBarAllowance, usable.h);
        EXPECT_EQ(backend->windowedSize(), Size(float(w), float(h)));
    }
}

// The modifiers travel inside the event, so no Alt key has to be held down for an Alt+Enter press.
// The rest of the event is zeroed.
SDL_Event keyDown(SDL_Keycode key, Uint16 mod, SDL_Window* window) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    return e;
}

TEST_F(WindowBackend, F11AndAltEnterSwitchTheWholeScreenOnAndOff) {
    auto backend = SdlBackend::createWindow("engine test", {480, 800}, 300, 500);
    ASSERT_NE(backend, nullptr);
    struct Press {
        const char* what;
        SDL_Keycode key;
        Uint16 mod;
        bool fullscreenAfter;
    };
    // The rows build on each other: each press starts from the state the one before left, so
    // reordering them changes the expected values.
    const Press presses[] = {
        {"F11", SDLK_F11, KMOD_NONE, true},
        {"F11 again", SDLK_F11, KMOD_NONE, false},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, true},
        {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT, false},
        {"Enter alone", SDLK_RETURN, KMOD_NONE, false},
    };
    std::vector<InputEvent> out;
    // Drains what opening the window queued; a WindowChanged left over from that could pass for
    // the first key's redraw.
    backend->pollEvents(out);
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        SDL_Event e = keyDown(p.key, p.mod, backend->window());
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        out.clear();
        backend->pollEvents(out);
        EXPECT_EQ(backend->isFullscreen(), p.fullscreenAfter);
        const bool redraw = std::any_of(out.begin(), out.end(), [](const InputEvent& ev) {
            return ev.kind == InputEvent::Kind::WindowChanged;
        });
        // F11 switches without a modifier, hence the separate test for it. Enter alone switches
        // nothing, and its row makes no claim about redraws.
        if (p.key == SDLK_F11 || p.mod != KMOD_NONE) {
            EXPECT_TRUE(redraw) << "a switch asks for a new picture";
        }
    }
    // Two trips to fullscreen and back must not replace the 300 x 500 the window was opened with.
    EXPECT_EQ(backend->windowedSize(), Size(300, 500)) << "the size to remember is the window's";
}

TEST_F(WindowBackend, TakesAnIconFromAPictureFile) {
    auto backend = SdlBackend::createWindow("engine test", {480, 800}, 240, 400);
    ASSERT_NE(backend, nullptr);
    const auto folder = test_support::makeScratchFolder("window_icon");
    ASSERT_FALSE(folder.empty());
    const std::string png = (folder / "window_icon.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 20, 30, 255));
    // IMG_SavePNG returns 0 on success. The surface is freed before setIcon runs, so the icon can
    // come only from the file.
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);
    EXPECT_TRUE(backend->setIcon(png));
    // A path with no file behind it is reported as false, and the window stays usable without a
    // new icon.
    EXPECT_FALSE(backend->setIcon(png + ".missing"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::test
