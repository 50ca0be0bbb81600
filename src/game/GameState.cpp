/*
 * Holds the one shared state and registers its reset during static initialisation.
 */
#include "game/GameState.h"

#include "platform/ProcessState.h"

namespace GameState {

State state;

void reset() {
    state = State{};
}

namespace {
[[maybe_unused]] const bool registered = ProcessState::registerReset("game", reset);
}  // namespace

}  // namespace GameState
