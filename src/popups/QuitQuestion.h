#pragma once
// The question "게임을 종료하시겠습니까?" with yes and no, asked from the pause menu and from the
// result screen's out button. No closes it; yes closes it and runs `onYes` (which ends the game).

#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Label.h"

class NoticePopup;
namespace engine {
class Node;
}

// Opens the question over `parent` at `zOrder`; null when the notice cannot be built.
NoticePopup* openQuitQuestion(engine::Node* parent, int zOrder, std::function<void()> onYes);

// A text of a notice panel in the game's font, centred on `at` in its box.
engine::Label* addPanelText(engine::Node* panel, const std::string& text, float size, engine::Size box,
                            engine::Vec2 at, engine::Color3B color = engine::colors::white,
                            engine::TextHAlign align = engine::TextHAlign::Center);
