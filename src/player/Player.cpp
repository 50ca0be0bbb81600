/*
 * Keeps the human player's live state as references into Records::state, so assigning a whole
 * fresh record or session changes what these names read without rebinding them. The character in
 * play is worked on through session copies such as money and gameMode, which updateInfo moves to
 * and from the boy's or girl's record. Those copies must be stored before a record is written and
 * loaded after one is read. The stake is not part of the character record; it is derived from
 * gameMode and clearLevel.
 */
#include "player/Player.h"

#include "player/AIPlayer.h"
#include "player/CharacData.h"
#include "player/Records.h"
#include "player/SaturatingMoney.h"

namespace Player {

namespace {
PlayerRecord& rec = Records::state.player;
PlayerSession& ses = Records::state.session;
}  // namespace

std::string& name = rec.name;
std::string& message = rec.message;
int& avatarID = rec.avatarID;
int& ruby = rec.ruby;
int& takeAllCnt = rec.takeAllCnt;
int& takeKwangCnt = rec.takeKwangCnt;
int& takePiCnt = rec.takePiCnt;
int& doubleBoardMoney = rec.doubleBoardMoney;
int& invalidRound = rec.invalidRound;
int64_t& takeMaxMoney = rec.takeMaxMoney;
int& canUseGirl = rec.canUseGirl;
int& useCharac = rec.useCharac;
CharacRecord& boy = rec.boy;
CharacRecord& girl = rec.girl;
int& version = rec.version;
int& review = rec.review;
int& package1 = rec.package1;
int& package2 = rec.package2;
int& package3 = rec.package3;
int& package4 = rec.package4;
int& pansu = rec.pansu;
int& logintime = rec.logintime;
int& clearLevel = rec.clearLevel;
std::vector<int>& oddItems = rec.oddItems;

int64_t& money = ses.money;
int64_t& boardMoney = ses.boardMoney;
int& gameMode = ses.gameMode;
int& passedCnt = ses.passedCnt;
int& winner = ses.winner;
int& everMeet = ses.everMeet;
int& refillPansu = ses.refillPansu;
int& pushCount = ses.pushCount;
int& winCount = ses.winCount;
int& loseCount = ses.loseCount;
int& bannerNum = ses.bannerNum;
int& autoOnOff = ses.autoOnOff;
int& reviewOK = ses.reviewOK;
bool& isShowAd = ses.isShowAd;
bool& isSkillButton = ses.isSkillButton;

std::string& confuseKey = Records::state.keys.player;

void resetDefaults() {
    rec = PlayerRecord{};
    ses = PlayerSession{};
    confuseKey = Records::ScrambleKeys{}.player;
}

CharacRecord& current() {
    return useCharac != 0 ? girl : boy;
}

// Sets the working money, not the character record's: that keeps its old balance until
// updateInfo(false) runs.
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
    // Any non-zero gameMode takes the endless entry and ignores clearLevel.
    boardMoney = gameMode != 0 ? CharacData::boardMoneys[CharacData::kEndlessEntry]
                               : CharacData::boardMoneyAt(clearLevel);
}

void updateInfo(bool fromRecord) {
    // With -1, current() would pick the girl, so returning here keeps her record from being loaded
    // or overwritten.
    if (useCharac == -1) return;
    CharacRecord& r = current();
    if (fromRecord) {
        money = r.money;
        gameMode = r.gameMode;
        passedCnt = r.passedCnt;
        winner = r.winner;
        everMeet = r.everMeet;
        // Must follow the gameMode copy, since the stake depends on it; false keeps both push
        // counts.
        genBoardMoney(false);
    } else {
        r.money = money;
        r.gameMode = gameMode;
        r.passedCnt = passedCnt;
        r.winner = winner;
        r.everMeet = everMeet;
    }
}

// With money at INT64_MAX - 5, a delta of 10 gives INT64_MAX instead of wrapping.
int64_t changeMoneyAs(int64_t delta) {
    return money = Money::add(money, delta);
}

bool isBreak() {
    return money <= 0;
}

}  // namespace Player
