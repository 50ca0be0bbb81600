#pragma once
// MenuScene: the hub of the story screens. It plays the main music, shows the two characters and
// offers the shop, the settings, the help, the ready button (character selection), the skill-pack
// offer, one cross-promotion banner with its install reward, the daily refill of free plays, the
// one-time review reward and the exit question.
//
// The host's answers about the skill pack and an install arrive on later frames, when the menu may
// be gone: attachStore() credits them on the records whatever screen is up, and the menu (if it is
// still there) only shows the notice.
#include <memory>

#include "engine/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine
class OOButton;

class MenuScene : public engine::Layer {
  public:
    static constexpr int kPackSkills = 50;    // of each of the five skills in the skill pack
    static constexpr int kPackPlays = 200;    // plays in the skill pack
    static constexpr int kInstallPlays = 20;  // the install reward
    static constexpr int kReviewRubies = 50;

    static std::unique_ptr<engine::Scene> scene();
    MenuScene();
    ~MenuScene() override;

    // The menu on screen, or null.
    static MenuScene* current();

    // Hooks the skill pack's and the install's answers to the records (call after resetHostCallbacks).
    static void attachStore();
    // The skill pack's answer, credited and saved when it begins with "success"; true then. The
    // notice goes to the menu when it is up, else to the running scene.
    static bool packBought(const std::string& result);
    // The install's answer: marks the banner slot the player tapped, when its reward is still open.
    static void installReported(const std::string& result);

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // ---- The player's moves ----------------------------------------------------------------------
    void ready();
    void loginReset();
    void openShop();
    void openSettings();
    void openHelp();
    void openGifts();
    void openRanking();
    void offerPack();
    void goBannerGame();
    void bannerMove();
    // Scheduled every second after a banner tap: grants the install reward once it is reported.
    void packageON(float dt);

    // ---- What is on screen (tests, scripted checks) ---------------------------------------------
    bool newDay() const { return _newDay; }
    int bannerState() const { return _bannerState; }
    OOButton* banner() const { return _banner; }
    OOButton* readyButton() const { return _ready; }
    OOButton* shopButton() const { return _shop; }
    OOButton* settingButton() const { return _setting; }
    OOButton* helpButton() const { return _help; }
    OOButton* packButton() const { return _pack; }
    OOButton* giftButton() const { return _gifts; }
    OOButton* rankingButton() const { return _ranking; }

  private:
    void startMusic();
    void buildBanner();
    void offerReview();
    void packageOK();
    void reviewOK();

    engine::Sprite* _bg = nullptr;
    OOButton* _banner = nullptr;
    OOButton* _slide[2] = {nullptr, nullptr};
    OOButton* _ready = nullptr;
    OOButton* _shop = nullptr;
    OOButton* _setting = nullptr;
    OOButton* _help = nullptr;
    OOButton* _pack = nullptr;
    OOButton* _gifts = nullptr;
    OOButton* _ranking = nullptr;
    int _bannerState = 0;
    bool _newDay = false;
    bool _leave = true;
};
