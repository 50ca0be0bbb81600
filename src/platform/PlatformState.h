#pragma once
// Every process-wide value of the platform folder, in one place. The game reaches them through
// the names of their owners (G::playMode, DeviceUtil::deviceID, HostBridge::installed()): those
// are references into PlatformState::state or read it, so reset() puts them back at once.
//
// Kept beside their code, because they are more than values, and reset here as well: the text
// dictionary (G.cpp, G::resetText) and the host's answers in flight (HostCallbacks.cpp,
// resetHostCallbacks).

#include <string>

class HostActivity;

namespace PlatformState {

struct State {
    int playMode = 0;              // G::playMode: 1 while the match screen is up
    std::string deviceID;          // DeviceUtil::deviceID, as the host reported it
    std::string phoneNumber;       // DeviceUtil::phoneNumber
    HostActivity* host = nullptr;  // HostBridge::install: the host the bridge forwards to
};

extern State state;

// A fresh state, an empty dictionary (loaded again on the next text) and no host answers waiting.
void reset();

}  // namespace PlatformState
