#pragma once
#include <optional>
#include <string>

// Whether the records reach the disk. A save that fails is logged where it fails; this is what the
// programs ask afterwards: the simulator's ladder exits with an error, and the match screen tells the
// player once that the progress cannot be saved, and why.
namespace SaveHealth {

// No save has failed and every record file could be read.
bool allSaved();

// The first failure since the start, in words for the player; empty when allSaved().
std::string firstFailure();

// The first failure, once: later calls return nothing until the state is reset.
std::optional<std::string> takeNotice();

void recordFailure(const std::string& reason);

}  // namespace SaveHealth
