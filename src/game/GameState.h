#pragma once
// Every process-wide value of the match screen, in one place: the screen's and the cards' shared
// pointers are references into GameState::state, so reset() (part of resetProcessState) clears
// them at once.

class GameRoomScene;
namespace engine {
class Sprite;
}

namespace GameState {

struct State {
    GameRoomScene* room = nullptr;  // GameRoomScene::getInstance: the match screen on show
    // The landing markers every card shares on the board layer (PaeNode.cpp).
    engine::Sprite* putOn = nullptr;
    engine::Sprite* putEmpty[3] = {nullptr, nullptr, nullptr};
};

extern State state;

// A fresh state; the nodes themselves belong to their scene and are left to it.
void reset();

}  // namespace GameState
