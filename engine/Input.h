#pragma once
// Input as the director receives it: touches in design space (480 x 800, y up), the back key,
// typed text, and the window's own events. A window backend turns SDL events into these; tests
// post them directly. The director handles them all at the start of the next step.

#include <string>

#include "engine/Geometry.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        BackKey,        // Escape, Backspace (when no text field is editing), mouse "back" button
        TextInput,      // committed text (UTF-8), e.g. a Hangul syllable from the input method
        TextEditing,    // the input method's composition in progress (UTF-8, may be empty)
        TextBackspace,  // Backspace while a text field is editing
        TextReturn,     // Return while a text field is editing
        Quit,
        EnterBackground,
        EnterForeground,
        WindowChanged,  // shown again, resized, or made fullscreen: the picture must be drawn anew
        Key,            // a key that plays (text: its name, see KeyNames.h), when no text field edits
    };
    Kind kind = Kind::TouchBegan;
    int touchId = 0;
    Vec2 location;
    std::string text;
};

}  // namespace engine
