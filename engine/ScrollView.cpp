/*
 * Moves a container node under a clip rectangle, driven by one finger at a time. A touch passes
 * from touchBegan() through touchMoved() to touchEnded(), which starts either a glide, stepped by
 * the "glide" timer, or a spring-back through relocate(). Direct moves go through moveContainer(),
 * which tells the delegate; animated ones run as a tagged action, with the "animating" timer
 * reporting to the delegate. The container's position is the only record of the offset. container_
 * is set by create(), and most methods need it.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionInterval.h"
#include "engine/RenderContext.h"

namespace engine {
namespace {
constexpr float kDeceleration = 0.95f;
constexpr float kStopSpeed = 0.5f;  // points per step below which a glide ends
constexpr float kBounceDuration = 0.15f;
constexpr int kOffsetActionTag = 0x5c011;
}  // namespace

std::unique_ptr<ScrollView> ScrollView::create(Size viewSize, std::unique_ptr<Node> container) {
    auto v = std::make_unique<ScrollView>(viewSize);
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    // With the anchor at the bottom-left corner, the container's position is exactly the content
    // offset.
    container->setAnchorPoint({0, 0});
    container->ignoreAnchorPointForPosition(false);
    container->setPosition(0, 0);
    v->container_ = v->addChild(std::move(container));
    v->Node::setContentSize(v->container_->contentSize());
    return v;
}

ScrollView::ScrollView(Size viewSize) : viewSize_(viewSize) {
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

void ScrollView::setContentSize(Size s) {
    if (container_) container_->setContentSize(s);
    Node::setContentSize(s);
}

Vec2 ScrollView::contentOffset() const {
    return container_->position();
}

Vec2 ScrollView::minContainerOffset() const {
    Size c = container_->contentSize();
    // A container 1000 high in a view 300 high may go down to -700. One only 200 high gives min(0,
    // 100) = 0 and stays put; the limit of 0 also keeps lo <= hi, which std::clamp requires.
    return {std::min(0.0f, viewSize_.width - c.width * container_->scaleX()),
            std::min(0.0f, viewSize_.height - c.height * container_->scaleY())};
}

Vec2 ScrollView::clamp(Vec2 o) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
}

void ScrollView::moveContainer(Vec2 offset) {
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (!bounceable_) offset = clamp(offset);
    // An earlier animation would otherwise keep pulling the container to its old target.
    container_->stopActionByTag(kOffsetActionTag);
    unschedule("animating");
    if (!animated) {
        moveContainer(offset);
        return;
    }
    container_->runAction(tagged(MoveTo::create(kBounceDuration, offset), kOffsetActionTag));
    // The delegate follows the glide frame by frame, then once more at the end.
    schedule("animating", [this](float) {
        if (delegate_) delegate_->scrollViewDidScroll(this);
        // Checked after the delegate call, so the step that finds the action gone has still
        // reported the final offset.
        if (!container_->getActionByTag(kOffsetActionTag)) unschedule("animating");
    });
}

Rect ScrollView::viewRectInWorld() const {
    // Uses the view size, because the node's content size is that of the container.
    return transformRect(nodeToWorldTransform(), {0, 0, viewSize_.width, viewSize_.height});
}

bool ScrollView::touchBegan(Touch& touch) {
    // touchId_ is -1 when no finger is held; a second finger is refused until the first is done.
    if (touchId_ >= 0 || !isRunning()) return false;
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    if (!viewRectInWorld().containsPoint(touch.location())) return false;
    touchId_ = touch.id();
    dragging_ = false;
    moved_ = false;
    lastMove_ = {};
    velocity_ = {};
    unschedule("glide");
    // The "animating" timer is left alone: on its next step it finds no action and removes itself.
    container_->stopActionByTag(kOffsetActionTag);
    return true;
}

void ScrollView::touchMoved(Touch& touch) {
    if (touch.id() != touchId_) return;
    if (!moved_) {
        // Only travel along the scroll direction counts: in a vertical view, a finger 10 points
        // across and 3 up has moved 3, below the threshold of 7.
        Vec2 total = touch.location() - touch.startLocation();
        float along = direction_ == ScrollDirection::Horizontal ? std::fabs(total.x)
                      : direction_ == ScrollDirection::Vertical ? std::fabs(total.y)
                                                                : total.length();
        if (along < kDragThreshold) return;
        moved_ = dragging_ = true;
    }
    // Distances in the view's own space, so a scaled or turned view drags naturally.
    Affine toLocal = worldToNodeTransform();
    Vec2 d = toLocal.applyVector(touch.delta());
    if (direction_ == ScrollDirection::Horizontal) d.y = 0;
    if (direction_ == ScrollDirection::Vertical) d.x = 0;
    Vec2 next = contentOffset() + d;
    if (!bounceable_) next = clamp(next);
    // Keeps the finger's step even where the clamp cut it; touchEnded() turns it into the glide
    // speed.
    lastMove_ = d;
    moveContainer(next);
}

void ScrollView::touchEnded(Touch& touch) {
    if (touch.id() != touchId_) return;
    touchId_ = -1;
    // Saved first, since the flags are reset before the choice below.
    bool wasMoved = moved_;
    dragging_ = false;
    moved_ = false;
    if (wasMoved && lastMove_.length() > kStopSpeed) {
        velocity_ = lastMove_;
        schedule("glide", [this](float dt) { glide(dt); });
    } else {
        // Needed after a plain tap too: touchBegan() may have stopped a spring-back halfway, with
        // the container still beyond an end.
        relocate(true);
    }
}

void ScrollView::touchCancelled(Touch& touch) {
    if (touch.id() != touchId_) return;
    touchId_ = -1;
    dragging_ = moved_ = false;
    relocate(true);
}

// Speed is in points per step, so the elapsed time is not used.
void ScrollView::glide(float) {
    Vec2 next = contentOffset() + velocity_;
    Vec2 inside = clamp(next);
    bool outside = !(inside == next);
    if (!bounceable_) next = inside;
    moveContainer(next);
    // Past an end the glide brakes hard, so the spring-back starts close to the edge.
    velocity_ = velocity_ * (outside ? 0.5f : kDeceleration);
    // Beyond an end a speed of 10 halves to 5, 2.5, 1.25, 0.625 and 0.3125, so the glide ends on
    // the fifth step. With bounce off it ends on the first step that reaches past the limit.
    if (velocity_.length() < kStopSpeed || (!bounceable_ && outside)) {
        unschedule("glide");
        relocate(true);
    }
}

void ScrollView::relocate(bool animated) {
    Vec2 inside = clamp(contentOffset());
    // An offset already inside starts no animation and no delegate call.
    if (!(inside == contentOffset())) setContentOffset(inside, animated);
}

void ScrollView::onExit() {
    // A touch still held here would make touchBegan() refuse every later one.
    touchId_ = -1;
    dragging_ = moved_ = false;
    Layer::onExit();
}

void ScrollView::visit(RenderContext& ctx, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!isVisible()) return;
    Affine world = parentWorld * nodeToParentTransform();
    ctx.pushClip(transformRect(world, {0, 0, viewSize_.width, viewSize_.height}));
    // Node::visit() takes the parent's transform, so `world` serves only the clip.
    Node::visit(ctx, parentWorld, parentOpacity);
    ctx.popClip();
}

}  // namespace engine
