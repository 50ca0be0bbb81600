/*
 * Makes the two label kinds of the in-match dialogs; both return null when the label cannot be
 * created.
 */
#include "popups/InMatchText.h"

using namespace engine;

namespace InMatchText {

std::unique_ptr<Label> title(const std::string& text, Color3B color) {
    auto l = Label::create(text, kFont, 28, {400, 60}, TextHAlign::Center, TextVAlign::Center);
    if (!l) return l;
    l->setColor(color);
    // Stroking in the fill colour makes the letters heavier instead of outlining them.
    l->enableStroke(color, 1.0f);
    return l;
}

std::unique_ptr<Label> body(const std::string& text) {
    auto l = Label::create(text, kFont, 28, {400, 300}, TextHAlign::Center, TextVAlign::Center);
    if (l) l->setColor(colors::white);
    return l;
}

}  // namespace InMatchText
