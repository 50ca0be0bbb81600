#pragma once
// OOTouchWidget: what every button, switch and check box of the game shares.
//
// A widget is a sprite that registers itself with the touch dispatcher as a swallowing consumer
// at the priority it was made with (see OOPriorityManager) and decides by itself whether a touch
// hits it. It registers when it is created and withdraws when it leaves the scene; a widget that
// is taken off and added again stays withdrawn until setTouchEnabled(true).
//
// The hit area is the content rectangle in the widget's own space, so it follows the widget's
// position, scale and parents. Only the widget's own visibility is tested, never its parents':
// hide a whole popup's buttons with OOWidgetUtil::setAllVisible.

#include <string>

#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"

class OOTouchWidget : public engine::Sprite, public engine::TouchDelegate {
  public:
    static constexpr int kReleaseTag = 900;

    // True registers (targeted, swallowing, at priority()); false withdraws.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const;
    int priority() const { return _priority; }

    // Screens switch a widget off and on with this; a disabled widget lets touches pass.
    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }

    bool touchHits(const engine::Touch& touch) const;
    // Stops the running release scale and scales to `s` over the release duration.
    void scaleTo(float s);
    void setReleaseDuration(float seconds) { _releaseDuration = seconds; }
    float releaseDuration() const { return _releaseDuration; }

    void touchCancelled(engine::Touch& touch) override;
    void onExit() override;

  protected:
    explicit OOTouchWidget(int priority) : _priority(priority) {}
    // The touch-began test of both button families: the widget itself is visible, it is enabled,
    // `mayHandle()` lets input through now (asked only when the first two hold) and the touch hits.
    template <class Gate>
    bool claimsTouch(const engine::Touch& touch, Gate mayHandle) const {
        return isVisible() && _enabled && mayHandle() && touchHits(touch);
    }
    // Shows `file` (the close-button image gets its larger touch area, see OOButton). False when
    // the image cannot be loaded.
    bool initWithImage(const std::string& file);
    bool initWithImage(const std::string& file, const engine::Rect& rect);
    // Shows another image, keeping position and anchor.
    bool swapImage(const std::string& file);
    // The gentle breathing loop of the start buttons, `step` seconds per quarter.
    void startBreathing(float step);
    // Plays `own`, else `common`, once; only while the sound setting is on. Empty means none.
    static void playClickSound(const std::string& own, const std::string& common);

    int _priority;
    float _releaseDuration = 0.1f;
    bool _enabled = true;
    bool _state = false;
};
