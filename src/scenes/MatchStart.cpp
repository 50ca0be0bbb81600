#include "scenes/MatchStart.h"

#include "engine/Layer.h"

namespace MatchStart {

namespace {

GameRoomScene::Options& stored() {
    static GameRoomScene::Options o;
    return o;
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
