#pragma once
// The question of the month-9 animal (card 32) once its owner has points enough: keep it an animal
// (열끗) or count it as a double pi. Its content is laid into a notice panel by the opener.
#include <functional>

namespace engine {
class Node;
}
class OOButton;

namespace GukjinQuestion {

// What the panel holds, for the opener and the tests.
struct Parts {
    engine::Node* title = nullptr;
    engine::Node* card = nullptr;
    OOButton* yol = nullptr;        // answers 0
    OOButton* ssangpi = nullptr;    // answers 1
    OOButton* viewBoard = nullptr;  // below the panel: hides the question to show the board
};

// Fills `panel` (a notice panel, origin at its lower left): the title at the top, the card in the
// middle, the two answers side by side above the panel's lower edge, the board-view button under the
// panel. `pick` gets 0 or 1; `viewBoard` runs on the board-view button. The buttons take the current
// touch level.
Parts fill(engine::Node* panel, std::function<void(int)> pick, std::function<void()> viewBoard);

}  // namespace GukjinQuestion
