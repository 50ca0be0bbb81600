/*
 * Resets by assigning into the one `state` object, so references to its fields stay bound.
 */
#include "platform/PlatformState.h"

#include "platform/G.h"
#include "platform/HostCallbacks.h"

namespace PlatformState {

State state;

void reset() {
    state = State{};
    G::resetText();
    resetHostCallbacks();
}

}  // namespace PlatformState
