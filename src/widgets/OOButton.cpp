#include "widgets/OOButton.h"

std::string OOButton::_commonClickSound;
