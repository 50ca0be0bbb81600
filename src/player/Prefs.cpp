#include "player/Prefs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "player/AIPlayer.h"
#include "player/DataFolder.h"
#include "player/Log.h"
#include "player/Player.h"
#include "player/SaveFile.h"

namespace Prefs {

int vibration = 1, sound = 1, speed = 1, background = 0, isFirstPlay = 1;
float bgmVolume = 1.0f;
bool mustResumeBGM = false;

// Sixteen bytes, none of them zero.
std::string confuseKey = keySetting("MATGO_SETTING_KEY", "gS3tt1ng$Mg0!k7Q");

namespace {

std::string g_dataPathOverride;
std::string g_cachedDataPath;

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

void ensureFolder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) PlayerLog::write("cannot create the data folder '" + dir + "': " + ec.message());
}

}  // namespace

std::string keySetting(const char* environmentVariable, const char* fallback) {
    const char* v = std::getenv(environmentVariable);
    return v != nullptr && v[0] != '\0' ? std::string(v) : std::string(fallback);
}

void resetDefaults() {
    vibration = sound = speed = 1;
    background = 0;
    isFirstPlay = 1;
    bgmVolume = 1.0f;
    mustResumeBGM = false;
    confuseKey = keySetting("MATGO_SETTING_KEY", "gS3tt1ng$Mg0!k7Q");
}

std::string getDataPath() {
    if (!g_dataPathOverride.empty()) return g_dataPathOverride;
    if (g_cachedDataPath.empty()) {
        g_cachedDataPath = DataFolder::fromEnvironment("");
        ensureFolder(g_cachedDataPath);
    }
    return g_cachedDataPath;
}

void setDataPath(const std::string& dir) {
    g_dataPathOverride = withSlash(dir);
    g_cachedDataPath.clear();  // the default is worked out again, in case the environment changed
    if (!g_dataPathOverride.empty()) ensureFolder(g_dataPathOverride);
}

std::optional<std::string> getData(const std::string& fullPath) {
    SaveFile::ReadResult r = SaveFile::read(fullPath);
    if (r.status != SaveFile::ReadStatus::ok) return std::nullopt;
    return std::move(r.bytes);
}

bool savePlayerSetting() {
    const bool player = Player::save();
    const bool opponent = AIPlayer::save();
    return player && opponent;
}

bool loadPlayerSetting() {
    const bool player = Player::load();
    const bool opponent = AIPlayer::load();
    return player && opponent;
}

}  // namespace Prefs
