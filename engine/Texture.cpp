#include "engine/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Backend.h"
#include "engine/Log.h"

namespace engine {

std::shared_ptr<Texture> Texture::createFromSurface(SDL_Surface* surface, std::string key) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) {
            logWarning("texture %s: cannot convert pixels: %s", key.c_str(), SDL_GetError());
            return nullptr;
        }
    }
    return std::shared_ptr<Texture>(new Texture(rgba, std::move(key)));
}

std::shared_ptr<Texture> Texture::createFromPixels(int w, int h, const uint8_t* rgba, std::string key) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y)
        SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + size_t(y) * size_t(w) * 4,
                   size_t(w) * 4);
    return std::shared_ptr<Texture>(new Texture(s, std::move(key)));
}

Texture::Texture(SDL_Surface* rgba, std::string key)
    : surface_(rgba), width_(rgba->w), height_(rgba->h), key_(std::move(key)) {}

Texture::~Texture() {
    if (handleOwner_) handleOwner_->forgetTexture(*this);
    SDL_FreeSurface(surface_);
}

void Texture::scanPixels() const {
    scanned_ = true;
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    bool opaque = true;
    int runStart = 0, bestStart = 0, bestLength = 0;
    for (int y = 0; y < height_; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        int first = -1, last = -1;
        bool rowOpaque = true;
        for (int x = 0; x < width_; ++x) {
            const uint8_t a = row[x * 4 + 3];
            if (a != 255) rowOpaque = false;
            if (a == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        opaque = opaque && rowOpaque;
        if (!rowOpaque) {
            runStart = y + 1;
        } else if (y + 1 - runStart > bestLength) {
            bestStart = runStart;
            bestLength = y + 1 - runStart;
        }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    opaque_ = opaque && width_ > 0 && height_ > 0;
    ink_ = x1 < 0 ? PixelRect{} : PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    opaqueRows_ = bestLength > 0 && width_ > 0 ? PixelRect{0, bestStart, width_, bestLength} : PixelRect{};
}

std::shared_ptr<Texture> Texture::grayVersion() {
    if (gray_) return gray_;
    SDL_Surface* g = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!g) return nullptr;
    for (int y = 0; y < height_; ++y) {
        const uint8_t* src = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        uint8_t* dst = static_cast<uint8_t*>(g->pixels) + y * g->pitch;
        for (int x = 0; x < width_; ++x) {
            const uint8_t* p = src + x * 4;
            float lum = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
            auto v = static_cast<uint8_t>(std::lround(std::fmin(255.0f, lum)));
            dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = v;
            dst[x * 4 + 3] = p[3];
        }
    }
    gray_ = std::shared_ptr<Texture>(new Texture(g, key_ + "#gray"));
    return gray_;
}

}  // namespace engine
