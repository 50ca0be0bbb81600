#pragma once
#include "rules/H2.h"
#include "rules/Rand48.h"

// Every decision of the computer player: the card to play, which of two board cards to take, go on
// after a four of a kind, card 32, go or stop. Weaker levels blunder more often; a blunder inverts a
// decision or plays the last card of the hand. Decisions read the match state and draw from the match
// table's generator only where a rule says so, so a seed replays them.
class MatgoAI {
  public:
    MatgoAI(H2& h, Rand48& rand) : _h(h), _rand(rand) {}

    int level = 0;      // the opponent's ladder index, or 19 for a practice opponent
    int pushCount = 0;  // how often the current opponent has pushed; it blunders more once it has

    bool isMistake(int ignored = 0);
    // The card to play: a blunder of the level plays the last card (one draw, the computer only);
    // otherwise writes the move codes (H2::findEatPae) and returns chooseCard().
    int decideThrowPae(int player);
    // The preferred card for the player given its move codes, by the capture rules when some card
    // captures and by the throw-away rules when none does. Reads the match only; draws nothing.
    static int chooseCard(const H2& h, int player, const int (&codes)[2][10]);
    // One rule of each list, by itself: the hand position it picks, or 99. The card choice above is
    // the first of these that picks a card, rule by rule.
    int decideInEatPossiblePaes(int player, int rule, int pass = 0);
    int decideInEatImpossiblePaes(int player, int rule);
    int decideSamePae(int slot, int player);
    bool decidePresident(int player);
    bool decideMove9P(int player);
    bool decideGoStop(int player);

  private:
    // A draw is below 2^31, so the remainder in 32 bits is the same; a 64-bit division costs
    // several times as much.
    int random(int n) {
        return static_cast<int>(static_cast<uint32_t>(_rand.lrand48()) % static_cast<uint32_t>(n));
    }

    H2& _h;
    Rand48& _rand;
};
