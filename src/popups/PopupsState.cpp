/*
 * Keeps the popups' shared values in one object and registers its reset with ProcessState during
 * static initialisation.
 */
#include "popups/PopupsState.h"

#include "platform/ProcessState.h"

namespace PopupsState {

State state;

void reset() {
    // Assigning into the same object keeps the references that other classes hold to its fields
    // valid.
    state = State{};
}

namespace {
[[maybe_unused]] const bool registered = ProcessState::registerReset("popups", reset);
}  // namespace

}  // namespace PopupsState
