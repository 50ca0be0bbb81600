#pragma once
// OOPopupManager: the stack of open popups, most recent on top, so the back key reaches only the
// topmost one. The stack does not own its popups (the scene graph does); a popup is on it from
// its initialisation until it leaves the scene or is destroyed.

#include <vector>

class OOPopup;

class OOPopupManager {
  public:
    static void push(OOPopup* popup);
    // Removes and returns the top (null when empty). While onPansuPopup is set the removed popup
    // first makes its parent redraw (OOPopup::reEnter).
    static OOPopup* pop();
    static OOPopup* top();
    static bool isTop(const OOPopup* popup);
    static bool isEmpty();
    // Hands the back key to the top popup and returns true; false (nothing done) when empty.
    // While the host has a window of its own in front (isEventProcess false) the key goes to the
    // host instead (HostBridge::onBackPressed) and the answer is true.
    static bool back();
    // Kept for the screens that call it when they leave; the stack empties itself as popups go.
    static void init() {}

    // Takes `popup` off wherever it is (a popup that leaves while not on top, or that is destroyed
    // without ever being shown). Nothing when it is not on the stack.
    static void remove(const OOPopup* popup);
    static int size() { return int(_popups.size()); }

    // Set while the play-count shop is open: it redraws its figures after a popup above it closes.
    static bool& onPansuPopup;  // in WidgetsState::state

  private:
    static std::vector<OOPopup*>& _popups;  // in WidgetsState::state
};
