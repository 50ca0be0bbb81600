#pragma once
#include <functional>

class GameRoomScene;

// The two rewarded-video offers of a match, both on the human's side: the jackpot mission after the
// human completed the mission (purpose 2) and the jackpot score at the result of a match the human
// won while nobody completed the mission (purpose 3). A watched video draws a multiplier 10..99 from
// the match table: the mission in force then multiplies by it (purpose 2), or counts as the human's
// with it (purpose 3); the multiplier animation plays and the flow resumes. A declined or skipped
// video resumes the flow without a reward.
namespace JackpotOffer {

// Makes the offer when the host has a video ready and returns true: the flow waits and `resume`
// runs once, whatever the answer. False (nothing shown, `resume` not called) when no video is ready.
bool offer(GameRoomScene& room, int purpose, std::function<void()> resume);

// The multiplier animation: "/" and the two digits of the mission's new multiplier, then `done`.
void missionOkAnimation(GameRoomScene& room, int purpose, int multiplier, std::function<void()> done);

}  // namespace JackpotOffer
