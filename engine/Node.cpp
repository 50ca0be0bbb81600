/*
 * Keeps the scene tree and carries life cycle, actions, opacity and drawing through it. Adding a
 * child links it, sorts it in by z-order and enters it when the parent runs; removal unlinks
 * first, then exits, cleans up and parks the node, so it outlives the call-back that removed it.
 * Actions follow the same pattern: stopping only marks them, and compactActions() erases them once
 * no step is in progress. visit() hands transform and opacity down from parent to child, while
 * nodeToWorldTransform() and displayedOpacity() work them out by climbing the parents.
 */
#include "engine/Node.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/RenderContext.h"

namespace engine {

namespace {
// Removed nodes wait here until the director's end-of-step phase (destroyRemovedNodes). Process-
// wide on purpose: a node can be removed wherever it is, with or without a director.
std::vector<std::unique_ptr<Node>>& removedNodes() {
    static std::vector<std::unique_ptr<Node>> parked;
    return parked;
}
// A reorder raises it by two, since takeChild() and insertSorted() both count: compare values for
// equality, not for distance.
uint64_t gTreeVersion = 0;
}  // namespace

uint64_t treeVersion() {
    return gTreeVersion;
}

void parkRemovedNode(std::unique_ptr<Node> node) {
    if (node) removedNodes().push_back(std::move(node));
}

size_t destroyRemovedNodes() {
    size_t n = 0;
    // A destructor may remove further nodes (a child's owner letting go of siblings): loop.
    while (!removedNodes().empty()) {
        // The swap empties the shared list before destruction starts, so nodes parked by a
        // destructor land there and not in the vector being cleared; the next round destroys and
        // counts them.
        std::vector<std::unique_ptr<Node>> batch;
        batch.swap(removedNodes());
        n += batch.size();
        batch.clear();
    }
    return n;
}

std::unique_ptr<Node> Node::create() {
    return std::make_unique<Node>();
}

Node::Node() = default;

Node::~Node() {
    ++gTreeVersion;
    // Children go first, then actions: an action's destructor may still look at its target.
    children_.clear();
    actions_.clear();
}

// ---- Tree ----------------------------------------------------------------------------------

Node* Node::addChildNode(std::unique_ptr<Node> child, int zOrder, int tag) {
    if (!child) {
        logWarning("addChild: no node to add (its create() failed)");
        return nullptr;
    }
    if (child->parent_) {
        logWarning("addChild: node already has a parent");
        return nullptr;
    }
    Node* raw = child.get();
    // Set before insertSorted(), which reads the child's z-order, and before onEnter(), whose
    // overrides may look at the parent.
    raw->zOrder_ = zOrder;
    raw->tag_ = tag;
    raw->parent_ = this;
    insertSorted(std::move(child));
    if (running_) raw->onEnter();
    return raw;
}

void Node::insertSorted(std::unique_ptr<Node> child) {
    // After every sibling of the same or lower z: equal z keeps arrival order.
    ++gTreeVersion;
    // With siblings at 0, 0 and 5, a new 0 goes to index 2: behind its equals, before the 5.
    int z = child->zOrder_;
    auto it = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int value, const std::unique_ptr<Node>& n) { return value < n->zOrder_; });
    children_.insert(it, std::move(child));
}

std::unique_ptr<Node> Node::takeChild(Node* child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    ++gTreeVersion;
    // Moved out before the erase, which would otherwise destroy the node. parent_ and running_ are
    // left for the caller to settle.
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child || child->parent_ != this) return;
    // Holding the node here keeps it alive through exit and cleanup. parent_ is cleared after
    // both, so an onExit() override can still reach the old parent.
    std::unique_ptr<Node> owned = takeChild(child);
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    child->parent_ = nullptr;
    parkRemovedNode(std::move(owned));
}

void Node::removeFromParent(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    while (!children_.empty()) removeChild(children_.back().get(), doCleanup);
}

std::unique_ptr<Node> Node::detachFromParent() {
    if (!parent_) return nullptr;
    std::unique_ptr<Node> owned = parent_->takeChild(this);
    if (running_) onExit();
    parent_ = nullptr;
    return owned;
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    // The child neither exits nor enters here: only its place in the list changes, so its actions
    // and timers carry on.
    std::unique_ptr<Node> owned = takeChild(child);
    owned->zOrder_ = zOrder;
    insertSorted(std::move(owned));
}

void Node::setZOrder(int z) {
    if (parent_)
        parent_->reorderChild(this, z);
    else
        zOrder_ = z;
}

// ---- Properties ----------------------------------------------------------------------------

