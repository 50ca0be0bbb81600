#pragma once
// MatchStart: the one place that knows how the match screen is opened. The title and the versus
// screen both open it through here, so a match reached through the story screens is the same match
// screen, with the same options (seed, auto play, speed, the end-of-match report), as the one the
// title opens. The application sets the options once at start-up.
#include <memory>

#include "game/GameRoomScene.h"

namespace engine {
class Scene;
}

namespace MatchStart {

void setOptions(const GameRoomScene::Options& options);
const GameRoomScene::Options& options();

// A new scene holding the match screen built with options().
std::unique_ptr<engine::Scene> scene();

// Back to the defaults (tests).
void reset();

}  // namespace MatchStart
