#pragma once
// VsScene: the next opponent introduced before a match. Both portraits blink and talk, the name and
// money bands slide in, then a short exchange of speech pictures (three lines of the opponent, two
// of the player; one line of a top star in the endless passes) and the VS animation; the next touch
// opens the match screen. The exchange is shown once per opponent: a second visit goes straight to
// the VS animation.
#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class VsScene : public engine::Layer {
  public:
    static constexpr int kLastStep = 4;  // steps 0..4: opponent, player, opponent, player, opponent

    static std::unique_ptr<engine::Scene> scene();
    VsScene();

    void runOppTalk();
    void runPlayerTalk();
    // The VS animation; only its first call does anything.
    void startVSEffect();

    bool touchBegan(engine::Touch& touch) override;
    void keyBackClicked() override;

    // ---- What is on screen (tests, scripted checks) ---------------------------------------------
    int step() const { return _step; }
    bool talkSkipped() const { return _skipTalk; }
    bool bandsArrived() const { return _bandsArrived; }
    bool ready() const { return _ready; }
    int vsEffects() const { return _vsEffects; }
    // The picture files of the speech lines shown so far, in order.
    const std::vector<std::string>& linesShown() const { return _linesShown; }
    engine::Sprite* stageTitle() const { return _title; }
    engine::Sprite* opponentPortrait() const { return _oppFace; }
    engine::Sprite* playerPortrait() const { return _playerFace; }

  private:
    void onBandsArrived();
    void showLine(bool opponent, const std::string& file);
    void talk(engine::Sprite* mouth);
    void stopMouths();
    void openMatch();

    engine::Sprite* _title = nullptr;
    engine::Sprite* _oppFace = nullptr;
    engine::Sprite* _oppMouth = nullptr;
    engine::Sprite* _oppEyes = nullptr;
    engine::Sprite* _playerFace = nullptr;
    engine::Sprite* _playerMouth = nullptr;
    engine::Sprite* _playerEyes = nullptr;
    engine::Sprite* _oppBand = nullptr;
    engine::Sprite* _playerBand = nullptr;
    engine::Sprite* _oppLine = nullptr;
    engine::Sprite* _playerLine = nullptr;
    std::vector<std::string> _linesShown;
    int _step = 0;
    int _topStarDraw = 0;
    int _vsEffects = 0;
    bool _skipTalk = false;
    bool _bandsArrived = false;
    bool _ready = false;
    bool _leaving = false;
};
