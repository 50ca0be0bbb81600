#pragma once
// Texture: one image in memory, drawable by any backend.
//
// The pixels stay on the CPU (RGBA, 8 bits a channel) for the life of the texture: the null
// backend needs only the size, the grey version is computed from them, and a drawing backend
// uploads them on first use. The upload belongs to the backend that made it, which drops it
// when either side goes away first.

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

class Backend;

class Texture {
  public:
    // Takes ownership of `surface` (any format; converted to RGBA). Null when surface is null.
    static std::shared_ptr<Texture> createFromSurface(SDL_Surface* surface, std::string key);
    // A texture of w x h pixels from RGBA bytes, row after row from the top.
    static std::shared_ptr<Texture> createFromPixels(int w, int h, const uint8_t* rgba, std::string key);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& key() const { return key_; }
    SDL_Surface* surface() const { return surface_; }

    // The same image in grey (NTSC luminance weights 0.299, 0.587, 0.114; alpha kept), made on
    // first request and kept with this texture.
    std::shared_ptr<Texture> grayVersion();
    bool hasGrayVersion() const { return gray_ != nullptr; }

    // Facts about the pixels, found on first request (drawing only: headless runs never pay).
    // The ink: the smallest rectangle (x, y from the top-left, in pixels) holding every pixel that
    // is not fully transparent; empty for an image with nothing to show. Opaque: every pixel has
    // alpha 255, so drawing it unfaded covers what is below exactly.
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    const PixelRect& ink() const {
        if (!scanned_) scanPixels();
        return ink_;
    }
    bool isOpaque() const {
        if (!scanned_) scanPixels();
        return opaque_;
    }
    // The longest run of rows in which every pixel has alpha 255 (the middle of a card with
    // rounded corners), across the whole width; empty when no row is.
    const PixelRect& opaqueRows() const {
        if (!scanned_) scanPixels();
        return opaqueRows_;
    }

    // Backend upload slot: only backends touch these.
    void* backendHandle() const { return handle_; }
    Backend* handleOwner() const { return handleOwner_; }
    void setBackendHandle(Backend* owner, void* handle) {
        handleOwner_ = owner;
        handle_ = handle;
    }

  private:
    Texture(SDL_Surface* rgba, std::string key);
    void scanPixels() const;

    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string key_;
    std::shared_ptr<Texture> gray_;
    Backend* handleOwner_ = nullptr;
    void* handle_ = nullptr;
    mutable bool scanned_ = false;
    mutable bool opaque_ = false;
    mutable PixelRect ink_;
    mutable PixelRect opaqueRows_;
};

}  // namespace engine
