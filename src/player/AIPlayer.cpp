#include "player/AIPlayer.h"

#include "player/CharacData.h"
#include "player/Confuser.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/RecordFormat.h"
#include "player/SaturatingMoney.h"
#include "player/SaveFile.h"

namespace AIPlayer {

int id = 0;
std::string name;
int64_t money = 0;
int aiLevel = 0;
int sex = 1;
int pushCount = 0;

// Ten bytes, none of them zero.
std::string confuseKey = Prefs::keySetting("MATGO_OPP_KEY", "Hw4tu0pp!z");

void resetDefaults() {
    id = 0;
    name.clear();
    money = 0;
    aiLevel = 0;
    sex = 1;
    pushCount = 0;
    confuseKey = Prefs::keySetting("MATGO_OPP_KEY", "Hw4tu0pp!z");
}

void init(int newId, bool endless) {
    id = newId;
    name.clear();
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
    if (file.status == SaveFile::ReadStatus::missing) {
        init(0, false);
        return false;
    }
    const auto parsed =
        file.status == SaveFile::ReadStatus::ok
            ? RecordFormat::parseOpp(scrambled(std::move(file.bytes)))
            : RecordFormat::Parsed<RecordFormat::OppFields>{std::nullopt, "it cannot be read"};
    if (!parsed.value) {
        SaveFile::keepAsBad(path, parsed.error);
        init(0, false);
        return false;
    }
    id = parsed.value->id;
    money = parsed.value->money;
    sex = 1;
    aiLevel = id;
    return true;
}

}  // namespace AIPlayer
