#pragma once
#include <string>

// The match's sounds, heard only while the sound setting is on: an effect is "bgm/" + name + ".ogg";
// a voice is "effect/" + name + "_W" or "_M" (the girl's or the boy's) + ".ogg".
namespace MatchSound {

void play(const std::string& name);
void voice(const std::string& name);

}  // namespace MatchSound
