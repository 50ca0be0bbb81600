#include "popups/ScoreReport.h"

#include "engine/Log.h"
#include "net/WWW.h"
#include "platform/DeviceUtil.h"

namespace ScoreReport {

bool send() {
    // Without a device id (a headless run has no host to give one) the server could only refuse the
    // request as malformed: there is nobody to report for, so nothing is sent.
    if (DeviceUtil::deviceID.empty()) return false;
    WWW* www = WWW::getInstance();
    if (!www->run(WWW_UPDATE_SCORE, nullptr, -1)) return false;
    www->setCallback([](int action, int code) {
        engine::logInfo("-------WWW ended : action:[%d], code:[%d]", action, code);
    });
    return true;
}

}  // namespace ScoreReport
