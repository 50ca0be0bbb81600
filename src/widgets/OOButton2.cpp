#include "widgets/OOButton2.h"

std::string OOButton2::_commonClickSound;
