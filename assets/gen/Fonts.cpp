// The fonts are Debian's: Roboto for Latin (the game names "Roboto-Medium.ttf") and Nanum Gothic for
// Hangul, copied byte for byte with their licences beside them.
#include <filesystem>

#include "Plan.h"

namespace gen {

void addFonts(Plan& plan, const Settings& settings) {
    for (const std::string& file : settings.fonts) {
        std::string name = std::filesystem::path(file).filename().string();
        plan.add("fonts/" + name, [file] { return readFile(file); });
    }
    for (const auto& [family, file] : settings.licences) {
        std::string path = "fonts/LICENSE-" + family + ".txt";
        plan.add(path, [file = file] { return readFile(file); });
    }
}

}  // namespace gen
