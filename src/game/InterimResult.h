#pragma once

class GameRoomScene;

// What happens after a match until the result screen takes over: the records are settled the way the
// result screen's confirm button settles them (counts, ranking, the next opponent when this one is
// ruined, the revival of a ruined player, the best gain), then, after a short pause, the next deal.
namespace InterimResult {
void show(GameRoomScene& room);
}
