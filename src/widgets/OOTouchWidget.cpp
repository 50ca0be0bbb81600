/*
 * Gives buttons and switches their shared behaviour: registering for touches, testing hits,
 * loading images, scaling and click sounds. A widget is registered from setTouchEnabled(true)
 * until setTouchEnabled(false) or onExit. The dispatcher, textures and audio are reached through
 * Director::get(), and each method that uses them checks for a null Director first.
 */
#include "widgets/OOTouchWidget.h"

#include <algorithm>

#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "player/Prefs.h"

using namespace engine;

namespace {
// The close button's image is drawn inside a larger 50 x 50 touch area, 10 points in from its
// left and bottom edges, so a thumb that lands just beside the cross still closes the popup.
constexpr const char* kCloseImage = "common/btn_close.png";
constexpr float kCloseArea = 50, kCloseInset = 10;
}  // namespace

void OOTouchWidget::setTouchEnabled(bool on) {
    Director* d = Director::get();
    if (!d) return;
    if (on)
        d->touchDispatcher().addDelegate(this, _priority, true);
    else
        d->touchDispatcher().removeDelegate(this);
}

bool OOTouchWidget::isTouchEnabled() const {
    Director* d = Director::get();
    return d && d->touchDispatcher().isRegistered(this);
}

bool OOTouchWidget::touchHits(const Touch& touch) const {
    Size s = contentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(convertToNodeSpace(touch.location()));
}

void OOTouchWidget::scaleTo(float s) {
    // Without this, a second call within the release duration would leave two scale actions
    // pulling at the widget.
    stopActionByTag(kReleaseTag);
    runAction(tagged(ScaleTo::create(_releaseDuration, s), kReleaseTag));
}

void OOTouchWidget::touchCancelled(Touch&) {
    scaleTo(1);
}

void OOTouchWidget::onExit() {
    Sprite::onExit();
    setTouchEnabled(false);
}

bool OOTouchWidget::initWithImage(const std::string& file) {
    Director* d = Director::get();
    auto tex = d ? d->textures().addImage(file) : nullptr;
    // The frame has not been touched yet, so a failed load leaves the current picture in place.
    if (!tex) return false;
    SpriteFrame f = SpriteFrame::whole(tex);
    if (file == kCloseImage) {
        // The middle of the image, as much as fits beside the inset.
        float w = std::min(f.rect.size.width, kCloseArea - kCloseInset);
        float h = std::min(f.rect.size.height, kCloseArea - kCloseInset);
        // A 60 x 60 image gives w = h = 40 and a source rect starting at (10, 10); the offset is
        // then 10 + 20 - 25 = 5 on both axes. A 30 x 30 image is used whole, with offset 10 + 15 -
        // 25 = 0.
        f.rect = {(f.rect.size.width - w) / 2, (f.rect.size.height - h) / 2, w, h};
        f.originalSize = {kCloseArea, kCloseArea};
        // offset: the drawn centre relative to the area's centre, y up.
        f.offset = {kCloseInset + w / 2 - kCloseArea / 2, kCloseInset + h / 2 - kCloseArea / 2};
    }
    setSpriteFrame(f);
    return true;
}

// Shows only the part of the image inside rect; the close button's larger area is not applied
// here.
bool OOTouchWidget::initWithImage(const std::string& file, const Rect& rect) {
    Director* d = Director::get();
    auto tex = d ? d->textures().addImage(file) : nullptr;
    if (!tex) return false;
    SpriteFrame f;
    f.texture = std::move(tex);
    f.rect = rect;
    f.originalSize = rect.size;
    setSpriteFrame(f);
    return true;
}

bool OOTouchWidget::swapImage(const std::string& file) {
    Vec2 pos = position(), anchor = anchorPoint();
    bool ok = initWithImage(file);
    setPosition(pos);
    setAnchorPoint(anchor);
    return ok;
}

void OOTouchWidget::startBreathing(float step) {
    // One loop takes 4 * step seconds, so 2 seconds with step 0.5. The action does not carry
    // kReleaseTag, so scaleTo() does not stop it.
    runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(step, 1.04f, 0.97f), ScaleTo::create(step, 1, 1),
                         ScaleTo::create(step, 0.96f, 1.03f), ScaleTo::create(step, 1, 1))));
}

void OOTouchWidget::playClickSound(const std::string& own, const std::string& common) {
    if (Prefs::sound != 1) return;
    const std::string& path = own.empty() ? common : own;
    if (path.empty()) return;
    if (Director* d = Director::get()) d->audio().playEffect(path, false);
}
