#include "platform/DeviceUtil.h"

#include "platform/HostBridge.h"

namespace DeviceUtil {

std::string deviceID;
std::string phoneNumber;

void init() {
    deviceID = HostBridge::getDeviceID();
    phoneNumber = HostBridge::getPhoneNumber();
}

}  // namespace DeviceUtil
