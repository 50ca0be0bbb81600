#pragma once
// Every process-wide value of the story screens, in one place: the screens' shared pointers and
// the next match's options are references into ScenesState::state, so reset() (part of
// resetProcessState) puts them back at once.

#include "game/GameRoomScene.h"

class MenuScene;
class SelCharacterScene;

namespace ScenesState {

struct State {
    MenuScene* menu = nullptr;            // MenuScene::getInstance: the main menu on show
    SelCharacterScene* select = nullptr;  // the character selection on show
    GameRoomScene::Options matchOptions;  // MatchStart::options: how the next match opens
};

extern State state;

void reset();

}  // namespace ScenesState
