#pragma once
// Turning an image already at its shown size by any angle, smoothly.
//
// SDL's software turn samples its four source pixels only where all four lie inside the image, so
// the turned edge is cut on whole pixels and steps like a staircase. Here every pixel of the result
// is sampled bilinearly from the image as if it had a one-pixel transparent border, with the
// colours weighted by their alpha: the pixels along a turned edge come out partly covered (soft)
// and a transparent neighbour lends no dark fringe.

#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

// `from` (ARGB8888) turned by `angle` degrees clockwise (screen y down) about `center`, given from
// its top-left corner, into a new ARGB8888 surface holding every pixel the turned image touches;
// `offset` is where that surface's corner lies from `from`'s. Null when no surface can be made.
SDL_Surface* turnSmoothly(const SDL_Surface* from, double angle, SDL_FPoint center, SDL_Point& offset);

}  // namespace engine
