#pragma once
#include <array>
#include <cstdint>

// The ladder of computer opponents: stake per point and bankroll of opponent k (0..374), and entry
// 375 for the endless passes after the first.
namespace CharacData {

inline constexpr int kLadderSize = 375;
inline constexpr int kEndlessEntry = 375;

extern const std::array<int64_t, 376> boardMoneys;
extern const std::array<int64_t, 376> moneys;

// Table reads for a ladder position that may lie past the table (the position keeps rising in the
// endless passes, and a record may hold any number): clamped to 0..375.
int64_t boardMoneyAt(int k);
int64_t moneyAt(int k);

}  // namespace CharacData
