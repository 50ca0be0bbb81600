#pragma once
// Bilinear stretching of a 32-bit image with SDL's arithmetic, several times faster than SDL's own
// loop and able to make only the part of the result that will be seen.
//
// SDL's stretch (on SSE2 machines) places destination pixel centres at (i + 1/2) x source/dest
// in 16.16 fixed point, starting from (step + 1) / 2 - 1/2, and weighs neighbours in sevenths of
// a bit (0..128): each channel is first mixed between two source rows (top x (128 - f) + bottom
// x f, kept whole), then between two source columns, and divided by 128 x 128. Destination pixels
// whose sample falls before the first source pixel or past the last pair take the edge pixel.

#include <SDL_rect.h>

#include <cstdint>

namespace engine {

// `part` of the image at `pixels` (rows `pitch` bytes apart) stretched to w x h; only the pixels
// inside `window` (in the stretched image's coordinates, within 0..w x 0..h) are written, to
// `out` (which holds window's top-left pixel; rows `outPitch` bytes apart). With `swapRedBlue`
// the first and third byte of every pixel trade places on the way (RGBA in, ARGB out). False
// (and nothing written) when the part is narrower or lower than two pixels.
bool stretchLinear(const uint8_t* pixels, int pitch, const SDL_Rect& part, int w, int h,
                   const SDL_Rect& window, uint8_t* out, int outPitch, bool swapRedBlue);

// True when this SDL stretches exactly as stretchLinear does (checked once, on a spread of sizes
// up and down): another SDL build or processor may take another path, and then SDL stretches.
bool stretchMatchesSdl();

}  // namespace engine
