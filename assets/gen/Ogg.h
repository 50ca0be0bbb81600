#pragma once
// Mono float samples to an Ogg Vorbis file in memory.
#include <string>
#include <vector>

namespace gen {

inline constexpr int kRate = 22050;  // every sound of the game: enough for effects and voices, half the bytes

// quality is libvorbis's VBR quality (-0.1 .. 1). The stream serial number comes from the caller (a
// hash of the file name), not from a clock, so the same samples always give the same bytes.
std::string encodeOgg(const std::vector<float>& samples, float quality, int serial);

}  // namespace gen
