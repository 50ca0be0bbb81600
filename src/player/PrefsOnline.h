#pragma once
// The records the game-server client fills from the server's answers: the ranking lists, the
// player's own place and the gifts waiting for this device. Process-wide like the rest of Prefs.

#include <cstdint>
#include <string>
#include <vector>

// What a gift gives: a number of uses of one of the five match skills.
enum GiftKind : int32_t {
    GIFT_INVALID_ROUND = 1,
    GIFT_DOUBLE_MONEY = 2,
    GIFT_TAKE_KWANG = 3,
    GIFT_TAKE_PI = 4,
    GIFT_TAKE_ALL = 5,
};

struct RankItem {
    std::string nickname;
    std::string message;
    int32_t rank = 0;
    int32_t avatar = 0;
    int64_t score = 0;
};

struct GiftItem {
    int32_t id = 0;  // the server's number of the gift
    GiftKind kind = GIFT_TAKE_PI;
    int32_t count = 0;
    std::string sender = " ";
};

namespace Prefs {

extern std::vector<RankItem> ranks;  // the list last asked for, best first
extern RankItem myRank;              // the player's own place in that list
extern std::vector<GiftItem> gifts;  // in the server's order
extern std::string rankType;         // "week_best", "own_asset" or "honor_edifice"
extern std::string versionStr;       // this game's version, as the server's version check knows it
extern bool versionOK;               // the last version check said this version is current

// Puts the records above back to their defaults (tests, a clean start).
void resetOnline();

}  // namespace Prefs
