#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Geometry.h"
#include "game/BoardLayout.h"
#include "game/MatchView.h"

class MatchDisplays;
class PaeNode;
namespace engine {
class Node;
}

// The table of the match screen: the card sprites and where they lie (pile, board, both hands, the
// eight capture piles), the hint marks, and the figures around the cards (MatchDisplays).
//
// It reads the match through a MatchView and never changes it. Each card has exactly one sprite,
// kept in exactly one of the vectors below; moving a card between places of the match moves its
// sprite between vectors (sendPae). The motions that carry sprites there are CardMotions'.
class TableView {
  public:
    explicit TableView(MatchView match);
    ~TableView();

    // ---- building ----
    // The mission node, the board layer and the upper layer go onto `screen` (z 1, 2, 3); the
    // displays are built once `screen` holds everything that lies under them (buildDisplays).
    void build(engine::Node& screen, int touchLevel);
    void buildDisplays();
    // A new match: every sprite of the last one goes with the board layer, the displays start over.
    void clear();

    MatchDisplays& displays() { return *_displays; }
    const MatchDisplays& displays() const { return *_displays; }
    engine::Node* boardLayer() const { return _boardLayer; }
    engine::Node* missionNode() const { return _missionNode; }
    const MatchView& match() const { return _match; }

    // ---- sprites ----
    // A new card sprite on the board layer, at the table scale, its taps going to onCardTapped.
    PaeNode* newPae(int card);
    // The blank card a bomb leaves in the hand: the one sprite a turn may create.
    PaeNode* newBombBlank();
    std::function<void(PaeNode*)> onCardTapped;
    // Between the first turn and the result; sprites made then are counted (tests keep it at 0).
    void setInTurn(bool on) { _inTurn = on; }
    int spritesCreatedInTurns() const { return _spritesCreatedInTurns; }
    int bombBlanksCreated() const { return _bombBlanksCreated; }

    std::vector<PaeNode*>& giriPot() { return _giriPot; }
    std::vector<PaeNode*>& boardPot() { return _boardPot; }
    std::vector<PaeNode*>& handPot() { return _handPot; }
    std::vector<PaeNode*>& oppHandPot() { return _oppHandPot; }
    std::vector<PaeNode*>& gonePot() { return _gonePot; }  // thrown blanks: on no place of the match
    std::vector<PaeNode*>& handOf(int player) { return player == 0 ? _handPot : _oppHandPot; }
    std::vector<PaeNode*>& eatPot(int player, int pot) { return _eatPots[player][pot]; }
    const std::vector<PaeNode*>& giriPot() const { return _giriPot; }
    const std::vector<PaeNode*>& boardPot() const { return _boardPot; }
    const std::vector<PaeNode*>& handPot() const { return _handPot; }
    const std::vector<PaeNode*>& oppHandPot() const { return _oppHandPot; }
    const std::vector<PaeNode*>& gonePot() const { return _gonePot; }
    const std::vector<PaeNode*>& eatPot(int player, int pot) const { return _eatPots[player][pot]; }
    const OORect& eatRect(int player, int pot) const { return _eatRects[player][pot]; }

    // The first sprite of `pot` showing `card`, or null.
    PaeNode* findPaeInPot(const std::vector<PaeNode*>& pot, int card) const;
    // Moves `node` from whichever vector holds it to the end of `to`; returns it (null stays null).
    PaeNode* sendPae(std::vector<PaeNode*>& to, PaeNode* node);
    // The capture pile `card` goes to for `player` (the blank card goes to no pile).
    std::vector<PaeNode*>& eatPotFor(int player, int card);
    // Where `card` lies once it has been added to its pile.
    engine::Vec2 eatDest(int player, int card) const;

    // ---- layout ----
    // Re-spaces a capture pile (all its cards, or all but the last, which is on its way in): the
    // cards at rest slide to their new places over kPileSlideSeconds.
    void arrangeEatPot(std::vector<PaeNode*>& pot, EatPot kind, bool all);
    static constexpr int kPileSlideTag = 0x9115;
    static constexpr float kPileSlideSeconds = 0.12f;
    void arrangeEatPots(int player);
    void updateBoardPot();
    // The deal's hand, still face down: sprite i takes hand card i's face and rests in slot i.
    void updateHandPaePos();
    // The hand once cards have left or joined it: every card keeps its face and slides over
    // `seconds` into the slot of its place in the hand (0: at once). A card of the hand never changes
    // its face while the player can see it.
    void closeUpHand(float seconds);
    // The action tag of a hand card's slide into its slot.
    static constexpr int kHandSlideTag = 0x51de;
    // True while a card of the human's hand slides to its place: a tap then could land on the
    // neighbour sliding under the finger, so the hand takes none.
    bool handSettling() const;
    void updateHandPae();
    void updateEatArea();
    // The stack place of `card` on `slot`; a card not entered there yet takes the first free place
    // (the top place when the slot is full).
    int stackPlaceOf(int slot, int card) const;
    // Once a second while the human chooses: every stack shows its next card on top.
    void cycleStacks();
    // The z-order of the next moving card; every moved card takes the next value.
    int nextZ() { return ++_zCounter; }
    void setZCounter(int z) { _zCounter = z; }

    // ---- the hint ----
    // Marks the hinted hand card and the board card it would take (slots and positions of the hint).
    void showHint(int handPos, int boardSlot);
    void clearHint();
    PaeNode* hintHandNode() const { return _hintHandNode; }
    PaeNode* hintBoardNode() const { return _hintBoardNode; }

  private:
    std::vector<PaeNode*>* potOf(PaeNode* node);
    // Straight, at the table scale, on top of the hand's earlier cards, in hand slot `i`.
    void restInHandSlot(PaeNode* n, int i, float seconds);

    MatchView _match;
    int _touchLevel = 0;
    engine::Node* _missionNode = nullptr;
    engine::Node* _boardLayer = nullptr;
    engine::Node* _upperLayer = nullptr;
    std::unique_ptr<MatchDisplays> _displays;

    std::vector<PaeNode*> _giriPot, _boardPot, _handPot, _oppHandPot, _gonePot;
    std::vector<PaeNode*> _eatPots[2][4];
    OORect _eatRects[2][4];
    PaeNode* _hintHandNode = nullptr;
    PaeNode* _hintBoardNode = nullptr;
    engine::Node* _hintBoardMark = nullptr;
    int _zCounter = 0;
    int _cycleOffset = 0;
    bool _inTurn = false;
    int _spritesCreatedInTurns = 0;
    int _bombBlanksCreated = 0;
};
