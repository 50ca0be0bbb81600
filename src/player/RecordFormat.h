#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/PlayerRecord.h"
#include "player/Records.h"

// The four save files as lines of text, apart from the globals and from the disk: a record is formatted
// into a line, and a line is read back into a record or rejected with the reason. Nothing here touches
// a global, so these readers are what the fuzz target exercises.
namespace RecordFormat {

// The player record is the one of PlayerRecord.h; its field list there drives both directions.
using PlayerFields = PlayerRecord;

struct OppFields {
    int id = 0;
    int64_t money = 0;
    bool operator==(const OppFields&) const = default;
};

using SettingFields = Records::GameSettings;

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
