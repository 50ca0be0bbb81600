#include "player/Confuser.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/RecordFormat.h"
#include "player/SaturatingMoney.h"
#include "player/SaveFile.h"

namespace Player {

namespace {

RecordFormat::PlayerFields collect() {
    RecordFormat::PlayerFields p;
    p.name = name;
    p.message = message;
    p.avatarID = avatarID;
    p.ruby = ruby;
    p.takeAllCnt = takeAllCnt;
    p.takeKwangCnt = takeKwangCnt;
    p.takePiCnt = takePiCnt;
    p.doubleBoardMoney = doubleBoardMoney;
    p.invalidRound = invalidRound;
    p.takeMaxMoney = takeMaxMoney;
    p.canUseGirl = canUseGirl;
    p.useCharac = useCharac;
    p.boy = boy;
    p.girl = girl;
    p.version = version;
    p.review = review;
    p.package1 = package1;
    p.package2 = package2;
    p.package3 = package3;
    p.package4 = package4;
    p.pansu = pansu;
    p.logintime = logintime;
    p.clearLevel = clearLevel;
    return p;
}

void apply(RecordFormat::PlayerFields&& p) {
    name = std::move(p.name);
    message = std::move(p.message);
    avatarID = p.avatarID;
    ruby = p.ruby;
    takeAllCnt = p.takeAllCnt;
    takeKwangCnt = p.takeKwangCnt;
    takePiCnt = p.takePiCnt;
    doubleBoardMoney = p.doubleBoardMoney;
    invalidRound = p.invalidRound;
    takeMaxMoney = p.takeMaxMoney;
    canUseGirl = p.canUseGirl;
    useCharac = p.useCharac;
    boy = p.boy;
    girl = p.girl;
    version = p.version;
    review = p.review;
    package1 = p.package1;
    package2 = p.package2;
    package3 = p.package3;
    package4 = p.package4;
    pansu = p.pansu;
    logintime = p.logintime;
    clearLevel = p.clearLevel;
    oddItems = std::move(p.oddItems);
}

std::string scrambled(std::string line, const std::string& key) {
    Confuser::run(line.data(), line.size(), key.data(), key.size());
    return line;
}

}  // namespace

bool save() {
    updateInfo(false);
    const std::string line = RecordFormat::formatPlayer(collect(), Prefs::version);
    return SaveFile::write(Prefs::getDataPath() + "player", scrambled(line, confuseKey));
}

bool load() {
    const std::string path = Prefs::getDataPath() + "player";
    SaveFile::ReadResult file = SaveFile::read(path);
    if (file.status == SaveFile::ReadStatus::missing) {
        init();
        return false;
    }
    auto parsed = file.status == SaveFile::ReadStatus::ok
                      ? RecordFormat::parsePlayer(scrambled(std::move(file.bytes), confuseKey))
                      : RecordFormat::Parsed<RecordFormat::PlayerFields>{std::nullopt, "it cannot be read"};
    if (!parsed.value) {
        SaveFile::keepAsBad(path, parsed.error);
        // Defaults for this file only: the settings and the opponent files are left as they are.
        apply(RecordFormat::PlayerFields{});
        init();
        return false;
    }
    apply(std::move(*parsed.value));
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
