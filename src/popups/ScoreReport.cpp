#include "popups/ScoreReport.h"

#include "engine/Log.h"
#include "net/WWW.h"

namespace ScoreReport {

bool send() {
    WWW* www = WWW::getInstance();
    if (!www->run(WWW_UPDATE_SCORE, nullptr, -1)) return false;
    www->setCallback([](int action, int code) {
        engine::logInfo("-------WWW ended : action:[%d], code:[%d]", action, code);
    });
    return true;
}

}  // namespace ScoreReport
