#pragma once
#include <cstdint>

// The doubling factors of one player at the end of a match, each 1 where it does not apply.
//
// H2::doubleFactors fills them from the match state and H2::calcDouble stores their product, so the
// result screen's breakdown and the doubles that the money is paid on are one computation: a factor
// shown is always a factor paid.
struct DoubleFactors {
    int64_t shake = 1;         // 2^(shakes and bombs made)
    int64_t meongbak = 1;      // 7 or more yol: 2
    int64_t gwangbak = 1;      // the loser has no kwang: 2
    int64_t pibak = 1;         // the loser has too few pi: 2
    int64_t go = 1;            // from the third go on: 2^(go calls - 2)
    int64_t monthMission = 1;  // the month mission's multiplier, when it is this player's
    int64_t setMission = 1;    // the set mission's multiplier, when it is this player's
    int64_t gobak = 1;         // the other player called go first: 2
    int64_t push = 1;          // 2^(pushes of both players): a push doubles both alike
    int64_t nagari = 1;        // the match after a drawn match: 2

    // Both missions together, saturated like the product.
    int64_t mission() const;
    // All factors multiplied in the order above, saturated at the int64 limits.
    int64_t product() const;
};
