/*
 * Holds one RGBA image in memory and chooses which copy of it suits the size on screen. Callers
 * measure in the design size, width_ by height_, while the surface has its own pixel size; density
 * is the ratio of the two. copyFor compares that density with the one asked for and returns this
 * texture or a copy from loadedCopy. The grey version and the copies are textures of their own,
 * made on demand, held here and given this design size when made.
 */
#include "engine/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Backend.h"
#include "engine/Log.h"

namespace engine {

// Takes over the surface: it is freed here after a conversion, or kept and freed by the
// destructor. The caller must not free it.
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
    // Copied row by row because the surface's pitch may exceed w * 4, while the source rows are
    // tightly packed.
    for (int y = 0; y < h; ++y)
        SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + size_t(y) * size_t(w) * 4,
                   size_t(w) * 4);
    return std::shared_ptr<Texture>(new Texture(s, std::move(key)));
}

Texture::Texture(SDL_Surface* rgba, std::string key)
    : surface_(rgba),
      width_(rgba->w),
      height_(rgba->h),
      pixelWidth_(rgba->w),
      pixelHeight_(rgba->h),
      key_(std::move(key)) {}

void Texture::setDesignSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    width_ = w;
    height_ = h;
    if (gray_) gray_->setDesignSize(w, h);
}

size_t Texture::pixelBytes() const {
    size_t sum = size_t(pixelWidth_) * size_t(pixelHeight_) * 4;
    if (gray_) sum += gray_->pixelBytes();
    for (const Copy& c : copies_)
        if (c.texture) sum += c.texture->pixelBytes();
    return sum;
}

float Texture::density() const {
    // The denser axis decides: 512 pixels shown as 256 units give 2. The floor of 1 avoids
    // dividing by zero.
    return std::max(float(pixelWidth_) / float(std::max(1, width_)),
                    float(pixelHeight_) / float(std::max(1, height_)));
}

const std::vector<float>& Texture::copyFactors() {
    static const std::vector<float> kFactors = {0.25f, 0.5f, 2.0f};
    return kFactors;
}

std::string Texture::copyFileName(const std::string& file, float factor) {
    const size_t slash = file.rfind('/');
    size_t dot = file.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = file.size();
    char tag[16];
    SDL_snprintf(tag, sizeof tag, "@%gx", double(factor));
    return file.substr(0, dot) + tag + file.substr(dot);
}

void Texture::setCopySource(std::string file, CopyLoader load) {
    copyFile_ = std::move(file);
    loadCopy_ = std::move(load);
    copies_.clear();
    // Entries start untried, so files are looked for again under the new name. The order of
    // copyFactors is kept, and copyFor relies on it rising.
    for (float f : copyFactors()) copies_.push_back({f, nullptr, false});
}

// Compares the length of two quad edges with the length of image they cover, in design units, and
// takes the larger ratio. An edge 100 long over 50 units of image gives 2, and an output scale of
// 1.5 makes it 3. Both uv axes enter the length, so frames stored turned measure the same.
float Texture::shownScale(const Vertex* q, float outputScale) const {
    auto along = [&](const Vertex& from, const Vertex& to) {
        const float dx = to.pos.x - from.pos.x, dy = to.pos.y - from.pos.y;
        const float du = (to.uv.x - from.uv.x) * float(width_), dv = (to.uv.y - from.uv.y) * float(height_);
        const float image = std::sqrt(du * du + dv * dv);
        return image > 0 ? std::sqrt(dx * dx + dy * dy) / image : 0.0f;
    };
    return std::max(along(q[0], q[1]), along(q[0], q[2])) * outputScale;
}

Texture* Texture::copyFor(float windowPixels) {
    if (copies_.empty()) return this;
    // A hair under the asked density still counts as enough: a card shown at its drawn size keeps
    // its own file rather than a copy twice as big.
    const float own = density(), want = windowPixels * 0.98f;
    // An image enlarged by less than half (a card stamping in, a word swelling for a few frames)
    // keeps its own file: a copy four times its pixels would cost every such frame a larger
    // stretch for a sharpness nobody sees in motion.
    if (want > own && windowPixels < own * 1.5f) return this;
    Texture* best = this;
    // Copies by rising density; each is looked for only when it would be the one drawn.
    for (Copy& c : copies_) {
        const float d = own * c.factor;
        // If this image is dense enough, only sparser copies that still suffice are tried;
        // otherwise only denser ones. With density 1 and 0.4 asked, want is 0.392: the 0.25 copy
        // is passed over and 0.5 is taken. With 3 asked, the 2.0 copy falls short of 2.94 but
        // becomes best.
        if (own >= want ? (d < want || d >= own) : d <= own) continue;
        Texture* t = loadedCopy(c);
        if (!t) continue;
        if (own >= want || d >= want) return t;  // the smallest that is enough
        best = t;                                // the largest so far
    }
    return best;
}

