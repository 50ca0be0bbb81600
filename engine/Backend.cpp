/*
 * Saves the captured picture as a PNG and clears texture handles.
 */
#include "engine/Backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Texture.h"

namespace engine {

bool Backend::saveScreenshot(const std::string& path) {
    Image img = capture();
    if (img.rgba.empty()) return false;
    // The surface borrows the pixels in img, which must outlive it. A row is 4 bytes per pixel:
    // 1920 for a width of 480.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), img.width, img.height, 32,
                                                        img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void Backend::forgetTexture(Texture& texture) {
    texture.setBackendHandle(nullptr, nullptr);
}

}  // namespace engine
