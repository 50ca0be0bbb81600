#pragma once
// Texture: one image in memory, drawable by any backend.
//
// The pixels stay on the CPU (RGBA, 8 bits a channel) for the life of the texture: the null
// backend needs only the size, the grey version is computed from them, and a drawing backend
// uploads them on first use. The upload belongs to the backend that made it, which drops it
// when either side goes away first.
//
// Two sizes: the design size (width(), height()) is the area the image stands for in the layout,
// and what sprite rectangles, atlas cells and nine-slice insets are measured in; the pixel size
// (pixelWidth(), pixelHeight()) is what the surface holds. They differ for a label drawn at the
// window's resolution and for the sharper or smaller copies of an image file (see copyFor): the
// same picture at more or fewer pixels, so texture coordinates (0..1) mean the same on all of them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Backend;
struct Vertex;

class Texture {
  public:
    // Takes ownership of `surface` (any format; converted to RGBA). Null when surface is null.
    static std::shared_ptr<Texture> createFromSurface(SDL_Surface* surface, std::string key);
    // A texture of w x h pixels from RGBA bytes, row after row from the top.
    static std::shared_ptr<Texture> createFromPixels(int w, int h, const uint8_t* rgba, std::string key);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The design size, in layout units.
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels of the surface.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // Makes this texture stand for a w x h area of the layout whatever its pixels (a label drawn at
    // three times its size stands for its design size). Both must be positive.
    void setDesignSize(int w, int h);
    const std::string& key() const { return key_; }
    SDL_Surface* surface() const { return surface_; }
    // Bytes of pixels held: the surface, its grey version and the copies loaded so far.
    size_t pixelBytes() const;

    // Copies of an image file at other resolutions, found beside it by name: "a/b.png" has
    // "a/b@2x.png" (twice the pixels each way, for an image shown enlarged or in a large window),
    // "a/b@0.5x.png" and "a/b@0.25x.png" (for an image shown much smaller than drawn, as cards on
    // the board and in the capture piles). A
    // copy is only looked for when a drawing asks for one, and loaded once; a missing copy is not a
    // missing resource (the image itself is drawn instead), and a copy of the wrong size is refused
    // with a warning. `load` returns the decoded file or null when there is none.
    using CopyLoader = std::function<std::shared_ptr<Texture>(const std::string& file)>;
    void setCopySource(std::string file, CopyLoader load);
    // The file name of the copy at `factor` pixels per pixel of the image ("a/b@2x.png").
    static std::string copyFileName(const std::string& file, float factor);
    // The factors looked for, smallest first.
    static const std::vector<float>& copyFactors();
    // The texture to draw when each design unit of this image covers `windowPixels` pixels of the
    // window: the smallest copy (or this texture) with at least that many pixels per unit, so it
    // is only ever shrunk and never by more than half (linear filtering then keeps thin lines),
    // else the largest there is; an image enlarged by less than half keeps its own file. This texture itself
    // when it has no copy source.
    Texture* copyFor(float windowPixels);
    // How many window pixels one design unit of this image covers in a quad (corners bottom-left,
    // bottom-right, top-left as drawn; positions in design units) at `outputScale` pixels per
    // design unit: the larger along the two edges, so a card squashed by a flip keeps its copy.
    float shownScale(const Vertex* quad, float outputScale) const;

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
    // Pixels per design unit (the larger of the two axes).
    float density() const;
    struct Copy;
    Texture* loadedCopy(Copy& c);

    struct Copy {
        float factor = 1;
        std::shared_ptr<Texture> texture;  // null until tried, and when there is none
        bool tried = false;
    };

    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    std::string key_;
    std::string copyFile_;
    CopyLoader loadCopy_;
    std::vector<Copy> copies_;
    std::shared_ptr<Texture> gray_;
    Backend* handleOwner_ = nullptr;
    void* handle_ = nullptr;
    mutable bool scanned_ = false;
    mutable bool opaque_ = false;
    mutable PixelRect ink_;
    mutable PixelRect opaqueRows_;
};

}  // namespace engine
