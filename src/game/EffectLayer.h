#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Layer.h"
#include "game/MatchView.h"
#include "rules/H2Effect.h"

namespace engine {
class Sprite;
}

// The full-screen layer over the board that plays the match effects: one at a time, each with its
// pictures, sound or voice, and a completion call-back that continues the turn.
//
// Every effect's end comes from one timer on the layer, so a picture that fails to load leaves only a
// gap on screen: the timing and the call-back stay as they are.
class EffectLayer : public engine::Layer {
  public:
    static std::unique_ptr<EffectLayer> create();

    // The match whose events are shown (kwang lists, go counts, the mission cards), read only.
    void setMatch(MatchView match) { _match = match; }
    // The node a bbuk shakes and that carries what outlives an effect (the match screen).
    void setStage(engine::Node* stage) { _stage = stage; }
    // Runs when the mission's cards have flown to their places beside the board.
    std::function<void()> onMissionShown;

    // Plays effect `effect` (an H2Effect) with its argument (a player, a board slot, or -1) and calls
    // `done` right after its end step. Values outside 0..H2E_NONE are refused and `done` runs on the next
    // frame.
    void run(int effect, std::function<void()> done, int value);
    // True from run() until the end step.
    bool isPlaying() const { return _running; }
    int lastEffect() const { return _lastEffect; }
    // How long an effect lasts from run() to its call-back, in seconds.
    static float duration(int effect);
    // The farthest a bbuk's shake moves the match screen from its place, in points.
    static constexpr float kBbukShakeMost = 10;

  private:
    void end();
    engine::Sprite* picture(const std::string& file, float x, float y, int z = 0);
    engine::Sprite* frame(const std::string& name, float x, float y, int z = 0);
    void playSound(const std::string& name);
    void playVoice(const std::string& name);
    bool humanTurn() const;

    void jjok();
    void bbuk();
    void ddadak();
    void eatBbuk(int slot);
    void bomb();
    void ssul();
    void kwang(int n, int player);
    void godori();
    void dan(int effect);
    void alert(int effect, int player);
    void nagari();
    void chongtong(int player);
    void go(int player);
    void stop();
    void mission();

    std::optional<MatchView> _match;
    engine::Node* _stage = nullptr;
    std::function<void()> _done;
    bool _running = false;
    int _lastEffect = H2E_NONE;
    float DR = 1.4f;
    // A four of a kind was just shown: the next go or stop is its holder's decision. Kept here, so
    // the screen never writes the match state.
    bool _afterFour = false;
    unsigned long _shakeRand = 20250101;  // the screen's own random numbers, never the match's
};
