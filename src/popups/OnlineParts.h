#pragma once
// Small pieces the online screens share: the avatar pictures, the TrueType labels, the outcome of a
// request as the screens report it.

#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Label.h"

namespace engine {
class Sprite;
}

namespace OnlineParts {

inline constexpr int kAvatarCount = 20;

// The picture file of avatar 0-19 (numbered from 1 in sel_avatar/avatar/); "" for any other number.
std::string avatarImage(int avatar);
// The avatar's picture, or null for a number outside 0-19 (no avatar chosen yet).
std::unique_ptr<engine::Sprite> avatarSprite(int avatar);

// A "Roboto-Medium.ttf" label (Hangul falls back to the Nanum font).
std::unique_ptr<engine::Label> label(const std::string& text, float size, engine::Size box,
                                     engine::TextHAlign h, engine::Color3B colour);

// A click sound for the close buttons, while the sound setting is on.
std::string closeSound();

}  // namespace OnlineParts
