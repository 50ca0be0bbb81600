#pragma once
// StartScreen: the game opened straight on one of its screens (matgo --start NAME), with the
// records of the data folder, for checks and for people who test a screen without playing up to
// it. The screen stands on the main menu's backdrop; once it is closed, a tap on the backdrop
// opens it again and the back key asks whether to quit.
//
// Names: "shop" (the shop on its first tab), "pansu" (the play-count shop), "ranking" (the
// server's ranking), "gift" (the gift box), "profile" (the profile editor), and the story screens
// themselves: "menu" (the main menu), "select" (character selection), "prologue", "audition" (the
// audition map), "vs" (the versus screen of the current opponent).

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace StartScreen {

const std::vector<std::string>& names();
bool isKnown(const std::string& name);

// Loads the records, then builds the scene. Null for an unknown name.
std::unique_ptr<engine::Scene> scene(const std::string& name);

}  // namespace StartScreen
