/*
 * Reads and writes the game settings as the scrambled file "game_setting". Loading first sorts the
 * outcome by read status, then unscrambles and parses; each failure returns false, and what
 * happens to the file on disk depends on whether it was absent, bad or out of reach.
 */
#include "player/Confuser.h"
#include "player/Prefs.h"
#include "player/RecordFormat.h"
#include "player/Records.h"
#include "player/SaveFile.h"

namespace Prefs {

namespace {

std::string scrambled(std::string line) {
    Confuser::run(line.data(), line.size(), confuseKey.data(), confuseKey.size());
    return line;
}

}  // namespace

bool saveGameSetting() {
    return SaveFile::write(getDataPath() + "game_setting",
                           scrambled(RecordFormat::formatSetting(Records::state.settings)));
}

bool loadGameSetting() {
    const std::string path = getDataPath() + "game_setting";
    SaveFile::ReadResult file = SaveFile::read(path);
    switch (file.status) {
        case SaveFile::ReadStatus::missing:
            // The values in memory are not reset here, so whatever they hold becomes the first
            // file.
            saveGameSetting();
            return false;
        case SaveFile::ReadStatus::unreadable:
            SaveFile::markUnreadable(path, file.why);
            Records::state.settings = Records::GameSettings{};
            return false;
        case SaveFile::ReadStatus::notARecord:
            // Set aside before the save below, which writes to the same path.
            SaveFile::keepAsBad(path, file.why);
            Records::state.settings = Records::GameSettings{};
            saveGameSetting();
            return false;
        case SaveFile::ReadStatus::ok:
            break;
    }
    const auto parsed = RecordFormat::parseSetting(scrambled(std::move(file.bytes)));
    if (!parsed.value) {
        SaveFile::keepAsBad(path, parsed.error);
        Records::state.settings = Records::GameSettings{};
        saveGameSetting();
        return false;
    }
    Records::state.settings = *parsed.value;
    return true;
}

}  // namespace Prefs
