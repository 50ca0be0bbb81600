#pragma once
// OOPriorityManager: hands out touch priorities so that whatever is made later is served first.
//
// The touch dispatcher serves low numbers first, so the counter only runs down: a popup takes a
// fresh level (one lower than anything before), the widgets built inside it share that level and,
// registering after the popup, are served before its swallowing layer. The counter never goes
// back up while the game runs, so a fresh level is never one handed out before.
class OOPriorityManager {
  public:
    static constexpr int kStart = 2147483647;

    // fresh: lowers the counter by one and returns the new number. Otherwise returns the current
    // number (the level of the popup or scene being built).
    static int genPriority(bool fresh);
    // Back to kStart (tests; the game never calls it).
    static void init();
    static void updateBasePriority(int priority);

  private:
    static int& _priority;  // in WidgetsState::state
};
