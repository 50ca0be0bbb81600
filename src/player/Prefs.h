#pragma once
#include <optional>
#include <string>

// Settings of the game, the writable folder and the scrambler keys.
//
// Keys: each scrambled file has its own key, which defaults to a fixed value so that existing files
// stay readable. An environment variable replaces a default (raw bytes, must not be empty):
//   MATGO_PLAYER_KEY (file "player"), MATGO_OPP_KEY ("opp_boy", "opp_girl"),
//   MATGO_SETTING_KEY ("game_setting").
// They are read by resetDefaults() and at start-up; the variables are also free to be set in code.
namespace Prefs {

inline constexpr int version = 1;  // written into every player file

// References into Records::state (settings and music state; defaults there).
extern int &vibration, &sound, &speed, &background, &isFirstPlay;
extern float& bgmVolume;
extern bool& mustResumeBGM;
extern std::string& confuseKey;

// The settings and the music state back to their defaults (the key is read again).
void resetDefaults();

// The writable folder with its trailing '/': the folder given to setDataPath, else the default of
// DataFolder::resolve ($XDG_DATA_HOME/matgo/, else ~/.local/share/matgo/). Created (only for its
// owner) when missing.
std::string getDataPath();

// Overrides the folder (the programs' --data-dir option); an empty text returns to the default.
void setDataPath(const std::string& dir);

// The whole content of a file, or nothing when it is missing or unreadable.
std::optional<std::string> getData(const std::string& fullPath);

// "game_setting". load: a missing file is written with the current values; a bad one is set aside,
// logged, and replaced by the defaults; one that cannot be read is left alone (the defaults are used
// and it is not overwritten). True when a file was read.
bool saveGameSetting();
bool loadGameSetting();

// Player and opponent. save writes both files as one commit (a crash leaves both old or both new) and
// returns true only when it succeeded.
bool savePlayerSetting();
bool loadPlayerSetting();

// The key of an environment variable, or the fallback when it is unset or empty.
std::string keySetting(const char* environmentVariable, const char* fallback);

}  // namespace Prefs