uint8_t Node::displayedOpacity() const {
    // Climbs recursively while parents cascade. Under a parent that passes on 128, an own opacity
    // of 128 gives 128 * 128 / 255 = 64, rounded down.
    unsigned passed = 255;
    if (parent_ && parent_->cascadeOpacity_)
        passed = parent_->opacityForChildren(parent_->displayedOpacity());
    return static_cast<uint8_t>(unsigned(opacity_) * passed / 255);
}

// ---- Geometry ------------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    Vec2 ap = anchorPointInPoints();
    // Adding the anchor offset here cancels the final translation by -ap when nothing is turned or
    // scaled. For a 100 x 40 node anchored at (0.5, 0.5) and placed at (200, 100), ap is (50, 20):
    // its bottom-left corner lands at (150, 80), or at (200, 100) when the anchor is ignored.
    Vec2 pos = ignoreAnchor_ ? position_ + ap : position_;
    Affine t = Affine::translation(pos.x, pos.y);
    if (rotation_ != 0) t = t * Affine::rotationClockwise(rotation_);
    float sx = scaleX_ * orbitSquash_;
    if (sx != 1 || scaleY_ != 1) t = t * Affine::scaling(sx, scaleY_);
    if (ap.x != 0 || ap.y != 0) t = t * Affine::translation(-ap.x, -ap.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Ancestors multiply from the left, so a point passes through the node's own transform first
    // and the root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const {
    return transformRect(nodeToParentTransform(), {0, 0, size_.width, size_.height});
}

Rect Node::worldBoundingBox() const {
    return transformRect(nodeToWorldTransform(), {0, 0, size_.width, size_.height});
}

// ---- Actions -------------------------------------------------------------------------------

Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) {
        logWarning("runAction: no action");
        return nullptr;
    }
    Action* raw = action.get();
    actions_.push_back(std::move(action));
    raw->startWithTarget(this);
    return raw;
}

void Node::stopAllActions() {
    for (auto& a : actions_) a->markStopped();
    compactActions();
}

void Node::stopAction(Action* action) {
    for (auto& a : actions_)
        if (a.get() == action) a->markStopped();
    compactActions();
}

void Node::stopActionByTag(int tag) {
    // Stops the first live match in starting order; others with the same tag go on.
    for (auto& a : actions_)
        if (!a->isStopped() && a->tag() == tag) {
            a->markStopped();
            break;
        }
    compactActions();
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& a : actions_)
        if (!a->isStopped() && a->tag() == tag) return a.get();
    return nullptr;
}

size_t Node::numberOfRunningActions() const {
    return static_cast<size_t>(
        std::count_if(actions_.begin(), actions_.end(), [](const auto& a) { return !a->isStopped(); }));
}

void Node::stepActions(float dt) {
    ++actionDepth_;
    // Actions started by a call-back during this loop begin on the next step.
    const size_t count = actions_.size();
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each round, because a call-back may start an action and make the vector
        // reallocate. Nothing is erased while actionDepth_ is above zero, so the indices hold.
        Action* a = actions_[i].get();
        if (a->isStopped()) continue;
        a->step(dt);
        if (!a->isStopped() && a->isDone()) a->markStopped();
    }
    --actionDepth_;
    compactActions();
}

void Node::compactActions() {
    // While an action is being stepped it must not be destroyed: a call-back inside a sequence
    // may stop every action of its own node.
    if (actionDepth_ > 0) return;
    std::erase_if(actions_, [](const auto& a) { return a->isStopped(); });
}

// ---- Timers --------------------------------------------------------------------------------

void Node::scheduleUpdate() {
    timers_.schedule(
        "update", [this](float dt) { update(dt); }, 0);
}

void Node::unscheduleUpdate() {
    timers_.unschedule("update");
}

// ---- Life cycle ----------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a child added by one of their overrides then gets its
    // onEnter() from addChildNode(), and the running_ test below keeps it from entering twice.
    running_ = true;
    // Iterate by index: an onEnter override may add children.
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->running_) children_[i]->onEnter();
}

void Node::onExit() {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->running_) children_[i]->onExit();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    timers_.unscheduleAll();
    for (auto& c : children_) c->cleanup();
}

// ---- Drawing -------------------------------------------------------------------------------

void Node::visit(RenderContext& ctx, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!visible_) return;
    Affine world = parentWorld * nodeToParentTransform();
    uint8_t displayed = static_cast<uint8_t>(unsigned(opacity_) * parentOpacity / 255);
    uint8_t forChildren = cascadeOpacity_ ? opacityForChildren(displayed) : 255;
    size_t i = 0;
    // Sorting puts negative z at the front, so one index serves both loops and this node is drawn
    // between them.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(ctx, world, forChildren);
    draw(ctx, world, displayed);
    for (; i < children_.size(); ++i) children_[i]->visit(ctx, world, forChildren);
}

}  // namespace engine
