#pragma once
// DesktopHost: the host on a desktop computer. What a phone's host app does with its own screens,
// this one draws as overlays above the game (HostOverlay), answering through the exported
// call-backs exactly as a phone's host would, so the game cannot tell the difference:
//   showMenu       the pause menu: resume 1, quit 2, settings 3, ranking 5, message 6, shop kMenuShop,
//                  main menu kMenuMainMenu
//   showItem       the item list: take all pi 1, take all kwang 2, take all cards 3, each with the
//                  count the player owns; choosing reports it (the match spends it when the skill
//                  took something); none left: disabled
//   purchase*      a simulated store: product and price, confirm or cancel; never real money
//   showUnityAds   a rewarded video as a countdown; watched to the end: completion call-back of its
//                  purpose (1 the result screen's, else the match screen's); skipped or closed:
//                  onVideoAdSkipped, so the flow that waited goes on without the reward
//   showad(2)      interstitials, only with the setting on
//   vibrate        a short shake of the running scene
//   links          logged; opened in the browser only with the setting on
//   showRanking    a local board from the saved records; sendMessage copies a brag text to the
//                  clipboard; onBackPressed asks whether to quit; setLevelInfo is logged
// isEventProcess is false while an overlay is open. Install with HostBridge::install(&host); the
// host must outlive its installation and the director must exist while overlays are shown.

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "platform/HostActivity.h"
#include "platform/desktop/DesktopSettings.h"

class HostOverlay;

class DesktopHost : public HostActivity {
  public:
    // dataFolder (with its trailing '/') holds the device id file.
    DesktopHost(DesktopSettings settings, std::string dataFolder);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    void purchaseAll() override;
    void purchasePack1() override;
    int64_t getTimeOfDay() override;
    void bannerURL(int n) override;
    void openURL() override;
    bool isTestSkillButtonShow() override { return _settings.testSkillButton; }
    void vibrate() override;
    void showRanking() override;
    void sendMessage() override;
    bool isVideoAd(int purpose) override;
    void showUnityAds(int purpose) override;
    void showMenu(int n) override;
    void showItem() override;
    void onBackPressed() override;
    bool isEventProcess() override { return _overlay == nullptr; }
    void showad() override;
    void showad2() override;
    void setLevelInfo() override;
    std::string getDeviceID() override;
    std::string getPhoneNumber() override { return {}; }  // a desktop has none

    // The open overlay, or null.
    HostOverlay* overlay() const { return _overlay; }
    const DesktopSettings& settings() const { return _settings; }
    // Closes the open overlay as if its window were dismissed (what it waited for is reported as
    // cancelled or skipped).
    void dismiss();

    static constexpr int kShakeTag = 0x5ac;
    static constexpr const char* kDeviceIdFile = "device_id";

  private:
    struct Row {
        std::string text;
        bool enabled;
        std::function<void()> report;  // what choosing it reports, after the overlay closed
    };
    // Opens an overlay in place of any open one (which is dismissed). onDismiss runs when it goes
    // without a choice (the back key, a replacement, its scene going away).
    HostOverlay* open(const std::string& title, const std::string& body, std::vector<Row> rows,
                      std::function<void()> onDismiss);
    void choose(const std::function<void()>& report);
    void overlayGone();
    void openLink(const std::string& what, const std::string& url);
    void interstitial(const char* which);
    void showNote(const std::string& title, const std::string& body);

    DesktopSettings _settings;
    std::string _dataFolder;
    std::string _deviceId;
    HostOverlay* _overlay = nullptr;
    engine::Vec2 _shakeRest;
    std::function<void()> _onDismiss;
};
