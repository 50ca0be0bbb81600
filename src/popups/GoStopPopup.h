#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "rules/GoStopAnswer.h"
#include "widgets/OOPopup.h"

namespace engine {
class ColorLayer;
}

// The go/stop question: "go number N?", the money a stop would bring, go and stop buttons, and a
// button that hides the question so the board can be looked at (the next touch brings it back).
//
// The money shown is points x the stake x the doubling product of the human, so the opener passes
// the product with the points and the number of the go being asked.
class GoStopPopup : public OOPopup {
  public:
    static std::unique_ptr<GoStopPopup> create(int points, int goNumber, int64_t doubles);

    // Runs after the popup has started to close. Must be set by the opener.
    std::function<void(GoStopAnswer)> onAnswer;

    // The buttons' actions, also used by the auto-answer policy. Only the first answer counts.
    void answer(GoStopAnswer value);
    static int64_t stopMoney(int points, int64_t boardMoney, int64_t doubles);
    bool isBoardView() const;

    GoStopPopup(int points, int goNumber, int64_t doubles)
        : _points(points), _goNumber(goNumber), _doubles(doubles) {}
    bool init() override;
    bool touchBegan(engine::Touch& touch) override;

  private:
    engine::ColorLayer* _backdrop = nullptr;
    int _points;
    int _goNumber;
    int64_t _doubles;
};
