#pragma once
// SDL_Renderer backends: a window, or an offscreen surface drawn by the software renderer.

#include "engine/Backend.h"

#include <unordered_set>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlBackend : public Backend {
public:
    // A resizable window showing the whole design area, letter-boxed. Tries a hardware renderer
    // first and falls back to software. Null when no window can be opened (no display).
    static std::unique_ptr<SdlBackend> createWindow(const std::string& title, Size design, int windowWidth,
                                                    int windowHeight);
    // The software renderer into a design-sized surface; needs no display. Null on failure.
    static std::unique_ptr<SdlBackend> createOffscreen(Size design);
    ~SdlBackend() override;

    const char* name() const override { return window_ ? "window" : "offscreen"; }
    SDL_Window* window() const override { return window_; }
    void beginFrame(Color4B clear) override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void setClip(const Rect* designRect) override;
    void endFrame() override;
    Image capture() override;
    void pollEvents(std::vector<InputEvent>& out) override;
    void setTextInput(bool on, const Rect& designRect) override;
    void forgetTexture(Texture& texture) override;

private:
    SdlBackend() = default;
    void* upload(Texture& texture);

    Size design_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;
    bool ownsVideo_ = false;
    bool mouseDown_ = false;
    bool textInput_ = false;
    std::unordered_set<Texture*> uploaded_;
    std::vector<uint8_t> scratch_;
};

} // namespace engine
