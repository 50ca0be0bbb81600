#pragma once
// The buttons that answer a notice (yes, no, OK, a choice): each takes the notice away and then goes
// on with the caller's flow, and the notice answers once (see OOPopup::answerOnce).

#include <functional>
#include <string>

#include "engine/Geometry.h"

class OOButton;
class OOPopup;
namespace engine {
class Node;
}

// A button `image` at `at` on `panel` (the notice's panel, or the notice itself) that removes
// `dialog` and then runs `then` (may be empty: the answer only closes). The button takes the current
// touch level, the dialog's, so it is served before the dialog's own layer. Null when the image
// cannot be loaded.
OOButton* addAnswerButton(OOPopup* dialog, engine::Node* panel, const std::string& image, engine::Vec2 at,
                          std::function<void()> then = nullptr);
