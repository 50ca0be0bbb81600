/*
 * Holds the client's shared state and enters its reset in the process-wide one.
 */
#include "net/NetState.h"

#include "net/WWW.h"
#include "platform/ProcessState.h"

namespace NetState {

State state;

void reset() {
    // Must come first: it deletes through state.instance, which the next line sets to null.
    WWW::destroyInstance();
    state = State{};
}

namespace {
[[maybe_unused]] const bool registered = ProcessState::registerReset("net", reset);
}  // namespace

}  // namespace NetState
