/*
 * Claims touches subject to the host's consent and plays the press bounce.
 */
#include "widgets/OOButtonBase.h"

#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "platform/HostBridge.h"

using namespace engine;

bool OOButtonBase::isEventProcessJNI() {
    return HostBridge::isEventProcess();
}

bool OOButtonBase::touchBegan(Touch& touch) {
    // The host check is passed uncalled, so claimsTouch decides when to ask.
    if (!claimsTouch(touch, isEventProcessJNI)) return false;
    setScale(1);
    // Takes 0.3 + 0.2 + 0.2 = 0.7 s and ends at the starting scale, 1.
    runAction(Sequence::create(ScaleTo::create(0.3f, 0.8f, 0.9f), ScaleTo::create(0.2f, 1.05f),
                               ScaleTo::create(0.2f, 1.0f)));
    return true;
}
