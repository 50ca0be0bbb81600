#pragma once

class GameRoomScene;

// Opens the result screen over the match screen after a settled match; its confirm button (or a
// push, a revival, a new opponent) starts the next match on the same screen.
class ResultPopup;

namespace ResultScreen {
void show(GameRoomScene& room);
// The command line's auto play on the result screen (see the matgo --help text).
void playAutomatically(ResultPopup* popup, bool pushes);
}  // namespace ResultScreen
