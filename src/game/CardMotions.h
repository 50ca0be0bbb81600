#pragma once
#include <functional>

#include "game/MatchView.h"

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
    void throwPae(PaeNode* node, int slot, bool bonus, int eventCode, std::function<void()> then);
    // A card rises off the pile, turns face up and waits; `then` runs when it is ready to travel.
    void liftFromPile(PaeNode* node, std::function<void()> then);
    // Into `player`'s pile of the card's kind, at the pile scale, with an exponential ease-out.
    void flyToPile(PaeNode* node, int player, float duration, std::function<void()> then);

  private:
    TableView& _table;
    MatchView _match;
    float _speed = 1.4f;
};
