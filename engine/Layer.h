#pragma once
// Layers and scenes.
//
// Layer: a full-screen node that can take touches and the back key. Its origin is its bottom-left
// corner (the anchor is ignored for position). setTouchEnabled registers it with the director's
// touch dispatcher while it is in the running scene; a layer that wants to register before it
// is added (a popup) calls registerWithTouchDispatcher() itself.
// ColorLayer: a layer filled with one colour; its alpha is its own (children are not faded).
// Scene: the root of a tree the director runs.

#include "engine/Keypad.h"
#include "engine/Node.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public BackKeyDelegate {
  public:
    static std::unique_ptr<Layer> create();
    Layer();

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority);
    int touchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool on) { swallows_ = on; }
    bool swallowsTouches() const { return swallows_; }
    void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();

    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    bool touchBegan(Touch&) override { return false; }
    void keyBackClicked() override {}

    void onEnter() override;
    void onExit() override;

  private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallows_ = false;
    int touchPriority_ = 0;
};

class ColorLayer : public Layer {
  public:
    // Covers the design area unless a size is given.
    static std::unique_ptr<ColorLayer> create(Color4B color);
    static std::unique_ptr<ColorLayer> create(Color4B color, float width, float height);
    ColorLayer();

    void draw(RenderContext& ctx, const Affine& world, uint8_t opacity) override;
    uint8_t opacityForChildren(uint8_t) const override { return 255; }
};

class Scene : public Node {
  public:
    static std::unique_ptr<Scene> create();
    Scene();
};

}  // namespace engine
