/*
 * Holds the toolkit's shared state and registers its reset with ProcessState.
 */
#include "widgets/WidgetsState.h"

#include "platform/ProcessState.h"
#include "widgets/OOPriorityManager.h"

namespace WidgetsState {

State state;

void reset() {
    // Assigned in place, so references into state stay valid.
    state = State{};
}

namespace {
static_assert(State{}.priority == OOPriorityManager::kStart, "a fresh toolkit starts at the top level");
[[maybe_unused]] const bool registered = ProcessState::registerReset("widgets", reset);
}  // namespace

}  // namespace WidgetsState
