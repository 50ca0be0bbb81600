#pragma once
#include <functional>

class GameRoomScene;

// The match screen's side of the host's pause menu and item list: the pause and skill buttons ask
// the host, the back key goes to the popup stack first and then to the host, and the host's answers
// (delivered on the next frame) resume, ask whether to quit, open the settings, show the ranking or
// the message screen, or run a skill.
namespace InMatchMenu {

void install(GameRoomScene& room);

// The host's menu answer: 1 resume, 2 quit question, 3 settings, 5 ranking, 6 message, kMenuShop the
// shop; others nothing.
void menuChoice(GameRoomScene& room, int choice);

// What kMenuMainMenu does: the story screens are built above this folder, so the application hands
// the way there in (empty: the entry does nothing).
void setMainMenuOpener(std::function<void()> open);

}  // namespace InMatchMenu
