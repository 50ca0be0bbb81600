/*
 * Decides which folder the save files live in and groups the saves and loads of player and
 * opponent. A folder given to setDataPath wins over the default, which getDataPath works out on
 * first need and then keeps until setDataPath is called again. A folder that cannot be created is
 * only logged, so its path is returned all the same.
 */
#include "player/Prefs.h"

#include <cstdlib>

#include "player/AIPlayer.h"
#include "player/DataFolder.h"
#include "player/Log.h"
#include "player/Player.h"
#include "player/Records.h"
#include "player/SaveFile.h"
#include "player/Settlement.h"

namespace Prefs {

int& vibration = Records::state.settings.vibration;
int& sound = Records::state.settings.sound;
int& speed = Records::state.settings.speed;
int& background = Records::state.settings.background;
int& isFirstPlay = Records::state.settings.isFirstPlay;
float& bgmVolume = Records::state.music.bgmVolume;
bool& mustResumeBGM = Records::state.music.mustResumeBGM;
std::string& confuseKey = Records::state.keys.setting;

namespace {

std::string g_dataPathOverride;
std::string g_cachedDataPath;

std::string withSlash(std::string dir) {
    // Callers append file names directly, so "/a/b" becomes "/a/b/"; an empty text stays empty
    // because it means no override.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

void ensureFolder(const std::string& dir) {
    if (auto why = SaveFile::makeFolder(dir)) PlayerLog::write("cannot create the data folder: " + *why);
}

}  // namespace

std::string keySetting(const char* environmentVariable, const char* fallback) {
    const char* v = std::getenv(environmentVariable);
    return v != nullptr && v[0] != '\0' ? std::string(v) : std::string(fallback);
}

void resetDefaults() {
    Records::state.settings = Records::GameSettings{};
    Records::state.music = Records::MusicState{};
    confuseKey = Records::ScrambleKeys{}.setting;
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
    // Opened before the two saves so that their writes join it and take effect together at
    // commit().
    Settlement both;
    const bool player = Player::save();
    const bool opponent = AIPlayer::save();
    return both.commit() && player && opponent;
}

bool loadPlayerSetting() {
    // Both results are stored before they are combined, so a failed player load does not skip the
    // opponent's.
    const bool player = Player::load();
    const bool opponent = AIPlayer::load();
    return player && opponent;
}

}  // namespace Prefs
