#pragma once
// G: small process-wide services of the game. Here: the text dictionary.

namespace G {

// The text stored under `key` in the dictionary "strings.xml" (a property list of key/string
// pairs), loaded through the running director's files on the first call and kept for the life
// of the process. A key the dictionary lacks (or a missing or broken dictionary) yields the key
// itself and is logged once per key. The returned pointer stays valid until resetText().
// Null yields "".
const char* getText(const char* key);

// 1 while the match screen is up (it sets it when it opens), else 0: popups that open both over a
// match and over the menus (the settings) dim the screen only over the menus.
extern int& playMode;  // in PlatformState::state

// Forgets the dictionary and the logged misses, so the next call loads again (tests).
void resetText();

}  // namespace G
