/*
 * Draws batches, clips and captures through SDL's 2D renderer and turns SDL events into the
 * engine's input events. The two factories set up either a window or an offscreen surface, and
 * later methods tell them apart by window_ or target_. Design space has y pointing up and SDL has
 * it pointing down, so vertices, rectangles and mouse positions are flipped on their way through.
 * Textures are uploaded on first draw and remembered in uploaded_, which the destructor and
 * forgetTexture() use to release them.
 */
#include "engine/SdlBackend.h"

#include "engine/Log.h"
#include "engine/Texture.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::unique_ptr<SdlBackend> SdlBackend::createWindow(const std::string& title, Size design, int windowWidth,
                                                     int windowHeight) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logWarning("no video: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->design_ = design;
    // Set before the next step can fail: returning null destroys `b`, and its destructor then
    // gives back the video subsystem along with whatever was created so far.
    b->ownsVideo_ = true;
    b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                  windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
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
    // Covers fills and untextured triangles; textures get their own blend mode in upload().
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    // SDL may switch text input on together with video, while textInput_ starts as false; this
    // brings the two into line.
    SDL_StopTextInput();
    return b;
}

std::unique_ptr<SdlBackend> SdlBackend::createOffscreen(Size design) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    b->design_ = design;
    // RGBA32 means the bytes lie in memory as R, G, B, A, which lets capture() copy rows
    // unchanged. ownsVideo_ stays false here, so the destructor leaves SDL's video subsystem
    // alone.
    b->target_ = SDL_CreateRGBSurfaceWithFormat(0, int(design.width), int(design.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!b->target_) return nullptr;
    b->renderer_ = SDL_CreateSoftwareRenderer(b->target_);
    if (!b->renderer_) {
        logWarning("cannot create the software renderer: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    return b;
}

SdlBackend::~SdlBackend() {
    // Uploaded textures die with the renderer; tell their owners first.
    for (Texture* t : uploaded_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(t->backendHandle()));
        // Clears the owner as well, so the texture no longer points at a backend that is going
        // away.
        t->setBackendHandle(nullptr, nullptr);
    }
    // The renderer goes first because it draws into the surface or window released after it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::forgetTexture(Texture& texture) {
    // erase() returns 0 for a texture this backend has not uploaded, and then nothing is
    // destroyed.
    if (uploaded_.erase(&texture)) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.backendHandle()));
    texture.setBackendHandle(nullptr, nullptr);
}

void* SdlBackend::upload(Texture& texture) {
    // The handle counts only if this backend made it; an SDL texture belongs to the renderer that
    // created it.
    if (texture.handleOwner() == this) return texture.backendHandle();
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, texture.surface());
    if (!t) {
        logWarning("cannot upload texture %s: %s", texture.key().c_str(), SDL_GetError());
        // Nothing is recorded on failure, so the next draw tries the upload again.
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    texture.setBackendHandle(this, t);
    uploaded_.insert(&texture);
    return t;
}

void SdlBackend::beginFrame(Color4B clear) {
    // A clip left from the previous frame would cut the fill below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Letter-box bars are black; the design area gets the clear colour.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // SDL_RenderClear covers the whole output, bars included, which is why the design area is
    // filled separately as a rectangle.
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_Rect all{0, 0, int(design_.width), int(design_.height)};
    SDL_RenderFillRect(renderer_, &all);
}

void SdlBackend::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) {
    SDL_Texture* t = texture ? static_cast<SDL_Texture*>(upload(*texture)) : nullptr;
    // Without its texture the batch is skipped, as a null texture would draw it in plain vertex
    // colours.
    if (texture && !t) return;
    // SDL_Vertex has the same fields in the same order; only y needs flipping.
    scratch_.resize(sizeof(SDL_Vertex) * size_t(vertexCount));
    // The byte buffer is a member so that its storage is reused from batch to batch.
    auto* sv = reinterpret_cast<SDL_Vertex*>(scratch_.data());
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        // With a design height of 640, y = 100 becomes 540.
        sv[i].position = {v.pos.x, design_.height - v.pos.y};
        sv[i].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        sv[i].tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_RenderGeometry(renderer_, t, sv, vertexCount, indices, indexCount);
}

