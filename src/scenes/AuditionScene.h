#pragma once
// AuditionScene: the ladder told as auditions, four stages of five opponents, then the top star.
// It shows each stage cleared, current or locked, plays the clear animation of a stage just won and
// leads into the versus screen for the next opponent.
//
// The stage index comes from StoryRules (held to the four stages and the top star whatever the
// count), so a count past the audition shows every stage cleared and the top star, and the
// top-star ceremony (which restarts the count in the endless passes) runs only at twenty.
#include <array>
#include <memory>

#include "engine/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine
class OOButton;

class AuditionScene : public engine::Layer {
  public:
    static std::unique_ptr<engine::Scene> scene();
    AuditionScene();

    // To the versus screen; the first of this and the back key wins.
    void goVsScene();
    void keyBackClicked() override;

    // ---- What is on screen (tests, scripted checks) ---------------------------------------------
    OOButton* stageButton(int n) const { return n >= 0 && n < 4 ? _stages[size_t(n)] : nullptr; }
    // The stage's marks: the light of the current one, the veil and lock of a locked one, the
    // stamp of a cleared one (null when the stage has none of that kind).
    engine::Node* light(int n) const { return mark(_lights, n); }
    engine::Node* lock(int n) const { return mark(_locks, n); }
    engine::Node* stamp(int n) const { return mark(_stamps, n); }
    // Whether tapping stage n leads on.
    bool opensVersus(int n) const { return n >= 0 && n < 4 && _opens[size_t(n)]; }
    int clearAnimationStage() const { return _animated; }
    OOButton* topStar() const { return _topStar; }
    OOButton* startButton() const { return _start; }
    bool leaveFlag() const { return _leave; }

  private:
    using Marks = std::array<engine::Node*, 4>;
    static engine::Node* mark(const Marks& m, int n) { return n >= 0 && n < 4 ? m[size_t(n)] : nullptr; }
    void playClear(int n);
    void showTopStar(bool popIn);

    std::array<OOButton*, 4> _stages{};
    Marks _lights{}, _locks{}, _stamps{};
    std::array<bool, 4> _opens{};
    OOButton* _topStar = nullptr;
    OOButton* _start = nullptr;
    int _animated = -1;
    bool _leave = false;
};
