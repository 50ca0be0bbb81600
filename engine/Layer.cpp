/*
 * Layers and scenes take the design area as their default size, and a layer ties its touch and
 * back-key registrations to its time in the running scene. The enable setters record a flag and go
 * to the dispatchers at once only if the layer is running; otherwise onEnter reads the flags and
 * registers, and onExit withdraws both. Priority and swallowing are read from the layer at the
 * moment it registers for touches.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/RenderContext.h"

namespace engine {
namespace {
// Falls back to 480 x 800 when there is no director, so nodes can still be built without one.
Size designSize() {
    Director* d = Director::get();
    return d ? d->designSize() : Size{480, 800};
}
}  // namespace

std::unique_ptr<Layer> Layer::create() {
    return std::make_unique<Layer>();
}

Layer::Layer() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(designSize());
}

void Layer::setTouchEnabled(bool on) {
    if (touchEnabled_ == on) return;
    touchEnabled_ = on;
    if (!isRunning()) return;
    if (on)
        registerWithTouchDispatcher();
    else
        unregisterWithTouchDispatcher();
}

// Asks the dispatcher rather than touchEnabled_, since a layer may have registered itself; an
// unregistered layer just keeps the number for its next registration.
void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    if (Director* d = Director::get(); d && d->touchDispatcher().isRegistered(this))
        d->touchDispatcher().setPriority(this, priority);
}

void Layer::registerWithTouchDispatcher() {
    if (Director* d = Director::get()) d->touchDispatcher().addDelegate(this, touchPriority_, swallows_);
}

void Layer::unregisterWithTouchDispatcher() {
    if (Director* d = Director::get()) d->touchDispatcher().removeDelegate(this);
}

void Layer::setKeypadEnabled(bool on) {
    if (keypadEnabled_ == on) return;
    keypadEnabled_ = on;
    Director* d = Director::get();
    if (!d || !isRunning()) return;
    if (on)
        d->keypadDispatcher().addDelegate(this);
    else
        d->keypadDispatcher().removeDelegate(this);
}

void Layer::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerWithTouchDispatcher();
    if (Director* d = Director::get(); d && keypadEnabled_) d->keypadDispatcher().addDelegate(this);
}

void Layer::onExit() {
    // Leaving the scene withdraws the layer from touches whichever way it registered.
    unregisterWithTouchDispatcher();
    if (Director* d = Director::get()) d->keypadDispatcher().removeDelegate(this);
    Node::onExit();
}

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B color) {
    Size s = designSize();
    return create(color, s.width, s.height);
}

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B color, float width, float height) {
    auto l = std::make_unique<ColorLayer>();
    l->setColor({color.r, color.g, color.b});
    l->setOpacity(color.a);
    l->setContentSize({width, height});
    return l;
}

ColorLayer::ColorLayer() = default;

void ColorLayer::draw(RenderContext& ctx, const Affine& world, uint8_t opacity) {
    if (opacity == 0) return;
    Color3B c = color();
    Vertex q[4];
    Size s = contentSize();
    // The quad has no texture, so its texture coordinates are all 0; the alpha is the opacity
    // passed in, not read from the layer.
    makeQuad(q, world, {0, 0, s.width, s.height}, {c.r, c.g, c.b, opacity}, 0, 0, 0, 0);
    ctx.drawQuad(nullptr, q);
}

std::unique_ptr<Scene> Scene::create() {
    return std::make_unique<Scene>();
}

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(designSize());
}

}  // namespace engine
