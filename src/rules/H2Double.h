#pragma once

// What each entry of H2::checkDoubles[player] holds: the doubling kinds of a match. Entries 4 and
// 9-11 are never used, and the row keeps its
// width of 13, so each kind keeps its place in the simulator's logs.
//
// The factors a player's total is multiplied by are read from these entries by H2::calcDouble:
// shakes and pushes as powers of two, the missions through H2::missionDoubles, the rest as they are.
enum H2Double {
    H2D_SHAKES = 0,         // shakes and bombs made; factor 2^n
    H2D_MEONGBAK = 1,       // 2 with seven or more yol, else 1
    H2D_GWANGBAK = 2,       // 2 when the loser has no kwang against three or more, else 1
    H2D_PIBAK = 3,          // 2 when the loser has 1..7 pi against ten or more, else 1
    H2D_MONTH_MISSION = 5,  // 2 when the month mission is this player's
    H2D_SET_MISSION = 6,    // 2 when the set mission is this player's
    H2D_PUSHES = 7,         // pushes carried into this match
    H2D_GO_FIRST = 8,       // 1 when this player called go while the other had not
    H2D_DRAWN_MATCH = 12,   // 2 in the match that follows a drawn match
    H2D_COUNT = 13,
};
