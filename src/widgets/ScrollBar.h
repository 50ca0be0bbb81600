#pragma once
// ScrollBar: a bar that follows an engine::ScrollView and folds away when the list rests.
//
// Types: 1 vertical, inside the right edge of the view; 2 vertical, just outside it;
//        3 horizontal, inside the bottom edge; 4 horizontal, just below it.
// The bar is as long as view² / content (kept at its last size when that would be under 20
// points or not shorter than the view) and sits where the visible part of the list is. It shows
// only while the content is longer than the view. The owner calls setBarRefresh on every scroll
// (from its ScrollViewDelegate); the bar unfolds, moves, and folds again fadeDelay seconds after the
// last scroll unless setCanFadeBar(false).

#include <memory>

#include "engine/Layer.h"

namespace engine {
class NineSlice;
class ScrollView;
}  // namespace engine

class ScrollBar : public engine::ColorLayer {
  public:
    static constexpr int kTag = 1000;
    static constexpr int kZOrder = 1000;
    static constexpr float kMinLength = 20;
    static constexpr float kThickness = 10;

    // Placed and added to the view's parent (which must exist). Null for an unknown type, a view
    // without a parent, or a missing bar image.
    static ScrollBar* creatScrollbar(engine::ScrollView* view, int type);

    void setBarRefresh(engine::ScrollView* view);
    void setCanFadeBar(bool on) { _canFade = on; }
    void setFadeDelayTime(float seconds) { _fadeDelay = seconds; }
    void fadeIn();
    void fadeOut(float dt = 0);
    void setBarScale();
    // o: the view's content offset along the bar's axis.
    void setBarPosition(float o);

    bool isVertical() const { return _type == 1 || _type == 2; }
    engine::NineSlice* bar() const { return _bar; }
    float barLength() const { return _barLength; }

    explicit ScrollBar(int type) : _type(type) {}

  private:
    float axisOffset(const engine::ScrollView* view) const;
    float contentLengthOf(const engine::ScrollView* view) const;
    void scheduleFade();

    int _type;
    float _viewLength = 0;
    float _contentLength = 0;
    float _measuredLength = 0;
    float _barLength = 0;
    float _fadeDelay = 1.0f;
    bool _canFade = true;
    engine::NineSlice* _bar = nullptr;
};
