#include "widgets/OOButtonBase2.h"

bool OOButtonBase2::touchBegan(engine::Touch& touch) { return isVisible() && _enabled && touchHits(touch); }
