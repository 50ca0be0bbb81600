#pragma once
// HostActivity: everything the game asks of the program that hosts it (the store, ads, vibration,
// links, the leaderboard, its own pause menu and item list, the device identity).
//
// The game never talks to a host directly: it goes through HostBridge, which answers for a host
// that is not there. A host answers through the exported call-backs of HostCallbacks.h, never by
// calling into screens, so its answers always arrive on a later frame.

#include <cstdint>
#include <string>

class HostActivity {
  public:
    virtual ~HostActivity() = default;

    // ---- Store ---------------------------------------------------------------------------------
    // Buys the product the shop names through the product-id call-back; reports through
    // nativeBuySuccessCallback.
    virtual void purchaseAll() = 0;
    // Buys the skill pack of the main menu; reports through nativeBuySuccessCallback1.
    virtual void purchasePack1() = 0;

    // ---- Time, links, start-up -----------------------------------------------------------------
    // A day stamp (changes once a day, local time) for the daily refill.
    virtual int64_t getTimeOfDay() = 0;
    // n = 1..4: the target of banner n.
    virtual void bannerURL(int n) = 0;
    // The store page (for a review).
    virtual void openURL() = 0;
    virtual bool isTestSkillButtonShow() = 0;

    // ---- During a match ------------------------------------------------------------------------
    virtual void vibrate() = 0;
    virtual void showRanking() = 0;
    virtual void sendMessage() = 0;
    // Whether a rewarded video for `purpose` can be shown now.
    virtual bool isVideoAd(int purpose) = 0;
    // Plays it; reports completion (onVideoAdCompleted / ...Result) or a skip (onVideoAdSkipped).
    virtual void showUnityAds(int purpose) = 0;
    // Shows host menu n; the choice comes back through setMenuClick.
    virtual void showMenu(int n) = 0;
    // Shows the item list; the chosen skill comes back through setItemUse. The host never counts
    // the item down: the match spends it once the skill has taken something (SkillItems).
    virtual void showItem() = 0;
    // The back key, when no popup of the game wanted it.
    virtual void onBackPressed() = 0;
    // False while the host has something of its own in front of the game: touches are refused.
    virtual bool isEventProcess() = 0;

    // ---- Result screen -------------------------------------------------------------------------
    virtual void showad() = 0;
    virtual void showad2() = 0;
    virtual void setLevelInfo() = 0;

    // ---- Device --------------------------------------------------------------------------------
    virtual std::string getDeviceID() = 0;
    virtual std::string getPhoneNumber() = 0;
};
