#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/CharacRecord.h"

// The four save files as lines of text, apart from the globals and from the disk: a record is formatted
// into a line, and a line is read back into a record or rejected with the reason. Nothing here touches
// a global, so these readers are what the fuzz target exercises.
namespace RecordFormat {

// Counts and positions the game itself cannot exceed; a file beyond them is not a record of ours.
inline constexpr int kMaxLadderCount = 1000000;

struct PlayerFields {
    std::string name, message;
    int avatarID = -1;
    int ruby = 1000000;
    int takeAllCnt = 1, takeKwangCnt = 1, takePiCnt = 1, doubleBoardMoney = 1, invalidRound = 1;
    int64_t takeMaxMoney = 0;
    int canUseGirl = 444;
    int useCharac = 0;
    CharacRecord boy, girl;
    int version = 0;
    int review = 0;
    int package1 = 0, package2 = 0, package3 = 0, package4 = 0;
    int pansu = 30;
    int logintime = 10000;
    int clearLevel = 0;
    std::vector<int> oddItems;  // read after field 35; never written

    bool operator==(const PlayerFields&) const = default;
};

struct OppFields {
    int id = 0;
    int64_t money = 0;
    bool operator==(const OppFields&) const = default;
};

struct SettingFields {
    int vibration = 1, sound = 1, speed = 1, background = 0, isFirstPlay = 1;
    bool operator==(const SettingFields&) const = default;
};

struct RankingFields {
    int clearLevel = 0, winCount = 0, loseCount = 0, lastWinner = 0;
    int64_t lastTotalScore = 0, lastMoney = 0;
};

// A line read back, or the reason it is not a record.
template <class T>
struct Parsed {
    std::optional<T> value;
    std::string error;
};

// Formatting. Text fields are cleaned of commas; the version written is the given one, not the
// field's (files always carry the current version).
std::string formatPlayer(const PlayerFields& p, int writtenVersion);
std::string formatOpp(const OppFields& o);
std::string formatSetting(const SettingFields& s);
std::string formatRanking(const RankingFields& r);

Parsed<PlayerFields> parsePlayer(std::string_view line);
Parsed<OppFields> parseOpp(std::string_view line);
Parsed<SettingFields> parseSetting(std::string_view line);

}  // namespace RecordFormat
