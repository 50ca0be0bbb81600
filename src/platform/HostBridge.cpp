/*
 * Forwards each call to the one installed host, or answers in its place when there is none:
 * actions do nothing and questions return a fixed value. The pointer is read afresh on each call,
 * so installing or removing a host takes effect with the next one.
 */
#include "platform/HostBridge.h"

#include "platform/PlatformState.h"

namespace HostBridge {
namespace {
// In PlatformState::state, so the process reset uninstalls it.
HostActivity*& host = PlatformState::state.host;
}  // namespace

// Swaps the pointer without telling or deleting the former host, so its owner must install null or
// another host before destroying it.
void install(HostActivity* h) {
    host = h;
}
HostActivity* installed() {
    return host;
}

void purchaseAll() {
    if (host) host->purchaseAll();
}
void purchasePack1() {
    if (host) host->purchasePack1();
}
int64_t getTimeOfDay() {
    return host ? host->getTimeOfDay() : 0;
}
void bannerURL(int n) {
    if (host) host->bannerURL(n);
}
void openURL() {
    if (host) host->openURL();
}
bool isTestSkillButtonShow() {
    return host && host->isTestSkillButtonShow();
}
void vibrate() {
    if (host) host->vibrate();
}
void showRanking() {
    if (host) host->showRanking();
}
void sendMessage() {
    if (host) host->sendMessage();
}
bool isVideoAd(int purpose) {
    return host && host->isVideoAd(purpose);
}
// With no host neither a completion nor a skip is queued, so a flow that waits for one has to ask
// isVideoAd() first.
void showUnityAds(int purpose) {
    if (host) host->showUnityAds(purpose);
}
void showMenu(int n) {
    if (host) host->showMenu(n);
}
void showItem() {
    if (host) host->showItem();
}
void onBackPressed() {
    if (host) host->onBackPressed();
}
// An unreachable host must not freeze the game: touches are then always allowed.
bool isEventProcess() {
    return !host || host->isEventProcess();
}
void showad() {
    if (host) host->showad();
}
void showad2() {
    if (host) host->showad2();
}
void setLevelInfo() {
    if (host) host->setLevelInfo();
}
std::string getDeviceID() {
    return host ? host->getDeviceID() : std::string();
}
std::string getPhoneNumber() {
    return host ? host->getPhoneNumber() : std::string();
}

}  // namespace HostBridge
