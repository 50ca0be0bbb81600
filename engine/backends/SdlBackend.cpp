#include "engine/backends/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/KeyNames.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/backends/AlphaBlend.h"
#include "engine/backends/LinearStretch.h"

namespace engine {

std::string SdlBackend::noDisplayReason() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no video: ") + SDL_GetError();
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (driver != "offscreen" && driver != "dummy") return {};
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked && SDL_strcasecmp(asked, driver.c_str()) == 0) return {};
    return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY reach none)";
}

std::unique_ptr<SdlBackend> SdlBackend::createPlacedWindow(const std::string& title, Size design,
                                                           std::optional<Size> wanted) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logWarning("no video: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Rect usable{0, 0, int(design.width), int(design.height) + kTitleBarAllowance};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const WindowRect r = placeWindow(design, {usable.x, usable.y, usable.w, usable.h}, wanted);
    return openWindow(title, design, r);
}

std::unique_ptr<SdlBackend> SdlBackend::createWindow(const std::string& title, Size design, int windowWidth,
                                                     int windowHeight) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logWarning("no video: %s", SDL_GetError());
        return nullptr;
    }
    return openWindow(title, design,
                      {int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), windowWidth, windowHeight});
}

std::unique_ptr<SdlBackend> SdlBackend::openWindow(const std::string& title, Size design, WindowRect r) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->design_ = design;
    b->ownsVideo_ = true;
    b->window_ = SDL_CreateWindow(title.c_str(), r.x, r.y, r.width, r.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    b->windowed_ = {float(r.width), float(r.height)};
    if (!b->window_) {
        logWarning("cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        logWarning("cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    // The logical size letter-boxes the design area and maps mouse positions back into it.
    SDL_RenderSetLogicalSize(b->renderer_, int(design.width), int(design.height));
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(b->renderer_, &info) == 0)
        b->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    SDL_StopTextInput();
    return b;
}

float SdlBackend::outputScale() const {
    int w = 0, h = 0;
    if (target_) {
        w = target_->w;
        h = target_->h;
    } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) {
        return 1;
    }
    // The letter-box keeps the design's aspect: the tighter axis sets the scale.
    const float s = std::min(float(w) / design_.width, float(h) / design_.height);
    return s > 0 ? s : 1;
}

void SdlBackend::setFullscreen(bool on) {
    if (!window_ || on == isFullscreen()) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        logWarning("cannot %s the whole screen: %s", on ? "fill" : "leave", SDL_GetError());
}

Size SdlBackend::windowedSize() const {
    return windowed_;
}

void SdlBackend::noteWindowSize(int w, int h) {
    // Size changes that belong to the whole screen (on the way in or out of it, reported late by
    // some window systems) are not the player's choice of window size.
    if (isFullscreen()) return;
    SDL_DisplayMode desktop;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDesktopDisplayMode(display, &desktop) == 0 && w == desktop.w && h == desktop.h)
        return;
    windowed_ = {float(w), float(h)};
}

