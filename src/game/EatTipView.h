#pragma once
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "widgets/OOPopup.h"

class PaeNode;

// The tip over a capture pile: a bubble with every card of the pile at a readable size, pointing at
// the pile with its tail. Any touch closes it.
class EatTipView : public OOPopup {
  public:
    // side 0: the human's piles (the bubble sits above the tail), else the computer's (it hangs below).
    static std::unique_ptr<EatTipView> create(int side, const std::vector<PaeNode*>& cards);

    struct Layout {
        int columns = 0, rows = 0;
        float bubbleW = 0, bubbleH = 0;
        engine::Vec2 tail;                // anchor (0.5, 0) of the tail
        engine::Vec2 bubble;              // anchor (0.5, 0) of the bubble
        std::vector<engine::Vec2> cells;  // lower-left corner of each card
    };
    // The layout for `n` cards whose first and last sprites lie at first and last.
    static Layout layout(int side, int n, engine::Vec2 first, engine::Vec2 last, float tailHeight);

    EatTipView(int side, const std::vector<PaeNode*>& cards) : _side(side), _cards(cards) {}
    bool init() override;
    bool touchBegan(engine::Touch& touch) override;

  private:
    int _side;
    const std::vector<PaeNode*>& _cards;  // the screen's pile: read while building, never kept
};
