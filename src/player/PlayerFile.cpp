/*
 * Turns the player's record into the scrambled file "player" and back, and writes the plain
 * ranking summary. Saving first stores the working copies in the character record, then formats,
 * scrambles and writes; loading runs those steps in reverse. A load that yields no record still
 * leaves usable values, by way of init(), and returns false.
 */
#include "player/Confuser.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/RecordFormat.h"
#include "player/Records.h"
#include "player/SaturatingMoney.h"
#include "player/SaveFile.h"

namespace Player {

namespace {

// Saving and loading both call this, so the scrambling must undo itself when run twice with the
// same key.
std::string scrambled(std::string line, const std::string& key) {
    Confuser::run(line.data(), line.size(), key.data(), key.size());
    return line;
}

// Defaults for this file only: the settings and the opponent files are left as they are.
void startFresh() {
    // Replacing the record first makes useCharac 0, so init() starts the boy with 30 000.
    Records::state.player = PlayerRecord{};
    init();
}

}  // namespace

bool save() {
    updateInfo(false);
    const std::string line = RecordFormat::formatPlayer(Records::state.player, Prefs::version);
    return SaveFile::write(Prefs::getDataPath() + "player", scrambled(line, confuseKey));
}

bool load() {
    const std::string path = Prefs::getDataPath() + "player";
    SaveFile::ReadResult file = SaveFile::read(path);
    switch (file.status) {
        case SaveFile::ReadStatus::missing:
            init();
            return false;
        case SaveFile::ReadStatus::unreadable:
            SaveFile::markUnreadable(path, file.why);
            startFresh();
            return false;
        case SaveFile::ReadStatus::notARecord:
            SaveFile::keepAsBad(path, file.why);
            startFresh();
            return false;
        case SaveFile::ReadStatus::ok:
            break;
    }
    auto parsed = RecordFormat::parsePlayer(scrambled(std::move(file.bytes), confuseKey));
    if (!parsed.value) {
        SaveFile::keepAsBad(path, parsed.error);
        startFresh();
        return false;
    }
    Records::state.player = std::move(*parsed.value);
    // The record must be in place first: the working copies and the stake are taken from it.
    updateInfo(true);
    return true;
}

bool saveRankingInfo(int lastWinner, int64_t lastTotalScore, int64_t lastMoney) {
    updateInfo(false);
    RecordFormat::RankingFields r;
    r.clearLevel = clearLevel;
    r.winCount = winCount;
    r.loseCount = loseCount;
    r.lastWinner = lastWinner;
    r.lastTotalScore = lastTotalScore;
    r.lastMoney = lastMoney;
    return SaveFile::write(Prefs::getDataPath() + "player_ranking", RecordFormat::formatRanking(r));
}

}  // namespace Player
