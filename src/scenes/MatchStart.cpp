#include "scenes/MatchStart.h"

#include "engine/Layer.h"
#include "scenes/ScenesState.h"

namespace MatchStart {

namespace {

// In ScenesState::state, so the process reset forgets them.
GameRoomScene::Options& stored() {
    return ScenesState::state.matchOptions;
}

}  // namespace

void setOptions(const GameRoomScene::Options& options) {
    stored() = options;
}

const GameRoomScene::Options& options() {
    return stored();
}

std::unique_ptr<engine::Scene> scene() {
    return GameRoomScene::scene(stored());
}

void reset() {
    stored() = GameRoomScene::Options{};
}

}  // namespace MatchStart