Texture* Texture::loadedCopy(Copy& c) {
    if (c.tried) return c.texture.get();
    // Set before loading, so a missing or refused copy is looked for once and not on every draw.
    c.tried = true;
    const std::string name = copyFileName(copyFile_, c.factor);
    c.texture = loadCopy_ ? loadCopy_(name) : nullptr;
    if (!c.texture) return nullptr;
    // One pixel of difference is allowed for other ways of rounding: 101 pixels at 0.5 make 50.5,
    // rounded to 51, so 50 to 52 pass.
    const int w = int(std::lround(float(pixelWidth_) * c.factor));
    const int h = int(std::lround(float(pixelHeight_) * c.factor));
    if (std::abs(c.texture->pixelWidth() - w) > 1 || std::abs(c.texture->pixelHeight() - h) > 1) {
        // A copy left from an older picture would stretch the frames of a sheet: the image is
        // drawn from its own file instead.
        logWarning("%s is %dx%d pixels, not %dx%d: drawn from %s instead", name.c_str(),
                   c.texture->pixelWidth(), c.texture->pixelHeight(), w, h, copyFile_.c_str());
        c.texture.reset();
        return nullptr;
    }
    // With the same design size, frame rectangles give the same texture coordinates on the copy.
    c.texture->setDesignSize(width_, height_);
    return c.texture.get();
}

Texture::~Texture() {
    if (handleOwner_) handleOwner_->forgetTexture(*this);
    SDL_FreeSurface(surface_);
}

// Gathers three facts in one pass: whether each pixel is opaque, the box around the pixels that
// are not fully transparent, and the longest run of fully opaque rows.
void Texture::scanPixels() const {
    scanned_ = true;
    int x0 = pixelWidth_, y0 = pixelHeight_, x1 = -1, y1 = -1;
    bool opaque = true;
    int runStart = 0, bestStart = 0, bestLength = 0;
    for (int y = 0; y < pixelHeight_; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        int first = -1, last = -1;
        bool rowOpaque = true;
        for (int x = 0; x < pixelWidth_; ++x) {
            const uint8_t a = row[x * 4 + 3];
            if (a != 255) rowOpaque = false;
            if (a == 0) continue;
            if (first < 0) first = x;
            last = x;
        }
        opaque = opaque && rowOpaque;
        // A row that is not opaque moves the run's start past itself. With six rows and only row 2
        // not opaque, rows 0-1 give length 2, then rows 3-5 give start 3 and length 3. On a tie
        // the upper run stays.
        if (!rowOpaque) {
            runStart = y + 1;
        } else if (y + 1 - runStart > bestLength) {
            bestStart = runStart;
            bestLength = y + 1 - runStart;
        }
        // Fully transparent rows leave the box alone. If no row has ink, x1 stays -1 and the box
        // is empty.
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    opaque_ = opaque && pixelWidth_ > 0 && pixelHeight_ > 0;
    ink_ = x1 < 0 ? PixelRect{} : PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    opaqueRows_ =
        bestLength > 0 && pixelWidth_ > 0 ? PixelRect{0, bestStart, pixelWidth_, bestLength} : PixelRect{};
}

// Built on first use and kept, so later calls return the same texture. Null when the surface
// cannot be created, and the next call tries again.
std::shared_ptr<Texture> Texture::grayVersion() {
    if (gray_) return gray_;
    SDL_Surface* g = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!g) return nullptr;
    for (int y = 0; y < pixelHeight_; ++y) {
        const uint8_t* src = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        uint8_t* dst = static_cast<uint8_t*>(g->pixels) + y * g->pitch;
        for (int x = 0; x < pixelWidth_; ++x) {
            const uint8_t* p = src + x * 4;
            // The weights add up to 1, so white stays white; pure green gives 149.7, rounded to
            // 150. Alpha is copied unchanged to keep the outline.
            float lum = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
            auto v = static_cast<uint8_t>(std::lround(std::fmin(255.0f, lum)));
            dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = v;
            dst[x * 4 + 3] = p[3];
        }
    }
    gray_ = std::shared_ptr<Texture>(new Texture(g, key_ + "#gray"));
    gray_->setDesignSize(width_, height_);
    return gray_;
}

}  // namespace engine
