#pragma once
// The call-out of a turn event (쪽, 뻑, 따닥, 싹쓸이, 폭탄, 흔들기) by the player whose turn it is.
//
// The human calls in the character's voice, "effect/<name>_M.ogg" for the boy and "_W" for the girl;
// the computer in the opponent's, "effect/<name>_com_M.ogg" or "_com_W" by the opponent's sex, as
// its stop call does. Nothing is asked for while the sound is off.
//
// Whatever the sound, a call-out of the computer's moves the mouth of its portrait at the table
// (a silenced game still shows who speaks).

#include <string>

namespace EventVoice {

void callOut(bool humanTurn, const std::string& name);
// A player speaks with no voice line of its own (the computer's go is a call sound): only the
// portrait's mouth moves.
void announce(bool humanTurn);

}  // namespace EventVoice