void SdlBackend::setClip(const Rect* r) {
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL wants the top-left corner, which is the flipped maxY: in a height of 640, a rectangle
    // from y = 100 to 300 starts at 340 and is 200 high. Adding 0.5 rounds the size, so a width of
    // 99.6 gives 100.
    SDL_Rect c{int(r->minX()), int(design_.height - r->maxY()), int(r->size.width + 0.5f), int(r->size.height + 0.5f)};
    SDL_RenderSetClipRect(renderer_, &c);
}

void SdlBackend::endFrame() {
    // The offscreen surface is read directly and has nothing to present.
    if (window_) SDL_RenderPresent(renderer_);
}

Image SdlBackend::capture() {
    Image img;
    if (target_) {
        img.width = target_->w;
        img.height = target_->h;
        img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
        // Copied row by row because the surface's pitch may be larger than width * 4.
        for (int y = 0; y < img.height; ++y)
            std::memcpy(img.rgba.data() + size_t(y) * size_t(img.width) * 4,
                        static_cast<uint8_t*>(target_->pixels) + y * target_->pitch, size_t(img.width) * 4);
        return img;
    }
    int w = 0, h = 0;
    // A window is captured at its real output size in pixels, which can differ from the design
    // size. A failure here or in the read gives an empty image.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) img = {};
    return img;
}

void SdlBackend::setTextInput(bool on, const Rect& r) {
    if (!window_) return;
    if (on) {
        SDL_Rect rect{int(r.minX()), int(design_.height - r.maxY()), int(r.size.width), int(r.size.height)};
        SDL_SetTextInputRect(&rect);
        // A repeated call with `on` only moves the rectangle; SDL is started or stopped just when
        // the state changes.
        if (!textInput_) SDL_StartTextInput();
    } else if (textInput_) {
        SDL_StopTextInput();
    }
    // pollEvents() reads this flag to decide what Backspace and Return mean.
    textInput_ = on;
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    if (!window_) return;
    SDL_Event e;
    // The renderer's logical size has already mapped the mouse into design units, so only y is
    // left to flip.
    auto design = [&](float x, float y) { return Vec2{x, design_.height - y}; };
    while (SDL_PollEvent(&e)) {
        InputEvent ev;
        switch (e.type) {
        case SDL_QUIT: ev.kind = InputEvent::Kind::Quit; out.push_back(ev); break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL marks mouse events it derives from touches with this id; they are dropped here
            // and in the two cases below.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_X1) {
                ev.kind = InputEvent::Kind::BackKey;
                out.push_back(ev);
            } else if (e.button.button == SDL_BUTTON_LEFT) {
                // Moves and releases are passed on only while this is set, so each TouchEnded
                // follows a TouchBegan, and a release without a press is ignored.
                mouseDown_ = true;
                ev.kind = InputEvent::Kind::TouchBegan;
                ev.location = design(float(e.button.x), float(e.button.y));
                out.push_back(ev);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            ev.kind = InputEvent::Kind::TouchMoved;
            ev.location = design(float(e.motion.x), float(e.motion.y));
            out.push_back(ev);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            ev.kind = InputEvent::Kind::TouchEnded;
            ev.location = design(float(e.button.x), float(e.button.y));
            out.push_back(ev);
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped before any key is looked at, so a held key gives one event,
            // Backspace in a text field included.
            if (e.key.repeat) break;
            // Must come before the back-key test below: Backspace edits while text input is on and
            // means "back" otherwise. Escape means "back" in both states.
            if (textInput_ && e.key.keysym.sym == SDLK_BACKSPACE) {
                ev.kind = InputEvent::Kind::TextBackspace;
            } else if (textInput_ && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) {
                ev.kind = InputEvent::Kind::TextReturn;
            } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                       e.key.keysym.sym == SDLK_AC_BACK) {
                ev.kind = InputEvent::Kind::BackKey;
            } else {
                // Other keys give no event here; typed characters arrive through SDL_TEXTINPUT.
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
            // Text an input method is still composing, sent apart from the committed text above.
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
            }
            break;
        default: break;
        }
    }
}

} // namespace engine
