/*
 * Binds this class's click sound to a string separate from OOButton's.
 */
#include "widgets/OOButton2.h"

#include "widgets/WidgetsState.h"

std::string& OOButton2::_commonClickSound = WidgetsState::state.button2ClickSound;
