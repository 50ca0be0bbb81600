#include "scenes/StoryRules.h"

#include <algorithm>
#include <limits>

namespace StoryRules {

namespace {

// A ladder count folded into one pass of the ladder's pictures (0..kPortraits-1).
int wrapped(int count) {
    const int m = count % kPortraits;
    return m < 0 ? m + kPortraits : m;
}

}  // namespace

AfterStart afterStart(int everMeet, int gameMode, int passedCnt) {
    if (everMeet == 0) return AfterStart::Prologue;
    if (gameMode == 1 && passedCnt == kStages * kPerStage) return AfterStart::Audition;
    return AfterStart::Versus;
}

int auditionStage(int passedCnt) {
    return std::clamp(passedCnt / kPerStage, 0, kTopStar);
}

StageState stageState(int stage, int passedCnt) {
    const int s = auditionStage(passedCnt);
    if (stage > s) return StageState::Locked;
    if (stage == s) return StageState::Current;
    return StageState::Cleared;
}

bool stageJustCleared(int passedCnt) {
    return passedCnt > 0 && passedCnt <= kStages * kPerStage && passedCnt % kPerStage == 0;
}

int vsStage(int gameMode, int passedCnt) {
    return gameMode != 0 ? kTopStar : auditionStage(passedCnt);
}

int portraitNumber(int opponentId) {
    return wrapped(opponentId) + 1;
}

int opponentLine(int passedCnt, int step) {
    return 3 * wrapped(passedCnt) + std::clamp(step, 0, 4) / 2 + 1;
}

int playerLine(int passedCnt, int step) {
    // The player speaks at steps 1 and 3; its two lines are the opponent's first and second.
    return 2 * wrapped(passedCnt) + std::clamp(step, 0, 3) / 2 + 1;
}

int topStarLine(int draw) {
    const int m = draw % kTopStarLines;
    return (m < 0 ? m + kTopStarLines : m) + 1;
}

int32_t recordDayStamp(int64_t hostStamp) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    if (hostStamp >= lo && hostStamp <= hi) return int32_t(hostStamp);
    // Past 32 bits: the remainder by the largest int keeps consecutive days distinct.
    const int64_t m = hostStamp % hi;
    return int32_t(m < 0 ? m + hi : m);
}

bool isNewDay(int32_t recordStamp, int64_t hostStamp) {
    return recordStamp != recordDayStamp(hostStamp);
}

}  // namespace StoryRules
