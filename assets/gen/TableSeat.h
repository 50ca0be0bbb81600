#pragma once
// The opponent's seat at the match table: a round head-and-shoulders portrait of each of the 375
// opponents with its blink and talk overlays and its name, the glow that marks the computer's turn,
// the light under the human's hand on the human's turn, and the small backs of the computer's hand.
#include <string>
#include <vector>

#include "Plan.h"

namespace gen {

// `names` holds opponent n's name at index n - 1.
void addTableSeat(Plan& plan, const std::vector<std::string>& names);

}  // namespace gen
