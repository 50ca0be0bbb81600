#pragma once
#include "rules/H2.h"
#include "rules/Rand48.h"

// The rule object of a match: the reset, the missions and the shuffle, the deal, the opening checks
// and where a played or flipped card lands. It holds no state of its own; everything is in the H2 it
// works on, and every random draw comes from the match table's generator, in the order a seed replays.
class MatgoPlay {
  public:
    MatgoPlay(H2& h, Rand48& rand) : _h(h), _rand(rand) {}

    // ---- a new match: init, setMission, shuffleH2, then distributeH2(0..6) ----
    void init();
    void setMission();  // five draws: month, its multiplier, set, its multiplier, which one is in force
    void shuffleH2();
    void distributeH2(int step);
    // Step 8 of the deal: the human's hand is sorted before it is turned face up.
    void sortHumanHand() { H2::sortPaes(_h.playerPaes[0], 10); }

    // Gathers the dealt board by month onto the first slot of each month. When a month's four cards
    // all lie on the board the first player captures them; their card numbers are written to
    // `captured` (room for 8) and the count is returned.
    int gatherBoard(int* captured);

    // Records a four of a kind newly found in the player's hand; true when one was found by this call.
    bool checkPresidentH2(int player);

    // ---- one turn ----
    // After the card to play is in H2::throwPae[0] (and out of the hand): finds its companions and
    // its board slot. True when it has two companions in hand (a bomb or a shake is possible).
    bool checkHandToBoard(int player);
    int checkThrowHandH2Effect(int player);  // lays the played card; returns an event code
    int findGiri2BoardPos();                 // finds the flipped card's slot (or the empty slot)
    int checkGiriH2Effect(int player);       // lays the flipped card; returns an event code

    // The first free stack position of a slot from `from` on, or -1 when all seven are taken.
    int firstFreePos(int slot, int from) const;
    // Puts a card at the first free stack position of a slot from `from` on.
    void stackOnSlot(int slot, int from, int card);
    // Lays a card alone in the empty slot found by the last landing search (H2::boardEmptyIdx).
    void putOnEmptySlot(int card);

  private:
    H2& _h;
    Rand48& _rand;
};
