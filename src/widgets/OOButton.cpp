/*
 * Binds the class-wide click sound to its string in WidgetsState.
 */
#include "widgets/OOButton.h"

#include "widgets/WidgetsState.h"

std::string& OOButton::_commonClickSound = WidgetsState::state.buttonClickSound;
