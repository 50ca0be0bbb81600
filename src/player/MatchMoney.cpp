#include "player/MatchMoney.h"

#include "player/AIPlayer.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/Records.h"
#include "player/SaturatingMoney.h"

namespace MatchMoney {

int64_t& playerOldMoney = Records::state.match.playerOldMoney;
int64_t& aiOldMoney = Records::state.match.aiOldMoney;
int64_t& lastTransfer = Records::state.match.lastTransfer;

void resetDefaults() {
    Records::state.match = Records::MatchMoneyState{};
}

int64_t finalPoints(const WinnerScore& s) {
    return s.endByPresident ? Money::add(s.points, 7) : s.points;
}

int64_t totalScore(const WinnerScore& s) {
    return Money::mul(Money::add(finalPoints(s), s.goCount), s.doubles);
}

int64_t bbukWinPoints(int64_t points, int bbuckCount) {
    if (bbuckCount == 3) return 21;
    if (bbuckCount == 4) return 7;
    return points;
}

namespace {

// Moves amount from loser to winner; the loser's balance stops at 0, and the winner never receives
// more than the loser had (nor loses money by winning when the loser was already in debt).
int64_t pay(int64_t& winnerMoney, int64_t& loserMoney, int64_t amount) {
    const int64_t available = loserMoney > 0 ? loserMoney : 0;
    const int64_t paid = amount < available ? amount : available;
    winnerMoney = Money::add(winnerMoney, paid);
    loserMoney = Money::sub(loserMoney, amount);
    if (loserMoney < 0) loserMoney = 0;
    return paid;
}

}  // namespace

int64_t calculateMoney(int winner, int64_t score) {
    playerOldMoney = Player::money;
    aiOldMoney = AIPlayer::money;
    lastTransfer = 0;
    if (winner != 0 && winner != 1) return 0;
    // A score is never negative; should one arrive, nothing flows back from the winner.
    int64_t amount = Money::mul(score, Player::boardMoney);
    if (amount < 0) amount = 0;
    const int64_t paid = winner == 0 ? pay(Player::money, AIPlayer::money, amount)
                                     : pay(AIPlayer::money, Player::money, amount);
    if (Player::isBreak() && Player::useCharac != 0) {
        Player::girl.moneyBeforeBreak = playerOldMoney;
        Player::girl.isBroke = 1;
        // Both balances have changed: saved together, so the money moved is never counted twice.
        Prefs::savePlayerSetting();
    }
    lastTransfer = paid;
    return paid;
}

bool calculateInstantMoney(int receiver, int64_t amount) {
    if (receiver == 0) {
        Player::changeMoneyAs(amount);
        AIPlayer::changeMoneyAs(Money::sub(0, amount));
    } else {
        Player::changeMoneyAs(Money::sub(0, amount));
        AIPlayer::changeMoneyAs(amount);
    }
    return Prefs::savePlayerSetting();
}

int64_t stakeAmount(int64_t units) {
    return Money::mul(units, Player::boardMoney);
}

void decPansu() {
    if (Player::pansu > 0) --Player::pansu;
}

}  // namespace MatchMoney
