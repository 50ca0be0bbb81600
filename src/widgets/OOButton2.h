#pragma once
// OOButton2: OOButton without the press animation and without asking the host (the OOButtonBase2
// family), for places that must answer even while the host is busy; its breathing loop is quicker.
// See OOPushButton.

#include <string>

#include "widgets/OOButtonBase2.h"
#include "widgets/OOPushButton.h"

class OOButton2 : public OOPushButton<OOButton2, OOButtonBase2> {
  public:
    // Empty means none; no screen sets it.
    static std::string& _commonClickSound;  // in WidgetsState::state
    // Seconds per quarter of the breathing loop.
    static constexpr float kBreathStep = 0.2f;

    explicit OOButton2(int priority) : OOPushButton(priority) {}
};
