#pragma once
// The drawing backends a program can choose from. Their classes are the engine's own business; a
// program picks one here and hands it to Director::create.
//
//   window     SDL_Renderer in a resizable window showing the whole design area, letter-boxed
//              (hardware when available, software otherwise). Null when no window can be opened.
//   offscreen  the software renderer into a surface of the design's size or a multiple of it:
//              pictures without a display.
//   null       draws nothing (tests, headless runs); the director skips drawing.

#include <memory>
#include <optional>
#include <string>

#include "engine/Backend.h"
#include "engine/Geometry.h"

namespace engine {

std::unique_ptr<Backend> createWindowBackend(const std::string& title, Size design, int windowWidth,
                                             int windowHeight);
// The window placed on the display's usable area (see WindowPlacement.h): `wanted` when it fits,
// else as large as fits with the design's aspect.
std::unique_ptr<Backend> createPlacedWindowBackend(const std::string& title, Size design,
                                                   std::optional<Size> wanted);
// Why no window can be shown, or empty when one can. Without a reachable display SDL falls back to
// drivers that show nothing (offscreen, dummy); those count only when SDL_VIDEODRIVER names them.
std::string noDisplayReason();
// `scale` pixels per design unit: 3 draws a 480 x 800 design into 1440 x 2400 pixels, the way a
// window of that size shows it (text drawn at that resolution, images from their sharper copies).
std::unique_ptr<Backend> createOffscreenBackend(Size design, float scale = 1);
std::unique_ptr<Backend> createNullBackend();

}  // namespace engine
