#pragma once
#include <functional>
#include <memory>

#include "widgets/OOPopup.h"

namespace engine {
class ColorLayer;
}

// The choice between two board cards of one month: the player taps the card to capture.
class SelPaePopup : public OOPopup {
  public:
    static std::unique_ptr<SelPaePopup> create(engine::Node* opener, int firstCard, int secondCard);

    // 0 the first card, 1 the second; may be left empty. Runs after the popup started to close.
    std::function<void(int)> onAnswer;

    // Only the first answer counts.
    void answer(int value);
    int firstCard() const { return _first; }
    int secondCard() const { return _second; }

    SelPaePopup(engine::Node* opener, int first, int second)
        : _opener(opener), _first(first), _second(second) {}
    bool init() override;
    bool touchBegan(engine::Touch& touch) override;

  private:
    engine::Node* _opener;
    engine::ColorLayer* _backdrop = nullptr;
    int _first, _second;
};
