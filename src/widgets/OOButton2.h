#pragma once
// OOButton2: OOButton without the press animation and without asking the host (see
// OOButtonBase2); its breathing loop is quicker (0.2 s steps).
//
// The click fires on release, only when the finger is still on the button: a finger that slides
// off before lifting clicks nothing. The sound is the button's own, else the class-wide
// _commonClickSound, and plays only while the sound setting is on.
//
// "common/btn_close.png" makes a close button with a 50 x 50 touch area whatever the image's size.

#include "widgets/OOButtonBase2.h"

#include <functional>
#include <memory>
#include <string>

class OOButton2 : public OOButtonBase2 {
public:
    // Null when the image cannot be loaded. breathing: the gentle idle loop of start buttons.
    static std::unique_ptr<OOButton2> create(const std::string& file, int priority, bool breathing = false);
    // Shows `rect` of the image (pixels from its top-left); no breathing.
    static std::unique_ptr<OOButton2> create(const std::string& file, const engine::Rect& rect, int priority);

    void onClicked(std::function<void()> fn) { _onClicked = std::move(fn); }
    // Empty: none of its own.
    void setClickSound(std::string path) { _clickSound = std::move(path); }
    const std::string& clickSound() const { return _clickSound; }

    void touchEnded(engine::Touch& touch) override;

    // Empty means none; no screen sets it.
    static std::string _commonClickSound;

    explicit OOButton2(int priority) : OOButtonBase2(priority) {}

private:
    std::function<void()> _onClicked;
    std::string _clickSound;
};
