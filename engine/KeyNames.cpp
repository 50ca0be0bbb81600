/*
 * Maps SDL key codes to the short names that screens use, with keypad digits sharing the names of
 * the main row; 0 and other unlisted keys give an empty string.
 */
#include "engine/KeyNames.h"

#include <SDL_keycode.h>

namespace engine {

std::string keyName(int key) {
    if (key >= SDLK_1 && key <= SDLK_9) return std::string(1, char('1' + (key - SDLK_1)));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, char('1' + (key - SDLK_KP_1)));
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('a' + (key - SDLK_a)));
    switch (key) {
        case SDLK_LEFT:
            return "left";
        case SDLK_RIGHT:
            return "right";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return "enter";
        default:
            return {};
    }
}

}  // namespace engine
