/*
 * Drags a container behind a fixed, clipped window. Touches pass from touchBegan to touchMoved,
 * which turns movement past the drag distance into setContentOffset calls; that method clamps the
 * offset, moves the container and then runs the scroll call-back. draw() opens a clip that the
 * ClipEnd child, added in the constructor, closes, so the two must stay paired.
 */
#include "widgets/OOScrollView.h"

#include "engine/RenderContext.h"

#include <algorithm>
#include <climits>

using namespace engine;

namespace {
// Drawn last among the view's children: ends the clip the view began in its own draw(). The
// node tree has no "after children" hook, and this keeps the clip inside the widget.
class ClipEnd : public Node {
public:
    void draw(RenderContext& ctx, const Affine&, uint8_t) override { ctx.popClip(); }
};
}  // namespace

std::unique_ptr<OOScrollView> OOScrollView::create(Size viewSize, Direction direction, int priority) {
    auto v = std::make_unique<OOScrollView>(viewSize, direction);
    v->setTouchPriority(priority);
    v->setSwallowsTouches(true);
    v->setTouchEnabled(true);
    return v;
}

OOScrollView::OOScrollView(Size viewSize, Direction direction) : _direction(direction) {
    setContentSize(viewSize);
    auto c = Node::create();
    c->setAnchorPoint({0, 0});
    c->setContentSize(viewSize);
    _container = addChild(std::move(c), 0);
    addChild(std::make_unique<ClipEnd>(), INT_MAX);
}

void OOScrollView::setContainerSize(Size s) {
    _container->setContentSize(s);
    // Setting the current offset again pulls it into the range of the new size; the scroll
    // call-back runs even if nothing moved.
    setContentOffset(contentOffset());
}

Size OOScrollView::containerSize() const { return _container->contentSize(); }

Vec2 OOScrollView::contentOffset() const { return _container->position(); }

Vec2 OOScrollView::clamp(Vec2 o) const {
    Size view = contentSize(), content = containerSize();
    if (_direction == Direction::Vertical) {
        // A view 300 high over content 1000 high gives lo = -700, so y = -800 becomes -700 and y =
        // 20 becomes 0. For content shorter than the view, min() makes lo 0, which pins the
        // content and keeps lo <= hi as std::clamp requires.
        float lo = std::min(0.0f, view.height - content.height);
        return {0, std::clamp(o.y, lo, 0.0f)};
    }
    float lo = std::min(0.0f, view.width - content.width);
    return {std::clamp(o.x, lo, 0.0f), 0};
}

void OOScrollView::setContentOffset(Vec2 offset) {
    _container->setPosition(clamp(offset));
    if (_onScroll) _onScroll(this);
}

bool OOScrollView::touchBegan(Touch& touch) {
    if (!isVisible()) return false;
    Size s = contentSize();
    if (!Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(touch.location()))) return false;
    _tracking = true;
    _dragging = false;
    return true;
}

void OOScrollView::touchMoved(Touch& touch) {
    if (!_tracking) return;
    Vec2 from = touch.startLocation(), at = touch.location();
    float moved = _direction == Direction::Vertical ? at.y - from.y : at.x - from.x;
    // A finger that went down at 100 scrolls nothing at 107 and starts the drag at 108. _dragging
    // then stays set, so coming back near the start still scrolls.
    if (!_dragging && std::abs(moved) < kDragDistance) return;
    _dragging = true;
    Vec2 d = touch.delta();
    Vec2 o = contentOffset();
    setContentOffset(_direction == Direction::Vertical ? Vec2{o.x, o.y + d.y} : Vec2{o.x + d.x, o.y});
}

void OOScrollView::touchEnded(Touch&) {
    _tracking = false;
    _dragging = false;
}

void OOScrollView::touchCancelled(Touch& touch) { touchEnded(touch); }

void OOScrollView::draw(RenderContext& ctx, const Affine& world, uint8_t) {
    // The window in design space; the view is never turned, so its box is the window.
    Size s = contentSize();
    // A mirroring transform can swap the corners, hence min() and abs() below.
    Vec2 a = world.apply({0, 0}), b = world.apply({s.width, s.height});
    ctx.pushClip({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
}
