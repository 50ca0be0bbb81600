#include "player/Ladder.h"

#include <algorithm>
#include <cstdint>

#include "player/AIPlayer.h"
#include "player/MatchMoney.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/SaturatingMoney.h"

namespace Ladder {

void processAIBreak(long randomDraw) {
    ++Player::passedCnt;
    Player::winner = static_cast<int>((randomDraw < 0 ? -(randomDraw % 2) : randomDraw % 2));
    Player::everMeet = 1;
    ++Player::clearLevel;
    // The first pass ends at its 375th opponent and the count carries on into the first endless pass;
    // every later pass starts counting from 0.
    if (Player::passedCnt >= kLadderLength) {
        if (Player::gameMode > 0) Player::passedCnt = 0;
        ++Player::gameMode;
    }
    AIPlayer::init(Player::clearLevel, Player::gameMode != 0);
    Prefs::savePlayerSetting();
    Player::genBoardMoney(true);
}

namespace {

// Both sides' pushes, added without overflow whatever the records hold.
int64_t pushesSoFar() {
    return int64_t{Player::pushCount} + AIPlayer::pushCount;
}

}  // namespace

int pushOffer(int winner) {
    if (pushesSoFar() >= kMaxPushes) {
        Player::pushCount = AIPlayer::pushCount = 0;
        return 0;
    }
    if (winner != 0) return 0;
    return pushBadge();
}

int pushBadge() {
    const int pushes = static_cast<int>(std::clamp<int64_t>(pushesSoFar(), 0, kMaxPushes - 1));
    return 1 << (pushes + 1);
}

void runPush() {
    Player::genBoardMoney(false);
    Player::money = MatchMoney::playerOldMoney;
    AIPlayer::money = MatchMoney::aiOldMoney;
}

void pushByPlayer() {
    ++Player::pushCount;
    runPush();
}

void pushByComputer() {
    ++AIPlayer::pushCount;
    runPush();
}

void reviveOnResult() {
    Player::money = Money::add(Player::money, 50000);
    AIPlayer::money = MatchMoney::aiOldMoney;
    CharacRecord& r = Player::current();
    r.moneyBeforeBreak = 0;
    r.isBroke = 0;
    Player::genBoardMoney(true);
    // Saved at once rather than when the result screen closes, so a crash in between keeps the revival.
    Prefs::savePlayerSetting();
}

bool reviveOnSelection() {
    if (Player::ruby < 300) return false;
    Player::ruby -= 300;
    CharacRecord& r = Player::current();
    r.moneyBeforeBreak = std::max<int64_t>(r.moneyBeforeBreak, 30000);
    Player::money = Money::add(Player::money, r.moneyBeforeBreak);
    r.money = Player::money;
    r.isBroke = 0;
    r.moneyBeforeBreak = 0;
    Prefs::savePlayerSetting();
    Player::genBoardMoney(true);
    return true;
}

void startOver() {
    Player::reset();
    AIPlayer::init(0, Player::gameMode != 0);
    Prefs::savePlayerSetting();
}

bool openGirl() {
    if (Player::ruby < 500) return false;
    Player::ruby -= 500;
    Player::pansu += 100;
    Player::canUseGirl = 333;
    Player::useCharac = 1;
    Player::init();
    Player::save();
    return true;
}

}  // namespace Ladder
