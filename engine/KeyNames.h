#pragma once
// The keys a screen may play with, by name, as the window reports them (InputEvent::Kind::Key) and
// tests post them (Director::postKey): "1" to "9" (the main row or the keypad), "left", "right",
// "enter", and the letters "a" to "z". Escape and Backspace are the back key, F11 and Alt+Enter
// the window's own.

#include <string>

namespace engine {

// The name of an SDL key code, or empty for a key that does not play.
std::string keyName(int sdlKeycode);

}  // namespace engine
