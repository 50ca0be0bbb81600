#pragma once
// OOButton: a push button of the OOButtonBase family (press animation, asks the host whether input
// may be handled now), with a click call-back and a click sound; see OOPushButton.

#include <string>

#include "widgets/OOButtonBase.h"
#include "widgets/OOPushButton.h"

class OOButton : public OOPushButton<OOButton, OOButtonBase> {
  public:
    // Empty means none; the screens set it (the title sets "bgm/button_1.ogg").
    static std::string& _commonClickSound;  // in WidgetsState::state
    // Seconds per quarter of the breathing loop.
    static constexpr float kBreathStep = 0.3f;

    explicit OOButton(int priority) : OOPushButton(priority) {}
};
