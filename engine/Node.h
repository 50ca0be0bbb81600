#pragma once
// Node: the element of the scene tree.
//
//   Tree        a parent owns its children (unique_ptr); everyone else keeps plain pointers while
//               the node is on screen. Children are kept sorted by z-order, then by arrival.
//   Removal     a removed node leaves the tree at once (it is no longer drawn, touched, stepped),
//               but is only destroyed at the end of the current step, so a call-back may remove
//               its own node, or a parent, safely.
//   Transform   parent * translate(position) * rotate(clockwise) * scale * translate(-anchor * size).
//               Layers and scenes ignore the anchor for their position (their origin is their
//               bottom-left corner) but still turn and scale about it.
//   Opacity     cascades: a node is drawn at its own opacity times its parent's displayed opacity,
//               so fading a card fades its marks too. A colour layer does not pass its own alpha on.
//   Time        actions and timers of a node run only while it is in the running scene; removing a
//               node with cleanup stops them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Scheduler.h"

namespace engine {

class Action;
class RenderContext;

inline constexpr int kNoTag = -1;

class Node {
  public:
    static std::unique_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- Tree ------------------------------------------------------------------------------
    // Adds `child` (null is refused with a warning and gives null) and returns it as a plain
    // pointer, so `auto* s = layer->addChild(Sprite::create("a.png"));` reads naturally.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int zOrder, int tag) {
        T* raw = child.get();
        return addChildNode(std::move(child), zOrder, tag) ? raw : nullptr;
    }
    template <class T>
    T* addChild(std::unique_ptr<T> child, int zOrder) {
        int tag = child ? child->tag() : kNoTag;
        return addChild(std::move(child), zOrder, tag);
    }
    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        int z = child ? child->zOrder() : 0;
        return addChild(std::move(child), z);
    }
    Node* addChildNode(std::unique_ptr<Node> child, int zOrder, int tag);

    // Removal parks the node until the end of the step (see above). cleanup stops its actions and
    // timers and those of its children.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Takes the node out of the tree and hands ownership back (to re-add it elsewhere). Its actions
    // and timers are kept.
    std::unique_ptr<Node> detachFromParent();

    Node* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Node* childAt(size_t i) const { return children_[i].get(); }
    Node* getChildByTag(int tag) const;
    void reorderChild(Node* child, int zOrder);

    // ---- Properties --------------------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    Vec2 anchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(Size s) { size_ = s; }
    Size contentSize() const { return size_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    void setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }
    float rotation() const { return rotation_; }
    // The horizontal squash of the orbit camera (1 = facing the viewer, 0 = edge on, negative =
    // seen from behind). Kept apart from scale so a card can flip while it scales.
    void setOrbitSquash(float f) { orbitSquash_ = f; }
    float orbitSquash() const { return orbitSquash_; }

    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }
    bool cascadesOpacity() const { return cascadeOpacity_; }
    // Own opacity times the cascaded opacity of every ancestor.
    uint8_t displayedOpacity() const;
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }

    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Changing the z-order of a node that has a parent re-sorts it among its siblings.
    void setZOrder(int z);
    int zOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& name() const { return name_; }

    // ---- Geometry -----------------------------------------------------------------------------
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // The content rectangle (0, 0, width, height) in the parent's space, as an axis-aligned box.
    Rect boundingBox() const;
    // The content rectangle in world (design) space.
    Rect worldBoundingBox() const;

    // ---- Actions -----------------------------------------------------------------------------
    // The node owns its actions. The returned pointer stays valid while the action runs.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;
    // Advances the actions by dt; the director calls it once per step for every running node.
    void stepActions(float dt);
    bool hasActions() const { return !actions_.empty(); }

    // ---- Timers ------------------------------------------------------------------------------
    void schedule(const std::string& key, TimerCallback fn, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0) {
        timers_.schedule(key, std::move(fn), interval, repeat, delay);
    }
    void scheduleOnce(const std::string& key, TimerCallback fn, float delay) {
        timers_.scheduleOnce(key, std::move(fn), delay);
    }
    void unschedule(const std::string& key) { timers_.unschedule(key); }
    void unscheduleAllCallbacks() { timers_.unscheduleAll(); }
    bool isScheduled(const std::string& key) const { return timers_.isScheduled(key); }
    // Calls update(dt) every step while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    TimerList& timers() { return timers_; }

    // ---- Life cycle --------------------------------------------------------------------------
    // onEnter/onExit run when the node joins or leaves the running scene (children after/before
    // the parent, like the platform engines do). Overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and timers of this node and its subtree.
    void cleanup();

    // ---- Drawing -----------------------------------------------------------------------------
    // Draws the subtree: children with negative z first, then this node, then the others.
    virtual void visit(RenderContext& ctx, const Affine& parentWorld, uint8_t parentOpacity);
    // Draws this node alone; `world` is its node-to-world transform, `opacity` its displayed opacity.
    virtual void draw(RenderContext& /*ctx*/, const Affine& /*world*/, uint8_t /*opacity*/) {}
    // Whether children see this node's opacity (the colour layer keeps its alpha to itself).
    virtual uint8_t opacityForChildren(uint8_t displayed) const { return cascadeOpacity_ ? displayed : 255; }

  private:
    void insertSorted(std::unique_ptr<Node> child);
    std::unique_ptr<Node> takeChild(Node* child);
    void compactActions();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float orbitSquash_ = 1;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3B color_;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    bool running_ = false;
    int zOrder_ = 0;
    int tag_ = kNoTag;
    std::string name_;

    std::vector<std::unique_ptr<Action>> actions_;
    int actionDepth_ = 0;
    TimerList timers_;
};

// Changes whenever any node gains, loses or reorders a child, or is destroyed: a walk of a tree
// made at one value is still the walk of that tree while the value stays the same.
uint64_t treeVersion();

// Keeps a node that left its tree alive until destroyRemovedNodes().
void parkRemovedNode(std::unique_ptr<Node> node);

// Destroys every node removed since the last call; the director calls it once per step, after
// the actions. Returns how many nodes were destroyed.
size_t destroyRemovedNodes();

}  // namespace engine
