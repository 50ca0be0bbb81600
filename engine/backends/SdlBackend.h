#pragma once
// SDL_Renderer backends: a window, or an offscreen surface drawn by the software renderer.

#include <SDL_rect.h>
#include <SDL_render.h>

#include <optional>
#include <unordered_set>

#include "engine/Backend.h"
#include "engine/WindowPlacement.h"
#include "engine/backends/ScaledImageCache.h"

namespace engine {

class SdlBackend : public Backend {
  public:
    // A resizable window showing the whole design area, letter-boxed. Tries a hardware renderer
    // first and falls back to software. Null when no window can be opened (no display).
    static std::unique_ptr<SdlBackend> createWindow(const std::string& title, Size design, int windowWidth,
                                                    int windowHeight);
    // The same, placed on the display's usable area (see placeWindow): `wanted` when it fits, else
    // as large as fits with the design's aspect.
    static std::unique_ptr<SdlBackend> createPlacedWindow(const std::string& title, Size design,
                                                          std::optional<Size> wanted);
    // Why no window can be shown, or empty when one can. Without a reachable display SDL falls back
    // to drivers that show nothing (offscreen, dummy); those count only when SDL_VIDEODRIVER asks
    // for them by name.
    static std::string noDisplayReason();
    // The software renderer into a surface of `scale` pixels per design unit (1: the design's
    // size; 3: 1440 x 2400 for a 480 x 800 design), drawn as a window of that size would be.
    // Needs no display. Null on failure or a scale outside 0.1 to 8.
    static std::unique_ptr<SdlBackend> createOffscreen(Size design, float scale = 1);
    ~SdlBackend() override;

    const char* name() const override { return window_ ? "window" : "offscreen"; }
    SDL_Window* window() const override { return window_; }
    float outputScale() const override;
    void beginFrame(Color4B clear) override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void setClip(const Rect* designRect) override;
    void endFrame() override;
    Image capture() override;
    void pollEvents(std::vector<InputEvent>& out) override;
    void waitForEvents(double seconds) override;

    // F11 and Alt+Enter switch between the window and the whole screen (the desktop's resolution,
    // letter-boxed as in the window).
    void setFullscreen(bool on) override;
    bool isFullscreen() const override;
    // The window's size the last time it was a window (not fullscreen): the size to remember.
    Size windowedSize() const override;
    // The picture beside the title and in the task switcher; false when the file cannot be read.
    bool setIcon(const std::string& pngPath) override;
    void setTextInput(bool on, const Rect& designRect) override;
    void forgetTexture(Texture& texture) override;

  private:
    struct BlitPlan {
        SDL_Rect src{};
        SDL_FRect dst{};
        double angle = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color color{};
        bool textured = false;
        bool opaque = false;    // the texture has no transparent pixel
        bool hasInk = false;    // ink is known (the shortcuts are on)
        SDL_Rect ink{};         // the texture's pixels that are not fully transparent
        SDL_Rect opaqueRows{};  // rows of the texture with no transparent pixel
        const Texture* texture = nullptr;
    };
    SdlBackend() = default;
    static std::unique_ptr<SdlBackend> openWindow(const std::string& title, Size design, WindowRect r);
    void noteWindowSize(int w, int h);
    void* upload(Texture& texture);
    void drawSoftware(SDL_Texture* t, Texture* texture, const SDL_Vertex* sv, int vertexCount,
                      const int* indices, int indexCount);
    bool planBlit(Texture* texture, const SDL_Vertex* quad, BlitPlan& plan) const;
    void blit(SDL_Texture* t, const BlitPlan& plan);
    bool blendScaledIntoTarget(const BlitPlan& plan);
    bool blitPrescaled(const BlitPlan& plan);
    bool blitTurned(const BlitPlan& plan);
    bool blendFillIntoTarget(const BlitPlan& plan);
    void clearIfPending();

    Size design_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;
    bool ownsVideo_ = false;
    bool software_ = false;  // the software renderer: rectangles go through its blitters
    // The frame is drawn one design pixel to one target pixel over an opaque clear: copies may
    // be cut on whole pixels and opaque pixels copied without blending, with the same result.
    bool exactPixels_ = false;
    // The offscreen clear waits for the first drawing: an opaque image over the whole design area
    // (the board) makes it needless.
    bool clearPending_ = false;
    Color4B clear_;
    std::vector<int> pendingIndices_;
    bool mouseDown_ = false;
    Size windowed_;
    bool textInput_ = false;
    std::unordered_set<Texture*> uploaded_;
    std::vector<uint8_t> scratch_;
    ScaledImageCache scaled_;
    std::vector<uint32_t> partial_;  // the shown part of an image stretched for one frame
};

}  // namespace engine
