/*
 * Holds the shared state and registers reset() during static initialization.
 */
#include "scenes/ScenesState.h"

#include "platform/ProcessState.h"

namespace ScenesState {

State state;

void reset() {
    // Assigned in place, so references into it stay valid.
    state = State{};
}

namespace {
[[maybe_unused]] const bool registered = ProcessState::registerReset("scenes", reset);
}  // namespace

}  // namespace ScenesState
