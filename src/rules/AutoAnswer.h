#pragma once
#include "rules/FlowReport.h"
#include "rules/MatchFlow.h"

// Answers the human's questions the way the computer player would at a given level: the hinted card
// (or, on a blunder of the level, the last card of the hand), the better of two board cards, go or
// stop, four of a kind, card 32. The headless runner and the game's auto play both use it, so a match
// played on the screen with auto play ends exactly as the same match played headless.
//
// Its random draws come from the match table's generator, in the order the questions arrive.
class AutoAnswer {
  public:
    AutoAnswer(MatchFlow& flow, int level) : _flow(flow), _ai(flow.h, flow.rand) { _ai.level = level; }

    int answer(const FlowReport& r);
    int level() const { return _ai.level; }

  private:
    MatchFlow& _flow;
    MatgoAI _ai;
};
