#pragma once
// Drawing backends behind one interface (a program picks one through engine/Backends.h).
//
//   NullBackend   draws nothing (tests, headless simulation). The director skips drawing.
//   SdlBackend    SDL_Renderer in a window (hardware when available, software otherwise), or the
//                 software renderer into an offscreen 480 x 800 surface (screenshots without a
//                 display).
//
// Vertices arrive in design space (y up); the backend flips them for SDL and letter-boxes the
// design area into the window.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Input.h"

struct SDL_Window;

namespace engine {

class Texture;

struct Vertex {
    Vec2 pos;
    Color4B color;
    Vec2 uv;  // 0..1 across the texture, v downwards as in the image
};

// RGBA pixels, row after row from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class Backend {
  public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;
    // False for the null backend: nothing is drawn and no texture is uploaded.
    virtual bool draws() const { return true; }
    virtual SDL_Window* window() const { return nullptr; }
    // Pixels of the drawn picture per design unit: 1 for the null backend and a design-sized
    // offscreen surface, 3 for a 1440 x 2400 one, the window's letter-boxed scale for a window
    // (it changes when the window is resized). Text is drawn and images are chosen for it.
    virtual float outputScale() const { return 1; }

    virtual void beginFrame(Color4B clear) = 0;
    // Triangles with one texture (or none: flat colour). Indices refer to `vertices`.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    // Restricts drawing to a design-space rectangle; null lifts the restriction.
    virtual void setClip(const Rect* designRect) = 0;
    virtual void endFrame() = 0;

    // The last drawn frame; empty when the backend keeps no pixels.
    virtual Image capture() { return {}; }
    // Writes the last drawn frame as PNG; false when there is none or the file cannot be written.
    virtual bool saveScreenshot(const std::string& path);

    // Window events since the last call (a no-op without a window).
    virtual void pollEvents(std::vector<InputEvent>& /*out*/) {}
    // Sleeps until the window has an event or `seconds` have passed (returns at once without a
    // window): the idle loop's wait, which costs no processor time.
    virtual void waitForEvents(double /*seconds*/) {}
    // A window's own: the whole screen on and off (F11 and Alt+Enter do it from the keyboard), the
    // window's size the last time it was a window (the size to remember; empty without a window),
    // and the picture beside its title (false when the file cannot be read, or without a window).
    virtual void setFullscreen(bool /*on*/) {}
    virtual bool isFullscreen() const { return false; }
    virtual Size windowedSize() const { return {}; }
    virtual bool setIcon(const std::string& /*pngPath*/) { return false; }
    // Text input on/off (the input method's candidate window) and where the edited text sits.
    virtual void setTextInput(bool /*on*/, const Rect& /*designRect*/) {}
    // Called by a texture that goes away while it still holds this backend's upload.
    virtual void forgetTexture(Texture& texture);

    // Shortcuts that give the same pixels for less work (skipping transparent margins, copying
    // opaque images without blending). On unless a test turns them off to compare the pictures.
    void setShortcuts(bool on) { shortcuts_ = on; }
    bool shortcuts() const { return shortcuts_; }

  private:
    bool shortcuts_ = true;
};

}  // namespace engine
