#include "player/CharacData.h"

#include <algorithm>

namespace {

// Stakes rise in runs of equal steps: +100 to 500, then 700 and 1 000, then runs of +1 000, +10 000,
// +100 000 and +1 000 000 per opponent.
constexpr int64_t stakeOf(int k) {
    if (k <= 4) return 100 * (k + 1);
    if (k == 5) return 700;
    if (k == 6) return 1000;
    if (k <= 105) return 2000 + 1000 * int64_t(k - 7);
    if (k <= 195) return 110000 + 10000 * int64_t(k - 106);
    if (k <= 285) return 1100000 + 100000 * int64_t(k - 196);
    if (k <= 374) return 11000000 + 1000000 * int64_t(k - 286);
    return 100000000;
}

constexpr std::array<int64_t, 376> makeStakes() {
    std::array<int64_t, 376> t{};
    for (int k = 0; k < 376; ++k) t[k] = stakeOf(k);
    return t;
}

// An opponent brings 500 + 10k points' worth of its own stake.
constexpr std::array<int64_t, 376> makeBankrolls() {
    std::array<int64_t, 376> t{};
    for (int k = 0; k < CharacData::kLadderSize; ++k) t[k] = stakeOf(k) * (500 + 10 * int64_t(k));
    t[CharacData::kEndlessEntry] = 500000000000;
    return t;
}

int clampIndex(int k) {
    return std::clamp(k, 0, CharacData::kEndlessEntry);
}

}  // namespace

namespace CharacData {

constinit const std::array<int64_t, 376> boardMoneys = makeStakes();
constinit const std::array<int64_t, 376> moneys = makeBankrolls();

int64_t boardMoneyAt(int k) {
    return boardMoneys[clampIndex(k)];
}
int64_t moneyAt(int k) {
    return moneys[clampIndex(k)];
}

}  // namespace CharacData
