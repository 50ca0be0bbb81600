#pragma once
#include "engine/Backend.h"

namespace engine {

// Draws nothing: for tests and the headless simulator, where only the scene's state matters.
class NullBackend : public Backend {
  public:
    static std::unique_ptr<NullBackend> create() { return std::make_unique<NullBackend>(); }
    const char* name() const override { return "null"; }
    bool draws() const override { return false; }
    void beginFrame(Color4B) override {}
    void drawTriangles(Texture*, const Vertex*, int, const int*, int) override {}
    void setClip(const Rect*) override {}
    void endFrame() override {}
};

}  // namespace engine
