#pragma once
#include <functional>
#include <memory>

#include "engine/Action.h"
#include "game/MatchView.h"

class OpponentSeat;
class PaeNode;
class TableView;

// The card motions the turn is made of, on the table's sprites: the throw of a played card onto the
// board, the lift of a card off the pile, and the flight into a capture pile. Each moves the sprite
// into the vector of its new place when it starts and calls `then` when the card is at rest.
//
// Durations written as S(t) are t seconds times the speed factor of the settings.
class CardMotions {
  public:
    CardMotions(TableView& table, MatchView match) : _table(table), _match(match) {}

    void setSpeed(float speed) { _speed = speed; }
    float speed() const { return _speed; }
    float S(float seconds) const { return seconds * _speed; }

    // The throw: up off the hand, a pause, down onto stack place of `slot` (the card is entered there
    // already; a bonus or blank card is not and takes the next free place), the land sound, the
    // landing marker, then `then`. `eventCode` 4 (a bbuk pile captured) lands with the strong hit.
    // The computer's card leaves from its back in the seat's fan and turns face up as it rises,
    // unless `fromHand` is false (a card already shown off throws from where it is).
    void throwPae(PaeNode* node, int slot, bool bonus, int eventCode, std::function<void()> then,
                  bool fromHand = true);

    // ---- the computer's fan of hand backs ----
    // The seat whose fan the computer's cards leave from and come back to; without one they come
    // from off the top of the screen.
    void setSeat(OpponentSeat* seat) { _seat = seat; }
    OpponentSeat* seat() const { return _seat; }
    // The place in the fan of the computer's card at hand position `handPos` (the hand keeps holes).
    int fanIndexOf(int handPos) const;
    // The computer's card takes back `index` of a fan of `count`: shut, at the back's size and turn.
    void putOnFan(PaeNode* node, int index, int count) const;
    // A card on its way into the hand (its back taken out of the fan by the caller) flies onto back
    // `index` of a fan of `count`, shutting on the way; there it hides and its back shows again.
    std::unique_ptr<engine::FiniteTimeAction> intoFan(PaeNode* node, int index, int count,
                                                      float duration) const;
    // A card rises off the pile, turns face up and waits; `then` runs when it is ready to travel.
    void liftFromPile(PaeNode* node, std::function<void()> then);
    // Into `player`'s pile of the card's kind, at the pile scale, with an exponential ease-out.
    void flyToPile(PaeNode* node, int player, float duration, std::function<void()> then);

  private:
    TableView& _table;
    MatchView _match;
    OpponentSeat* _seat = nullptr;
    float _speed = 1.4f;
};
