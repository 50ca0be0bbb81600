#pragma once
// One reset for every process-wide value of the game: the player's records (Records.h) and each
// folder's own state block (PlatformState.h, WidgetsState.h, NetState.h, PopupsState.h,
// GameState.h, ScenesState.h). A fresh start of the game and every test fixture begin from the
// values of resetProcessState().
//
// This folder sits below every screen folder, so it cannot call their resets by name: each folder
// registers its reset here from the file that defines its state. A folder whose state file is not
// linked into the program has no state in it to reset.

#include <string>
#include <vector>

namespace ProcessState {

using Reset = void (*)();

// Adds `reset` under `folder`; a second registration under the same folder replaces the first.
// Returns true, so a namespace-scope constant of the state file can register at start-up.
bool registerReset(const char* folder, Reset reset);

// The folders whose resets resetProcessState() calls, in the order they were registered
// ("player" and "platform" first: they are always there).
std::vector<std::string> folders();

}  // namespace ProcessState

// Puts every process-wide value back to its value at the start of the process: the records and
// settings and the server's lists, then platform's state, then each registered folder's.
void resetProcessState();
