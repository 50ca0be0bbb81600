#pragma once
// Blending a 32-bit ARGB image with per-pixel alpha onto the ARGB screen surface, the way SDL's
// own blitters do it, in loops several times faster than SDL's.
//
// SDL's arithmetic for an untinted, unfaded image: a pixel of alpha 0 changes nothing, a pixel of
// alpha 255 is copied whole, and otherwise each colour channel becomes
//     (source x alpha) / 256 + (screen x (255 - alpha)) / 256      (each quotient rounded down)
// and the alpha channel (alpha x 255) / 256 + (screen alpha x (255 - alpha)) / 256. The sums never
// carry from one channel into the next, so two channels are worked on in one 32-bit product.
//
// A tinted or faded image takes SDL's generic blitter, with other arithmetic: each channel is
// first multiplied by its tint (alpha by the fade) and divided by 255, colours by the alpha so
// found (unless it is 255), and then screen = colour + (255 - alpha) x screen / 255, alpha alike.

#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

// Blends `part` of `image` onto `screen` with its top-left corner at (x, y), cut to `clip`
// (which must lie within the screen), tinted and faded by `mod` (255s for neither). Both surfaces
// are ARGB8888.
void blendArgbInto(const SDL_Surface* image, SDL_Rect part, SDL_Surface* screen, int x, int y,
                   const SDL_Rect& clip, SDL_Color mod = {255, 255, 255, 255});

// True when this SDL blends exactly as blendArgbInto does (checked once, untinted and with a few
// tints and fades, on every pair of alpha and screen alpha and on a spread of colours, in strips
// of many widths): another SDL build, or another processor's path through it, may round
// differently, and then SDL's own blitter is used.
bool blendMatchesSdl();

}  // namespace engine
