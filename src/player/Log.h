#pragma once
#include <functional>
#include <string_view>

// Diagnostics of the records and save files. Messages go to standard error unless a sink is set
// (the game routes them to its log, tests capture them). Never pass key bytes or scrambled data here.
namespace PlayerLog {

void write(std::string_view message);

// An empty function restores the default (standard error).
void setSink(std::function<void(std::string_view)> sink);

}  // namespace PlayerLog
