#pragma once
#include <memory>
#include <string>

#include "engine/Label.h"

// The texts of the in-match dialogs: Roboto-Medium 28, centred in a box, optionally stroked.
namespace InMatchText {

inline constexpr const char* kFont = "Roboto-Medium.ttf";

// A title line (box 400 x 60), its fill colour stroked in the same colour by default.
std::unique_ptr<engine::Label> title(const std::string& text, engine::Color3B color = engine::colors::white);
// A body text (box 400 x 300), white, unstroked.
std::unique_ptr<engine::Label> body(const std::string& text);

}  // namespace InMatchText
