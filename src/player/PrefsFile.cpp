#include "player/Confuser.h"
#include "player/Prefs.h"
#include "player/RecordFormat.h"
#include "player/SaveFile.h"

namespace Prefs {

namespace {

std::string scrambled(std::string line) {
    Confuser::run(line.data(), line.size(), confuseKey.data(), confuseKey.size());
    return line;
}

void apply(const RecordFormat::SettingFields& s) {
    vibration = s.vibration;
    sound = s.sound;
    speed = s.speed;
    background = s.background;
    isFirstPlay = s.isFirstPlay;
}

}  // namespace

bool saveGameSetting() {
    const RecordFormat::SettingFields s{vibration, sound, speed, background, isFirstPlay};
    return SaveFile::write(getDataPath() + "game_setting", scrambled(RecordFormat::formatSetting(s)));
}

bool loadGameSetting() {
    const std::string path = getDataPath() + "game_setting";
    SaveFile::ReadResult file = SaveFile::read(path);
    if (file.status == SaveFile::ReadStatus::missing) {
        saveGameSetting();
        return false;
    }
    const auto parsed =
        file.status == SaveFile::ReadStatus::ok
            ? RecordFormat::parseSetting(scrambled(std::move(file.bytes)))
            : RecordFormat::Parsed<RecordFormat::SettingFields>{std::nullopt, "it cannot be read"};
    if (!parsed.value) {
        SaveFile::keepAsBad(path, parsed.error);
        apply(RecordFormat::SettingFields{});
        saveGameSetting();
        return false;
    }
    apply(*parsed.value);
    return true;
}

}  // namespace Prefs
