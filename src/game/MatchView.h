#pragma once
#include "rules/H2.h"

// What the table, the displays and the effects may know of the match: its state, read only.
//
// Only the flow changes the match; everything that draws it holds one of these, so a picture can
// never write the state it shows. The view stays valid while the match table it was made from lives
// (the scene owns both).
class MatchView {
  public:
    explicit MatchView(const H2& state) : _state(&state) {}

    const H2& state() const { return *_state; }
    // The player to move: 0 the human, 1 the computer.
    int now() const { return _state->now; }
    bool humanTurn() const { return _state->now == 0; }

  private:
    const H2* _state;
};
