#include "platform/ProcessState.h"

#include <utility>

#include "platform/PlatformState.h"
#include "player/PrefsOnline.h"
#include "player/Startup.h"

namespace ProcessState {
namespace {

// A function-local table: the state files register during static initialisation, in an order
// the linker chooses, possibly before any table at namespace scope would exist.
std::vector<std::pair<std::string, Reset>>& table() {
    static std::vector<std::pair<std::string, Reset>> t;
    return t;
}

}  // namespace

bool registerReset(const char* folder, Reset reset) {
    for (auto& [name, fn] : table())
        if (name == folder) {
            fn = reset;
            return true;
        }
    table().emplace_back(folder, reset);
    return true;
}

std::vector<std::string> folders() {
    std::vector<std::string> out{"player", "platform"};
    for (const auto& entry : table()) out.push_back(entry.first);
    return out;
}

}  // namespace ProcessState

void resetProcessState() {
    Startup::resetAllRecords();
    Prefs::resetOnline();  // the server's lists, kept beside the records
    PlatformState::reset();
    for (const auto& entry : ProcessState::table()) entry.second();
}
