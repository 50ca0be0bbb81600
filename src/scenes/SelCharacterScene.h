#pragma once
// SelCharacterScene: the player picks the boy or the girl, opens the girl for rubies, revives a
// broke character and starts play. A start leads to the prologue while the story of the opponent
// is due, to the audition map when an endless pass has cleared its twenty, else to the versus
// screen.
//
// Records: the player record is saved before it is read back at a start, and read back only when
// the save succeeded (a failed save must not bring back an older file over a paid opening or
// revival); the player is told when a save failed. Each character keeps its ladder position in its
// own opponent file: the position the two share in the player file is taken from the opponent of
// the character that starts, so opening the girl (who starts afresh) never costs the boy his place.
#include <functional>
#include <memory>

#include "engine/Layer.h"
#include "widgets/OORadio.h"

namespace engine {
class AtlasLabel;
class Scene;
class Sprite;
}  // namespace engine
class OOButton;

// A character card: shows its selected or grey picture; a tap only reports, the screen decides.
class CharacterRadio : public OORadio {
  public:
    static std::unique_ptr<CharacterRadio> create(const std::string& onImage, const std::string& offImage,
                                                  bool state, int priority);
    using OORadio::OORadio;
    void onTapped(std::function<void()> fn) { _tapped = std::move(fn); }
    void touchEnded(engine::Touch& touch) override;

  private:
    std::function<void()> _tapped;
};

class SelCharacterScene : public engine::Layer {
  public:
    static constexpr int kLockTag = 231;
    static constexpr int kOpenPrice = 500;  // rubies
    static constexpr int kOpenPlays = 100;
    static constexpr int kRevivalPrice = 300;  // rubies

    static std::unique_ptr<engine::Scene> scene();
    static std::unique_ptr<SelCharacterScene> create();
    SelCharacterScene();
    ~SelCharacterScene() override;

    // The screen on screen, or null.
    static SelCharacterScene* current();

    // The check mark beside the chosen character; the start button only once one is chosen.
    void moveCheck();
    // The start button (and a tap on the chosen card): save, read back, then play or revive.
    void start();
    void startPlay();
    void popupRevival();
    void runRevival();
    void keyBackClicked() override;
    void onExit() override;

    // The card taps.
    void tapBoy();
    void tapGirl();

    // ---- What is on screen (tests, scripted checks) ---------------------------------------------
    CharacterRadio* boyRadio() const { return _boy; }
    CharacterRadio* girlRadio() const { return _girl; }
    engine::Sprite* checkMark() const { return _check; }
    OOButton* startButton() const { return _start; }
    OOButton* backButton() const { return _back; }
    bool startFlag() const { return _startFlag; }

  private:
    void choose(int charac);
    void openGirl();
    void startOver();
    void refreshMoney();

    CharacterRadio* _boy = nullptr;
    CharacterRadio* _girl = nullptr;
    engine::AtlasLabel* _boyMoney = nullptr;
    engine::AtlasLabel* _girlMoney = nullptr;
    engine::Sprite* _check = nullptr;
    OOButton* _start = nullptr;
    OOButton* _back = nullptr;
    bool _startFlag = true;
    bool _gone = false;
};
