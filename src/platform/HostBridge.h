#pragma once
// HostBridge: the game's one way into the host (HostActivity.h).
//
// At most one host is installed at a time; the bridge does not own it. With none installed every
// call behaves as a host that cannot be reached: nothing is shown or bought, events are allowed
// (isEventProcess true), no video is ready, the day stamp is 0, the test skill button is hidden
// and the device strings are empty. So tests and headless runs need no host at all.

#include <cstdint>
#include <string>

#include "platform/HostActivity.h"

namespace HostBridge {

// Installs `host` (null uninstalls). The host must outlive its installation.
void install(HostActivity* host);
HostActivity* installed();

void purchaseAll();
void purchasePack1();
int64_t getTimeOfDay();
void bannerURL(int n);
void openURL();
bool isTestSkillButtonShow();
void vibrate();
void showRanking();
void sendMessage();
bool isVideoAd(int purpose);
void showUnityAds(int purpose);
void showMenu(int n);
void showItem();
void onBackPressed();
bool isEventProcess();
void showad();
void showad2();
void setLevelInfo();
std::string getDeviceID();
std::string getPhoneNumber();

}  // namespace HostBridge
