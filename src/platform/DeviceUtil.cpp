/*
 * Holds the host's two identity strings through references into PlatformState, so a state reset
 * empties them until init() runs again.
 */
#include "platform/DeviceUtil.h"

#include "platform/HostBridge.h"
#include "platform/PlatformState.h"

namespace DeviceUtil {

std::string& deviceID = PlatformState::state.deviceID;
std::string& phoneNumber = PlatformState::state.phoneNumber;

void init() {
    deviceID = HostBridge::getDeviceID();
    phoneNumber = HostBridge::getPhoneNumber();
}

}  // namespace DeviceUtil
