#pragma once
// HostCallbacks: the host's answers, and where the game hooks in to receive them.
//
// A host answers by calling the exported functions below (their names are the ones the host
// looks up, so they stay as they are). Each only stores its argument and queues the work; the
// work runs on the next Director step (in its timer phase), never inside the call. That keeps a
// host that answers from inside a touch handler, or from another thread, from changing a screen
// in the middle of its own frame.
//
// When the queued work runs it calls the matching handler of hostCallbacks() as set at that
// moment; an empty handler means nobody is listening any more (the screen left) and the answer
// is dropped. Screens set their handlers when they open and clear them when they leave.

#include <functional>
#include <string>

struct HostCallbacks {
    // Pause-menu choice: 1 resume, 2 quit question, 3 settings, 5 ranking, 6 message; the desktop
    // host's own entries from kMenuShop on.
    std::function<void(int choice)> menuClick;
    // Item list choice: 1 take all pi, 2 take all kwang, 3 take all captured cards.
    std::function<void(int skill)> itemUse;
    // A rewarded video of purpose 2 or 3 (the match screen's) was watched to the end.
    std::function<void()> videoAdCompleted;
    // The rewarded video of purpose 1 (the result screen's) was watched to the end.
    std::function<void()> videoAdCompletedResult;
    // A rewarded video was closed before its end: the flow that waited for it goes on without
    // the reward. Carries the purpose the video was started with.
    std::function<void(int purpose)> videoAdSkipped;
    // Store outcomes: a text beginning with "success" means the purchase went through.
    std::function<void(const std::string& result)> buySuccess;      // the shop's product
    std::function<void(const std::string& result)> buySuccess1;     // the skill pack
    std::function<void(const std::string& result)> packageSuccess;  // an install reward
    // Asked (synchronously) by the host during a purchase: the product the shop chose.
    std::function<std::string()> productID;
};

// The pause-menu entries a desktop host adds to the phone's: they lead to screens a phone reaches
// from its own menus (numbers apart from the phone's, which leave the others meaningless).
inline constexpr int kMenuShop = 10;
inline constexpr int kMenuMainMenu = 11;  // the story screens' main menu

// The one registry of the process.
HostCallbacks& hostCallbacks();

// Clears every handler and drops answers not yet delivered (tests, a screen that goes away).
void resetHostCallbacks();

// Starts delivery on the current director: answers posted from other threads, or before the
// director existed, are then handed over every step. Call once after creating the director.
void attachHostCallbacks();

// How many answers wait for their frame.
int pendingHostCallbacks();

// ---- The exported call-backs -------------------------------------------------------------------
// Safe to call from any thread. Text arguments are copied at once (null is taken as "").
extern "C" {
const char* Java_com_vorlek_game_vodavuvizad01_nativeProductID();
void Java_com_vorlek_game_vodavuvizad01_nativeBuySuccessCallback(const char* result);
void Java_com_vorlek_game_vodavuvizad01_nativeBuySuccessCallback1(const char* result);
void Java_com_vorlek_game_vodavuvizad01_nativePackageSuccessCallback(const char* result);
void Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdCompleted();
void Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdCompletedResult();
void Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdSkipped(int purpose);
void Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(int choice);
void Java_com_vorlek_game_diviz01_vodavuvizad01_setItemUse(int skill);
}
