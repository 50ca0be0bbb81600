#include "player/Player.h"

#include "player/AIPlayer.h"
#include "player/CharacData.h"
#include "player/Prefs.h"
#include "player/SaturatingMoney.h"

namespace Player {

std::string name;
std::string message;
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
int refillPansu = 20;
int logintime = 10000;
int clearLevel = 0;
std::vector<int> oddItems;
int64_t money = 0;
int64_t boardMoney = CharacData::boardMoneys[0];
int gameMode = 0, passedCnt = 0, winner = 0, everMeet = 0;
int pushCount = 0;
int winCount = 0, loseCount = 0;
int bannerNum = 0, autoOnOff = 0, reviewOK = 0;
bool isShowAd = true, isSkillButton = true;

// Ten bytes, none of them zero.
std::string confuseKey = Prefs::keySetting("MATGO_PLAYER_KEY", "h2Ma7go#Pq");

void resetDefaults() {
    name.clear();
    message.clear();
    avatarID = -1;
    ruby = 1000000;
    takeAllCnt = takeKwangCnt = takePiCnt = doubleBoardMoney = invalidRound = 1;
    takeMaxMoney = 0;
    canUseGirl = 444;
    useCharac = 0;
    boy = girl = CharacRecord{};
    version = 0;
    review = 0;
    package1 = package2 = package3 = package4 = 0;
    pansu = 30;
    refillPansu = 20;
    logintime = 10000;
    clearLevel = 0;
    oddItems.clear();
    money = 0;
    boardMoney = CharacData::boardMoneys[0];
    gameMode = passedCnt = winner = everMeet = 0;
    pushCount = 0;
    winCount = loseCount = 0;
    bannerNum = autoOnOff = reviewOK = 0;
    isShowAd = isSkillButton = true;
    confuseKey = Prefs::keySetting("MATGO_PLAYER_KEY", "h2Ma7go#Pq");
}

CharacRecord& current() {
    return useCharac != 0 ? girl : boy;
}

void init() {
    money = useCharac != 0 ? 1000000 : 30000;
    gameMode = passedCnt = winner = everMeet = pushCount = clearLevel = winCount = loseCount = 0;
    current().moneyBeforeBreak = 0;
    current().isBroke = 0;
    boardMoney = CharacData::boardMoneys[0];
}

void reset() {
    money = 30000;
    gameMode = winner = everMeet = pushCount = 0;
    current().moneyBeforeBreak = 0;
    current().isBroke = 0;
    // The position may lie past the table after endless passes; the table read is clamped.
    boardMoney = CharacData::boardMoneyAt(clearLevel);
}

void genBoardMoney(bool resetPush) {
    if (resetPush) {
        pushCount = 0;
        AIPlayer::pushCount = 0;
    }
    boardMoney = gameMode != 0 ? CharacData::boardMoneys[CharacData::kEndlessEntry]
                               : CharacData::boardMoneyAt(clearLevel);
}

void updateInfo(bool fromRecord) {
    if (useCharac == -1) return;
    CharacRecord& r = current();
    if (fromRecord) {
        money = r.money;
        gameMode = r.gameMode;
        passedCnt = r.passedCnt;
        winner = r.winner;
        everMeet = r.everMeet;
        genBoardMoney(false);
    } else {
        r.money = money;
        r.gameMode = gameMode;
        r.passedCnt = passedCnt;
        r.winner = winner;
        r.everMeet = everMeet;
    }
}

int64_t changeMoneyAs(int64_t delta) {
    return money = Money::add(money, delta);
}

bool isBreak() {
    return money <= 0;
}

}  // namespace Player
