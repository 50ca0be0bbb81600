/*
 * Holds the current opponent and moves it to and from the file of the character in play. The names
 * below are references into Records::state, so a change through either is seen by both. save
 * writes only id and money, scrambled; load unscrambles with the same key, parses, and derives the
 * other strength fields again. When load finds no usable record it falls back to init(0, false).
 */
#include "player/AIPlayer.h"

#include "player/CharacData.h"
#include "player/Confuser.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/RecordFormat.h"
#include "player/Records.h"
#include "player/SaturatingMoney.h"
#include "player/SaveFile.h"

namespace AIPlayer {

int& id = Records::state.opponent.id;
std::string& name = Records::state.opponent.name;
int64_t& money = Records::state.opponent.money;
int& aiLevel = Records::state.opponent.aiLevel;
int& sex = Records::state.opponent.sex;
int& pushCount = Records::state.opponent.pushCount;

std::string& confuseKey = Records::state.keys.opponent;

void resetDefaults() {
    // Assigned in place, so the references above stay bound to the same object.
    Records::state.opponent = Records::OpponentRecord{};
    confuseKey = Records::ScrambleKeys{}.opponent;
}

void init(int newId, bool endless) {
    id = newId;
    name.clear();
    // The endless bankroll ignores newId; otherwise moneyAt clamps it, so an id past the table is
    // harmless here.
    money = endless ? CharacData::moneys[CharacData::kEndlessEntry] : CharacData::moneyAt(newId);
    pushCount = 0;
    sex = 1;
    aiLevel = newId;
}

int64_t changeMoneyAs(int64_t delta) {
    return money = Money::add(money, delta);
}

int matchLevel() {
    return Player::gameMode != 0 ? 19 : aiLevel;
}

std::string fileName() {
    return Player::useCharac == 0 ? "opp_boy" : "opp_girl";
}

namespace {
// Serves both directions, since a second XOR with the same key restores the line. It works on its
// own copy.
std::string scrambled(std::string line) {
    Confuser::run(line.data(), line.size(), confuseKey.data(), confuseKey.size());
    return line;
}
}  // namespace

bool save() {
    if (Player::useCharac == -1) return false;
    return SaveFile::write(Prefs::getDataPath() + fileName(),
                           scrambled(RecordFormat::formatOpp({id, money})));
}

bool load() {
    if (Player::useCharac == -1) return false;
    const std::string path = Prefs::getDataPath() + fileName();
    SaveFile::ReadResult file = SaveFile::read(path);
    if (file.status != SaveFile::ReadStatus::ok) {
        if (file.status == SaveFile::ReadStatus::unreadable) SaveFile::markUnreadable(path, file.why);
        if (file.status == SaveFile::ReadStatus::notARecord) SaveFile::keepAsBad(path, file.why);
        init(0, false);
        return false;
    }
    const auto parsed = RecordFormat::parseOpp(scrambled(std::move(file.bytes)));
    if (!parsed.value) {
        SaveFile::keepAsBad(path, parsed.error);
        init(0, false);
        return false;
    }
    // name and pushCount are not in the file and keep their present values here, whereas init
    // clears them.
    id = parsed.value->id;
    money = parsed.value->money;
    sex = 1;
    aiLevel = id;
    return true;
}

}  // namespace AIPlayer
