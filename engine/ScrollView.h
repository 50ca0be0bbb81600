#pragma once
// ScrollView: a clipped window onto a larger container that the finger drags.
//
// The view shows viewSize() of its container, whose position is the content offset: (0, 0) shows
// the container's bottom-left corner; a vertical list shows its top with the offset
// (0, viewHeight - containerHeight). As with the platform engines, the scroll view's content
// size is the container's size.
//
// A touch that starts inside the view is claimed without swallowing (buttons in the list still
// get it). It becomes a drag once it has moved kDragThreshold points; from then on isDragging()
// is true until the touch ends. A released drag keeps gliding and slows down; beyond the ends it
// springs back when bounce is on, and never goes past them when it is off. The delegate hears of
// every change of the offset.

#include <memory>

#include "engine/Layer.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollView : public Layer {
  public:
    static constexpr float kDragThreshold = 7.0f;

    static std::unique_ptr<ScrollView> create(Size viewSize, std::unique_ptr<Node> container = nullptr);
    explicit ScrollView(Size viewSize);

    Node* container() const { return container_; }
    void setViewSize(Size s) { viewSize_ = s; }
    Size viewSize() const { return viewSize_; }
    // The container's size.
    void setContentSize(Size s) override;

    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection direction() const { return direction_; }
    void setBounceable(bool on) { bounceable_ = on; }
    bool isBounceable() const { return bounceable_; }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }

    // Animated: glides there in 0.15 s. Without bounce the offset is kept inside the limits.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 contentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return {0, 0}; }
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return moved_; }

    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;
    void onExit() override;

    // Draws the container clipped to the view.
    void visit(RenderContext& ctx, const Affine& parentWorld, uint8_t parentOpacity) override;

  private:
    Vec2 clamp(Vec2 offset) const;
    void moveContainer(Vec2 offset);
    void glide(float dt);
    void relocate(bool animated);
    Rect viewRectInWorld() const;

    Node* container_ = nullptr;
    Size viewSize_;
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    int touchId_ = -1;
    bool dragging_ = false;
    bool moved_ = false;
    Vec2 lastMove_;
    Vec2 velocity_;  // points per step, while gliding
};

}  // namespace engine
