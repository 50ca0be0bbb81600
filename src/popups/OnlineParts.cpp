/*
 * Builds the avatar pictures, labels and close sound for the online screens, with unusable input
 * answered by an empty name or a null pointer.
 */
#include "popups/OnlineParts.h"

#include "engine/Sprite.h"
#include "player/Prefs.h"

namespace OnlineParts {

std::string avatarImage(int avatar) {
    if (avatar < 0 || avatar >= kAvatarCount) return "";
    // Avatar 0 is "1.png" and avatar 19 is "20.png".
    return "sel_avatar/avatar/" + std::to_string(avatar + 1) + ".png";
}

std::unique_ptr<engine::Sprite> avatarSprite(int avatar) {
    const std::string file = avatarImage(avatar);
    // An empty name marks a number out of range, so no sprite is requested for it.
    return file.empty() ? nullptr : engine::Sprite::create(file);
}

std::unique_ptr<engine::Label> label(const std::string& text, float size, engine::Size box,
                                     engine::TextHAlign h, engine::Color3B colour) {
    auto l = engine::Label::create(text, "Roboto-Medium.ttf", size, box, h, engine::TextVAlign::Center);
    if (l) l->setColor(colour);
    return l;
}

std::string closeSound() {
    return Prefs::sound ? "bgm/button_2.ogg" : "";
}

}  // namespace OnlineParts
