#pragma once
// OOScrollView: a clipped window onto a larger container that a finger drags.
//
// The view's content size is the visible window; the container (container()) holds the list and
// its content size is the scrolled length. Put list content into container(). The content offset
// is the container's position in the view: (0, 0) puts the container's lower left at the view's
// lower left, so a vertical list shows its top with offset y = viewHeight - contentHeight.
// Offsets are kept inside [view - content, 0] on the scrolling axis.
//
// Touch: a swallowing consumer at its own priority that claims touches inside its window. A touch
// becomes a drag once it has moved kDragDistance points; a menu inside (OOScrollableMenu) forwards
// the touches it claims, so a list scrolls wherever the finger starts.

#include "engine/Layer.h"

#include <functional>
#include <memory>

class OOScrollView : public engine::Layer {
public:
    enum class Direction { Vertical, Horizontal };
    static constexpr float kDragDistance = 8;

    static std::unique_ptr<OOScrollView> create(engine::Size viewSize, Direction direction, int priority);

    engine::Node* container() const { return _container; }
    Direction direction() const { return _direction; }
    // The scrolled length: sets the container's content size.
    void setContainerSize(engine::Size s);
    engine::Size containerSize() const;
    engine::Vec2 contentOffset() const;
    // Clamped to the scrolling range; tells the scroll call-back.
    void setContentOffset(engine::Vec2 offset);
    bool isDragging() const { return _dragging; }
    // Called after every change of the offset (a scroll bar refreshes from it).
    void onScroll(std::function<void(OOScrollView*)> fn) { _onScroll = std::move(fn); }

    bool touchBegan(engine::Touch& touch) override;
    void touchMoved(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void touchCancelled(engine::Touch& touch) override;
    void draw(engine::RenderContext& ctx, const engine::Affine& world, uint8_t opacity) override;

    OOScrollView(engine::Size viewSize, Direction direction);

private:
    engine::Vec2 clamp(engine::Vec2 offset) const;

    engine::Node* _container = nullptr;
    Direction _direction;
    bool _dragging = false;
    bool _tracking = false;
    std::function<void(OOScrollView*)> _onScroll;
};
