#pragma once
// DeviceUtil: who this device is, as the host reports it. Filled once by init() (the game-server
// client does it when it is made) and not refreshed; empty until then or without a host.

#include <string>

namespace DeviceUtil {

// Both in PlatformState::state.
extern std::string& deviceID;
extern std::string& phoneNumber;

void init();

}  // namespace DeviceUtil
