#pragma once
// The report the game sends after every match: the player's money, rubies and best winnings
// ("update_score"), so the rankings follow the play. It shows nothing over the result screen and
// tells the player nothing: a report that cannot be sent (no server, another request running, a
// device not registered yet) is logged, and the next match's report carries the newer figures.

namespace ScoreReport {

// Starts the report; false when it was not sent.
bool send();

}  // namespace ScoreReport
