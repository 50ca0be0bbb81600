/*
 * Claims touches through the shared claimsTouch, with a host check that always agrees.
 */
#include "widgets/OOButtonBase2.h"

bool OOButtonBase2::touchBegan(engine::Touch& touch) {
    return claimsTouch(touch, [] { return true; });
}
