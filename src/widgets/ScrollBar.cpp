#include "widgets/ScrollBar.h"

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/NineSlice.h"
#include "engine/ScrollView.h"
#include "engine/TextureCache.h"

using namespace engine;

namespace {
constexpr int kFoldTag = 77;

// The bar images keep a 1-point side and a 4-point end cap; the stretchable middle is the rest,
// measured on the image itself so a redrawn image of another size still slices right.
std::unique_ptr<NineSlice> barSprite(const char* file, bool vertical) {
    Director* d = Director::get();
    auto tex = d ? d->textures().addImage(file) : nullptr;
    if (!tex) return nullptr;
    float w = float(tex->width()), h = float(tex->height());
    Rect insets = vertical ? Rect{1, 4, w - 2, h - 8} : Rect{4, 1, w - 8, h - 2};
    return NineSlice::createWithTexture(std::move(tex), insets);
}
}  // namespace

ScrollBar* ScrollBar::creatScrollbar(ScrollView* view, int type) {
    if (!view || !view->parent() || type < 1 || type > 4) return nullptr;
    auto layer = std::make_unique<ScrollBar>(type);
    // 1. A clear layer, anchored at its lower left.
    layer->setColor(colors::black);
    layer->setOpacity(0);
    layer->setAnchorPoint({0, 0});
    const Size vs = view->viewSize();
    const Vec2 vp = view->position();
    const Size cs = view->contentSize();  // the container's
    if (layer->isVertical()) {
        // 2. The vertical bar, standing on the layer's bottom.
        auto bar = barSprite("3rdparty/barV.png", true);
        if (!bar) return nullptr;
        bar->setPreferredSize({kThickness, 20});
        bar->setAnchorPoint({0.5f, 0});
        bar->setPosition(kThickness / 2, 0);
        layer->_bar = layer->addChild(std::move(bar));
        layer->_viewLength = vs.height;
        layer->_contentLength = layer->_measuredLength = cs.height;
        layer->setContentSize({kThickness, vs.height});
        layer->setPosition(type == 1 ? vp.x + vs.width - kThickness : vp.x + vs.width, vp.y);
    } else {
        // 3. The horizontal bar, lying on the layer's middle line.
        auto bar = barSprite("3rdparty/barH.png", false);
        if (!bar) return nullptr;
        bar->setPreferredSize({20, kThickness});
        bar->setAnchorPoint({0, 0.5f});
        layer->_bar = layer->addChild(std::move(bar));
        layer->_viewLength = vs.width;
        layer->_contentLength = layer->_measuredLength = cs.width;
        layer->setContentSize({vs.width, kThickness});
        float h = layer->_bar->contentSize().height / 2 + 1;
        layer->setPosition(vp.x, type == 3 ? vp.y + h : vp.y - h);
    }
    // 4. Shown only for content longer than the view; sized, placed, added, and folded after the delay.
    layer->setVisible(layer->_contentLength > layer->_viewLength);
    layer->setBarScale();
    layer->setBarPosition(layer->axisOffset(view));
    ScrollBar* raw = view->parent()->addChild(std::move(layer), kZOrder, kTag);
    raw->scheduleFade();
    return raw;
}

float ScrollBar::axisOffset(const ScrollView* view) const {
    return isVertical() ? view->contentOffset().y : view->contentOffset().x;
}

float ScrollBar::contentLengthOf(const ScrollView* view) const {
    return isVertical() ? view->contentSize().height : view->contentSize().width;
}

void ScrollBar::scheduleFade() {
    scheduleOnce(
        "fadeOut", [this](float dt) { fadeOut(dt); }, _fadeDelay);
}

void ScrollBar::setBarScale() {
    _measuredLength = _contentLength;
    if (_contentLength <= 0) return;
    _barLength = _viewLength / _contentLength * _viewLength;
    if (_barLength >= kMinLength && _barLength < _viewLength)
        _bar->setPreferredSize(isVertical() ? Size{kThickness, _barLength} : Size{_barLength, kThickness});
}

void ScrollBar::setBarPosition(float o) {
    if (_contentLength <= 0) return;
    float p = (-o - _viewLength) / _contentLength * _viewLength + _barLength;
    if (p < 0 || p > _viewLength - _barLength + 1) return;
    if (isVertical())
        _bar->setPositionY(p);
    else
        _bar->setPositionX(p);
}

void ScrollBar::setBarRefresh(ScrollView* view) {
    if (!view) return;
    // 1. Unfold a folded bar.
    if (_bar->scaleX() == 0 || _bar->scaleY() == 0) fadeIn();
    // 2. Fold again only after a quiet spell.
    unscheduleAllCallbacks();
    scheduleFade();
    // 3. Re-measure.
    _contentLength = contentLengthOf(view);
    setVisible(_contentLength > _viewLength);
    if (_contentLength != _measuredLength) setBarScale();
    // 4. Follow the offset.
    setBarPosition(axisOffset(view));
}

void ScrollBar::fadeOut(float) {
    if (!_canFade) return;
    _bar->stopActionByTag(kFoldTag);
    _bar->runAction(
        tagged(isVertical() ? ScaleTo::create(0.1f, 0, 1) : ScaleTo::create(0.1f, 1, 0), kFoldTag));
}

void ScrollBar::fadeIn() {
    if (!_canFade) return;
    _bar->stopActionByTag(kFoldTag);
    _bar->runAction(tagged(ScaleTo::create(0.05f, 1, 1), kFoldTag));
}