bool SdlBackend::isFullscreen() const {
    return window_ &&
           (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool SdlBackend::setIcon(const std::string& pngPath) {
    if (!window_) return false;
    SDL_Surface* icon = IMG_Load(pngPath.c_str());
    if (!icon) {
        logWarning("window icon %s: %s", pngPath.c_str(), IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

void SdlBackend::waitForEvents(double seconds) {
    if (!window_ || !(seconds > 0)) return;
    const double ms = std::min(seconds * 1000.0, 1000.0 * 60);
    SDL_WaitEventTimeout(nullptr, std::max(1, int(ms)));
}

std::unique_ptr<SdlBackend> SdlBackend::createOffscreen(Size design, float scale) {
    if (!(scale >= 0.1f && scale <= 8)) {
        logWarning("offscreen scale %g: wants 0.1 to 8", double(scale));
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->design_ = design;
    // ARGB8888 is the layout SDL's fast alpha blitters are written for.
    b->target_ =
        SDL_CreateRGBSurfaceWithFormat(0, int(std::lround(design.width * scale)),
                                       int(std::lround(design.height * scale)), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!b->target_) return nullptr;
    b->renderer_ = SDL_CreateSoftwareRenderer(b->target_);
    if (!b->renderer_) {
        logWarning("cannot create the software renderer: %s", SDL_GetError());
        return nullptr;
    }
    // A surface larger than the design is drawn the way a window of that size is: through the
    // logical size, which scales every drawing to the surface's pixels.
    if (scale != 1) SDL_RenderSetLogicalSize(b->renderer_, int(design.width), int(design.height));
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    b->software_ = true;
    return b;
}

SdlBackend::~SdlBackend() {
    scaled_.clear();
    // Uploaded textures die with the renderer; tell their owners first.
    for (Texture* t : uploaded_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(t->backendHandle()));
        t->setBackendHandle(nullptr, nullptr);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::forgetTexture(Texture& texture) {
    scaled_.forget(texture);
    if (uploaded_.erase(&texture)) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.backendHandle()));
    texture.setBackendHandle(nullptr, nullptr);
}

void* SdlBackend::upload(Texture& texture) {
    if (texture.handleOwner() == this) return texture.backendHandle();
    // Uploaded as ARGB8888: the software renderer blends that layout on its fast paths.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(texture.surface(), SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = argb ? SDL_CreateTextureFromSurface(renderer_, argb) : nullptr;
    if (argb) SDL_FreeSurface(argb);
    if (!t) {
        logWarning("cannot upload texture %s: %s", texture.key().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Cards drawn at a third of their size keep their thin lines only when the samples are blended.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    texture.setBackendHandle(this, t);
    uploaded_.insert(&texture);
    return t;
}

void SdlBackend::beginFrame(Color4B clear) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Letter-box bars are black; the design area gets the clear colour. No blending: a plain
    // fill is many times faster in the software renderer.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (window_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    exactPixels_ = shortcuts() && clear.a == 255 && sx == 1 && sy == 1 && vp.x == 0 && vp.y == 0;
    clear_ = clear;
    clearPending_ = true;
    scaled_.nextFrame();
    if (!target_ || !exactPixels_) clearIfPending();
}

void SdlBackend::clearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    // The whole design area, whatever clip the first drawing set.
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_Rect clip{};
    if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_Rect all{0, 0, int(design_.width), int(design_.height)};
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (clipped) SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlBackend::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) {
    SDL_Texture* t = texture ? static_cast<SDL_Texture*>(upload(*texture)) : nullptr;
    if (texture && !t) return;
    // SDL_Vertex has the same fields in the same order; only y needs flipping.
    scratch_.resize(sizeof(SDL_Vertex) * size_t(vertexCount));
    auto* sv = reinterpret_cast<SDL_Vertex*>(scratch_.data());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        sv[i].position = {v.pos.x, design_.height - v.pos.y};
        sv[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        sv[i].tex_coord = {v.uv.x, v.uv.y};
    }
    if (!software_) {
        SDL_RenderGeometry(renderer_, t, sv, vertexCount, indices, indexCount);
        return;
    }
    drawSoftware(t, texture, sv, vertexCount, indices, indexCount);
}

// The software renderer rasterises triangles pixel by pixel, which for a full match screen costs
// several milliseconds a frame. Quads that are rectangles with one colour (nearly everything a
// 2D game draws: sprites, turned cards, labels, fills) go through its blitters instead, which
// copy, scale and turn whole rows; anything else (skewed quads, gradients, turned sheet frames)
// stays geometry. Order is kept: pending geometry is drawn before each blit.
void SdlBackend::drawSoftware(SDL_Texture* t, Texture* texture, const SDL_Vertex* sv, int vertexCount,
                              const int* indices, int indexCount) {
    std::vector<int>& pending = pendingIndices_;
    pending.clear();
    auto flush = [&] {
        if (!pending.empty()) clearIfPending();
        if (!pending.empty())
            SDL_RenderGeometry(renderer_, t, sv, vertexCount, pending.data(), int(pending.size()));
        pending.clear();
    };
    int q = 0;
    for (; q + 6 <= indexCount; q += 6) {
        const int* ix = indices + q;
        const int b = ix[0];
        bool isQuad = ix[1] == b + 1 && ix[2] == b + 2 && ix[3] == b + 2 && ix[4] == b + 1 &&
                      ix[5] == b + 3 && b + 3 < vertexCount;
        BlitPlan plan;
        if (isQuad && planBlit(texture, sv + b, plan)) {
            flush();
            blit(t, plan);
        } else {
            pending.insert(pending.end(), ix, ix + 6);
        }
    }
    pending.insert(pending.end(), indices + q, indices + indexCount);
    flush();
}

bool SdlBackend::planBlit(Texture* texture, const SDL_Vertex* v, BlitPlan& plan) const {
    // v: bottom-left, bottom-right, top-left, top-right of the quad, in screen pixels (y down).
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    if (!same(v[0].color, v[1].color) || !same(v[0].color, v[2].color) || !same(v[0].color, v[3].color))
        return false;
    const float e1x = v[1].position.x - v[0].position.x, e1y = v[1].position.y - v[0].position.y;
    const float e2x = v[2].position.x - v[0].position.x, e2y = v[2].position.y - v[0].position.y;
    const float w = std::sqrt(e1x * e1x + e1y * e1y), h = std::sqrt(e2x * e2x + e2y * e2y);
    if (w < 0.5f || h < 0.5f) return false;
    // Only rectangles: the two edges must be perpendicular.
    if (std::fabs(e1x * e2x + e1y * e2y) > 1e-3f * w * h) return false;
    plan.color = v[0].color;
    plan.angle = std::atan2(e1y, e1x) * 180.0 / 3.14159265358979323846;
    const bool mirrored = e1x * e2y - e1y * e2x > 0;  // the top edge lies below the bottom one
    const float cx = (v[0].position.x + v[3].position.x) / 2, cy = (v[0].position.y + v[3].position.y) / 2;
    plan.dst = {cx - w / 2, cy - h / 2, w, h};
    plan.flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    plan.textured = texture != nullptr;
    plan.texture = texture;
    plan.opaque = exactPixels_ && texture && texture->isOpaque();
    if (exactPixels_ && texture) {
        const Texture::PixelRect& ink = texture->ink();
        const Texture::PixelRect& rows = texture->opaqueRows();
        plan.hasInk = true;
        plan.ink = {ink.x, ink.y, ink.w, ink.h};
        plan.opaqueRows = {rows.x, rows.y, rows.w, rows.h};
    }
    if (!texture) return std::fabs(plan.angle) < 1e-3;
    // Texture coordinates must run along the edges (a sheet frame stored turned does not).
    const SDL_FPoint bl = v[0].tex_coord, br = v[1].tex_coord, tl = v[2].tex_coord;
    if (bl.x != tl.x || bl.y != br.y) return false;
    const float u0 = tl.x, u1 = br.x, v0 = tl.y, v1 = br.y;
    const float tw = float(texture->pixelWidth()), th = float(texture->pixelHeight());
    int flip = plan.flip;
    if (u0 > u1) flip ^= SDL_FLIP_HORIZONTAL;
    if (v0 > v1) flip ^= SDL_FLIP_VERTICAL;
    // Half a turn is both flips: said that way it takes the same path (and the same pixels) as a
    // sprite flipped both ways, and as a mirrored one.
    if (std::fabs(std::fabs(plan.angle) - 180) < 1e-3) {
        plan.angle = 0;
        flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }
    plan.flip = SDL_RendererFlip(flip);
    const float sx = std::min(u0, u1) * tw, sy = std::min(v0, v1) * th;
    plan.src = {int(std::lround(sx)), int(std::lround(sy)), int(std::lround(std::fabs(u1 - u0) * tw)),
                int(std::lround(std::fabs(v1 - v0) * th))};
    return plan.src.w > 0 && plan.src.h > 0;
}

void SdlBackend::blit(SDL_Texture* t, const BlitPlan& p) {
    if (clearPending_) {
        const bool covers =
            p.textured && p.opaque && p.color.r == 255 && p.color.g == 255 && p.color.b == 255 &&
            p.color.a == 255 && std::fabs(p.angle) < 1e-3 && p.flip == SDL_FLIP_NONE &&
            p.src.w == int(p.dst.w) && p.src.h == int(p.dst.h) && int(p.dst.x) <= 0 && int(p.dst.y) <= 0 &&
            int(p.dst.x) + p.src.w >= int(design_.width) && int(p.dst.y) + p.src.h >= int(design_.height) &&
            !SDL_RenderIsClipEnabled(renderer_);
        if (covers)
            clearPending_ = false;
        else
            clearIfPending();
    }
    if (!p.textured) {
        if (blendFillIntoTarget(p)) return;
        // Opaque fills skip blending entirely.
        SDL_SetRenderDrawBlendMode(renderer_, p.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, p.color.r, p.color.g, p.color.b, p.color.a);
        SDL_RenderFillRectF(renderer_, &p.dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    // The own scaler samples the nearest pixel; linearly filtered textures are stretched by SDL,
    // once for each size they are shown at.
    SDL_ScaleMode sampling = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(t, &sampling);
    if (sampling != SDL_ScaleModeNearest && blitTurned(p)) return;
    if (sampling == SDL_ScaleModeNearest && blendScaledIntoTarget(p)) return;
    if (sampling != SDL_ScaleModeNearest && blitPrescaled(p)) return;
    SDL_SetTextureColorMod(t, p.color.r, p.color.g, p.color.b);
    SDL_SetTextureAlphaMod(t, p.color.a);
    if (std::fabs(p.angle) < 1e-3 && p.flip == SDL_FLIP_NONE) {
        // An opaque image copied unfaded, untinted and unscaled covers what is below: a plain
        // copy of rows gives the same pixels as blending them, many times faster (the board).
        const bool unscaled = p.src.w == int(p.dst.w) && p.src.h == int(p.dst.h);
        const bool plain = p.opaque && unscaled && p.color.r == 255 && p.color.g == 255 && p.color.b == 255 &&
                           p.color.a == 255;
        SDL_SetTextureBlendMode(t, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_Rect src = p.src;
        SDL_FRect dst = p.dst;
        // Fully transparent margins (a label's box, room around a sheet frame) change no pixel but
        // cost a blend each: an unscaled copy takes only the part with ink, placed on the whole
        // pixels SDL would have put it on (it truncates the corner), so the picture is the same.
        if (unscaled && p.hasInk) {
            SDL_Rect inked;
            if (!SDL_IntersectRect(&src, &p.ink, &inked)) return;  // nothing of it shows
            if (inked.w < src.w || inked.h < src.h) {
                dst = {float(int(dst.x) + inked.x - src.x), float(int(dst.y) + inked.y - src.y),
                       float(inked.w), float(inked.h)};
                src = inked;
            }
            // Unfaded and untinted, the rows without a transparent pixel are copied, and only
            // the rows above and below them blended.
            SDL_Rect band;
            if (!plain && p.color.r == 255 && p.color.g == 255 && p.color.b == 255 && p.color.a == 255 &&
                SDL_IntersectRect(&src, &p.opaqueRows, &band) && band.w == src.w) {
                const int x = int(dst.x), y = int(dst.y);
                auto copy = [&](SDL_Rect part, SDL_BlendMode mode) {
                    if (part.h <= 0) return;
                    const SDL_FRect to{float(x), float(y + part.y - src.y), float(part.w), float(part.h)};
                    SDL_SetTextureBlendMode(t, mode);
                    SDL_RenderCopyF(renderer_, t, &part, &to);
                };
                copy({src.x, src.y, src.w, band.y - src.y}, SDL_BLENDMODE_BLEND);
                copy(band, SDL_BLENDMODE_NONE);
                copy({src.x, band.y + band.h, src.w, src.y + src.h - band.y - band.h}, SDL_BLENDMODE_BLEND);
                return;
            }
        }
        SDL_RenderCopyF(renderer_, t, &src, &dst);
        return;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, t, &p.src, &p.dst, p.angle, nullptr, p.flip);
}

// SDL scales and blends in one generic loop, pixel by pixel, several times slower than its
// unscaled blitters: most of a frame's time went into the cards shrunk onto the table. This is the
// same loop (the same nearest samples, the same integer arithmetic, so the same pixels) that skips
// the transparent pixels and copies the opaque ones, for an image drawn fully inside the offscreen
// surface and the clip.
bool SdlBackend::blendScaledIntoTarget(const BlitPlan& p) {
    if (!target_ || !exactPixels_ || !p.texture || std::fabs(p.angle) >= 1e-3 || p.flip != SDL_FLIP_NONE)
        return false;
    const SDL_Rect to{int(p.dst.x), int(p.dst.y), int(p.dst.w), int(p.dst.h)};
    if (to.w <= 0 || to.h <= 0 || (p.src.w == to.w && p.src.h == to.h)) return false;
    SDL_Rect clip{0, 0, target_->w, target_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    if (to.x < clip.x || to.y < clip.y || to.x + to.w > clip.x + clip.w || to.y + to.h > clip.y + clip.h)
        return false;
    if (to.x + to.w > target_->w || to.y + to.h > target_->h) return false;
    const SDL_Surface* from = p.texture->surface();
    if (p.src.x < 0 || p.src.y < 0 || p.src.x + p.src.w > from->w || p.src.y + p.src.h > from->h)
        return false;
    SDL_RenderFlush(renderer_);
    const SDL_Color mod = p.color;
    const int incy = (p.src.h << 16) / to.h, incx = (p.src.w << 16) / to.w;
    const auto* srcBase = static_cast<const uint8_t*>(from->pixels) + p.src.y * from->pitch + p.src.x * 4;
    auto* dstBase = static_cast<uint8_t*>(target_->pixels) + to.y * target_->pitch + to.x * 4;
    uint32_t posy = uint32_t(incy) / 2;
    for (int row = 0; row < to.h; ++row, posy += uint32_t(incy)) {
        const uint8_t* srcRow = srcBase + int(posy >> 16) * from->pitch;
        auto* dst = reinterpret_cast<uint32_t*>(dstBase + row * target_->pitch);
        uint32_t posx = uint32_t(incx) / 2;
        for (int n = 0; n < to.w; ++n, posx += uint32_t(incx)) {
            const uint8_t* s = srcRow + int(posx >> 16) * 4;  // R, G, B, A
            // Tint and fade first, as SDL does (x * 255 / 255 is x: untinted costs nothing).
            const uint32_t a = s[3] * mod.a / 255;
            if (a == 0) continue;
            const uint32_t sr = s[0] * mod.r / 255, sg = s[1] * mod.g / 255, sb = s[2] * mod.b / 255;
            if (a == 255) {
                dst[n] = 0xff000000u | sr << 16 | sg << 8 | sb;
                continue;
            }
            const uint32_t d = dst[n];
            const uint32_t r = sr * a / 255 + (255 - a) * ((d >> 16) & 0xff) / 255;
            const uint32_t g = sg * a / 255 + (255 - a) * ((d >> 8) & 0xff) / 255;
            const uint32_t b = sb * a / 255 + (255 - a) * (d & 0xff) / 255;
            const uint32_t da = a + (255 - a) * (d >> 24) / 255;
            dst[n] = da << 24 | r << 16 | g << 8 | b;
        }
    }
    return true;
}

// SDL draws a linearly filtered image at another size by stretching it into a new surface of the
// shown size and blending that surface on (when the image crosses an edge of the screen too, and
// then clips the blend). A mirrored or turned image is stretched or cut out, mirrored or turned
// into another surface and that one blended, clipped. Blending the same surface kept from an
// earlier frame gives the same pixels without the passes and the allocations. Inside the screen
// but across the clip SDL stretches only the visible part of an unturned image, which samples
// differently: that case stays SDL's, and so do quarter turns (SDL copies those).
bool SdlBackend::blitPrescaled(const BlitPlan& p) {
    // Turned images are blitTurned's (or SDL's, by quarter turns).
    if (!target_ || !exactPixels_ || !p.texture || std::fabs(p.angle) >= 1e-3) return false;
    // SDL's copy-with-a-turn path takes every mirrored image; a mirror is then a turn by nothing.
    const bool turnedPath = p.flip != SDL_FLIP_NONE;
    // Where SDL puts it: the corner and size truncated (an unturned copy at least a pixel).
    SDL_Rect to{int(p.dst.x), int(p.dst.y), int(p.dst.w), int(p.dst.h)};
    if (turnedPath) {
        if (to.w <= 0 || to.h <= 0) return false;
    } else {
        to.w = std::max(to.w, 1);
        to.h = std::max(to.h, 1);
        if (p.src.w == to.w && p.src.h == to.h) return false;
    }
    const SDL_Surface* from = p.texture->surface();
    if (p.src.x < 0 || p.src.y < 0 || p.src.x + p.src.w > from->w || p.src.y + p.src.h > from->h)
        return false;
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_Rect clip{0, 0, target_->w, target_->h};
    if (clipped) {
        SDL_Rect c;
        SDL_RenderGetClipRect(renderer_, &c);
        if (!SDL_IntersectRect(&clip, &c, &clip)) clip = {};
    }
    auto within = [&](const SDL_Rect& outer) {
        return to.x >= outer.x && to.y >= outer.y && to.x + to.w <= outer.x + outer.w &&
               to.y + to.h <= outer.y + outer.h;
    };
    const bool onScreen = within({0, 0, target_->w, target_->h});
    if (!turnedPath && onScreen && !within(clip)) return false;
    // An unturned image at a size not drawn last frame (an effect growing, a popup zooming in) is
    // stretched for this frame only, and only where it shows: SDL clips that part out of its whole
    // stretch. Kept, it would cost a surface and an ink scan for a picture seen once; drawn at the
    // same size again, it is kept from then on.
    SDL_Rect shown;
    if (!turnedPath && stretchMatchesSdl() && blendMatchesSdl() && SDL_IntersectRect(&to, &clip, &shown) &&
        !scaled_.find(*p.texture, p.src, to.w, to.h) && scaled_.firstSight(*p.texture, p.src, to.w, to.h)) {
        partial_.resize(size_t(shown.w) * size_t(shown.h));
        const SDL_Surface* pixels = p.texture->surface();
        const SDL_Rect window{shown.x - to.x, shown.y - to.y, shown.w, shown.h};
        if (!stretchLinear(static_cast<const uint8_t*>(pixels->pixels), pixels->pitch, p.src, to.w, to.h,
                           window, reinterpret_cast<uint8_t*>(partial_.data()), shown.w * 4, true))
            return false;
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(partial_.data(), shown.w, shown.h, 32,
                                                               shown.w * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!part) return false;
        SDL_RenderFlush(renderer_);
        blendArgbInto(part, {0, 0, shown.w, shown.h}, target_, shown.x, shown.y, clip, p.color);
        SDL_FreeSurface(part);
        return true;
    }
    const ScaledImage* image = scaled_.get(*p.texture, p.src, to.w, to.h, p.flip);
    if (!image) return false;
    to.x += image->offset.x;
    to.y += image->offset.y;
    SDL_RenderFlush(renderer_);
    SDL_SetClipRect(target_, &clip);
    SDL_Surface* s = image->surface;
    const SDL_Rect& ink = image->ink;
    // Our own loops blend as SDL's blitters do (when this SDL's do it the way they were checked
    // to), only over the pixels that show.
    if (blendMatchesSdl()) {
        blendArgbInto(s, ink, target_, to.x + ink.x, to.y + ink.y, clip, p.color);
        return true;
    }
    SDL_SetSurfaceColorMod(s, p.color.r, p.color.g, p.color.b);
    SDL_SetSurfaceAlphaMod(s, p.color.a);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    // Fully transparent pixels change nothing whatever the tint and fade.
    SDL_Rect part = ink;
    SDL_Rect at{to.x + ink.x, to.y + ink.y, ink.w, ink.h};
    if (ink.w > 0 && ink.h > 0) SDL_BlitSurface(s, &part, target_, &at);
    return true;
}

// SDL's software turn samples from a copy of the shown size but cuts the edges on whole pixels,
// and turns a card back shrunk into a hand's fan into stairs and smudges. A linearly filtered image
// turned by anything but a quarter turn is drawn here instead, at any output scale: stretched to
// its size in the surface's pixels (from the copy of the image chosen for that size), mirrored,
// turned smoothly with soft edges, and blended, clipped. With the shortcuts on the turned image is
// kept for the frames it is drawn again (a resting fan, a lifted card); with them off it is made
// for the one drawing, which gives the same pixels.
bool SdlBackend::blitTurned(const BlitPlan& p) {
    if (!target_ || !p.texture || std::fabs(p.angle) < 1e-3) return false;
    if (std::fabs(std::remainder(p.angle, 90.0)) < 1e-3) return false;  // SDL copies quarter turns exactly
    const SDL_Surface* from = p.texture->surface();
    if (p.src.x < 0 || p.src.y < 0 || p.src.x + p.src.w > from->w || p.src.y + p.src.h > from->h)
        return false;
    // The design rectangle in the surface's pixels (a logical size scales and letter-boxes it).
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    const float x = (float(vp.x) + p.dst.x) * sx, y = (float(vp.y) + p.dst.y) * sy;
    const int w = int(std::lround(p.dst.w * sx)), h = int(std::lround(p.dst.h * sy));
    if (w <= 0 || h <= 0) return false;
    SDL_Rect clip{0, 0, target_->w, target_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(renderer_, &c);
        const int cx0 = int(std::floor(float(vp.x + c.x) * sx)),
                  cy0 = int(std::floor(float(vp.y + c.y) * sy));
        const int cx1 = int(std::ceil(float(vp.x + c.x + c.w) * sx)),
                  cy1 = int(std::ceil(float(vp.y + c.y + c.h) * sy));
        const SDL_Rect scaled{cx0, cy0, cx1 - cx0, cy1 - cy0};
        if (!SDL_IntersectRect(&clip, &scaled, &clip)) return true;  // nothing of it shows
    }
    // Placed on whole pixels as the unturned images are (SDL truncates the corner): a turned card
    // moving across the table then finds its turned image kept instead of turning it every frame.
    const int cornerX = int(std::floor(x)), cornerY = int(std::floor(y));
    const SDL_FPoint center{p.dst.w * sx / 2, p.dst.h * sy / 2};
    ScaledImageCache once;
    ScaledImageCache& cache = shortcuts() ? scaled_ : once;
    const ScaledImage* image = cache.get(*p.texture, p.src, w, h, p.flip, p.angle, center);
    if (!image) return false;
    const int atX = cornerX + image->offset.x, atY = cornerY + image->offset.y;
    SDL_RenderFlush(renderer_);
    SDL_Surface* s = image->surface;
    if (shortcuts() && blendMatchesSdl()) {
        blendArgbInto(s, image->ink, target_, atX + image->ink.x, atY + image->ink.y, clip, p.color);
        return true;
    }
    SDL_SetClipRect(target_, &clip);
    SDL_SetSurfaceColorMod(s, p.color.r, p.color.g, p.color.b);
    SDL_SetSurfaceAlphaMod(s, p.color.a);
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_Rect at{atX, atY, s->w, s->h};
    SDL_BlitSurface(s, nullptr, target_, &at);
    return true;
}

// A dimming layer over the whole screen is SDL's blended fill, a generic loop with a division per
// channel and pixel. Its arithmetic (the colour premultiplied once, then d * (255 - a) / 255 plus
// it, alpha alike) takes a table per channel instead: the same pixels for a quarter of the time.
bool SdlBackend::blendFillIntoTarget(const BlitPlan& p) {
    if (!target_ || !exactPixels_ || p.color.a == 0 || p.color.a == 255) return false;
    SDL_Rect to{int(p.dst.x), int(p.dst.y), std::max(int(p.dst.w), 1), std::max(int(p.dst.h), 1)};
    SDL_Rect clip{0, 0, target_->w, target_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect c;
        SDL_RenderGetClipRect(renderer_, &c);
        if (!SDL_IntersectRect(&clip, &c, &clip)) return true;
    }
    if (!SDL_IntersectRect(&to, &clip, &to)) return true;
    SDL_RenderFlush(renderer_);
    const unsigned a = p.color.a, inva = 255 - a;
    const unsigned add[4] = {p.color.b * a / 255, p.color.g * a / 255u, p.color.r * a / 255, a};
    uint8_t table[4][256];
    for (int c = 0; c < 4; ++c)
        for (unsigned v = 0; v < 256; ++v) table[c][v] = uint8_t(inva * v / 255 + add[c]);
    for (int y = to.y; y < to.y + to.h; ++y) {
        auto* row = static_cast<uint8_t*>(target_->pixels) + y * target_->pitch + to.x * 4;
        // ARGB8888 in memory (little endian): B, G, R, A.
        for (int x = 0; x < to.w; ++x, row += 4) {
            row[0] = table[0][row[0]];
            row[1] = table[1][row[1]];
            row[2] = table[2][row[2]];
            row[3] = table[3][row[3]];
        }
    }
    return true;
}

void SdlBackend::setClip(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect c{int(r->minX()), int(design_.height - r->maxY()), int(r->size.width + 0.5f),
               int(r->size.height + 0.5f)};
    SDL_RenderSetClipRect(renderer_, &c);
}

void SdlBackend::endFrame() {
    clearIfPending();
    if (window_) SDL_RenderPresent(renderer_);
}

Image SdlBackend::capture() {
    clearIfPending();
    Image img;
    if (target_) {
        img.width = target_->w;
        img.height = target_->h;
        img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
        SDL_ConvertPixels(img.width, img.height, target_->format->format, target_->pixels, target_->pitch,
                          SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
        return img;
    }
    // A window reads the letter-boxed design area at the window's resolution (the bars are not
    // part of the picture). SDL reads the viewport when no rectangle is given.
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(renderer_, &vp);
    SDL_RenderGetScale(renderer_, &sx, &sy);
    int w = int(float(vp.w) * sx + 0.5f), h = int(float(vp.h) * sy + 0.5f);
    if (w <= 0 || h <= 0) return img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0)
        img = {};
    return img;
}

void SdlBackend::setTextInput(bool on, const Rect& r) {
    if (!window_) return;
    if (on) {
        SDL_Rect rect{int(r.minX()), int(design_.height - r.maxY()), int(r.size.width), int(r.size.height)};
        SDL_SetTextInputRect(&rect);
        if (!textInput_) SDL_StartTextInput();
    } else if (textInput_) {
        SDL_StopTextInput();
    }
    textInput_ = on;
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    if (!window_) return;
    SDL_Event e;
    auto design = [&](float x, float y) { return Vec2{x, design_.height - y}; };
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.kind = InputEvent::Kind::Quit;
                out.push_back(ev);
                break;
            // A touch screen arrives as SDL's synthesised mouse (one finger), which is what the
            // game wants: one touch at a time, in logical coordinates.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_X1) {
                    ev.kind = InputEvent::Kind::BackKey;
                    out.push_back(ev);
                } else if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = true;
                    ev.kind = InputEvent::Kind::TouchBegan;
                    ev.location = design(float(e.button.x), float(e.button.y));
                    out.push_back(ev);
                }
                break;
            case SDL_MOUSEMOTION:
                if (!mouseDown_) break;
                ev.kind = InputEvent::Kind::TouchMoved;
                ev.location = design(float(e.motion.x), float(e.motion.y));
                out.push_back(ev);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                ev.kind = InputEvent::Kind::TouchEnded;
                ev.location = design(float(e.button.x), float(e.button.y));
                out.push_back(ev);
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11 ||
                    ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                     (e.key.keysym.mod & KMOD_ALT))) {
                    setFullscreen(!isFullscreen());
                    ev.kind = InputEvent::Kind::WindowChanged;
                } else if (textInput_ && e.key.keysym.sym == SDLK_BACKSPACE) {
                    ev.kind = InputEvent::Kind::TextBackspace;
                } else if (textInput_ &&
                           (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
                    ev.kind = InputEvent::Kind::TextReturn;
                } else if (textInput_ &&
                           ((e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) ||
                            (e.key.keysym.sym == SDLK_INSERT && (e.key.keysym.mod & KMOD_SHIFT)))) {
                    // Pasting: the clipboard arrives as typed text, so the field's limits apply.
                    char* clip = SDL_GetClipboardText();
                    ev.kind = InputEvent::Kind::TextInput;
                    ev.text = clip ? clip : "";
                    SDL_free(clip);
                    if (ev.text.empty()) break;
                } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                           e.key.keysym.sym == SDLK_AC_BACK) {
                    ev.kind = InputEvent::Kind::BackKey;
                } else if (std::string name = keyName(e.key.keysym.sym);
                           !textInput_ && !name.empty() &&
                           !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
                    ev.kind = InputEvent::Kind::Key;
                    ev.text = std::move(name);
                } else {
                    break;
                }
                out.push_back(ev);
                break;
            case SDL_TEXTINPUT:
                ev.kind = InputEvent::Kind::TextInput;
                ev.text = e.text.text;
                out.push_back(ev);
                break;
            case SDL_TEXTEDITING:
                ev.kind = InputEvent::Kind::TextEditing;
                ev.text = e.edit.text;
                out.push_back(ev);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    ev.kind = InputEvent::Kind::EnterBackground;
                    out.push_back(ev);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    ev.kind = InputEvent::Kind::EnterForeground;
                    out.push_back(ev);
                    ev.kind = InputEvent::Kind::WindowChanged;
                    out.push_back(ev);
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                           e.window.event == SDL_WINDOWEVENT_SHOWN) {
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                        noteWindowSize(e.window.data1, e.window.data2);
                    ev.kind = InputEvent::Kind::WindowChanged;
                    out.push_back(ev);
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
