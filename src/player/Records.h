#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "player/PlayerRecord.h"

// Every process-wide value the records keep, gathered in one place. The game reads and writes them
// through the namespaces named for their owners (Player::money, AIPlayer::aiLevel, Prefs::sound,
// MatchMoney::playerOldMoney, StorePurchase::pending()): those names are references into
// Records::state, so one assignment of a fresh State puts all of them back to their defaults at once
// (Startup::resetAllRecords, which every test fixture calls).
//
// Not part of the state, because a reset must keep them: the data folder and its lock (Prefs.cpp,
// DataFolderLock.cpp), the log's sink (Log.cpp) and the save layer's test hooks (SaveFile.cpp).
namespace Records {

// The current computer opponent. Saved: id and money ("opp_boy" / "opp_girl").
struct OpponentRecord {
    int id = 0;  // ladder index
    std::string name;
    int64_t money = 0;
    int aiLevel = 0;    // strength, equal to the id
    int sex = 1;        // always 1
    int pushCount = 0;  // pushes by the opponent in the current run of pushes
};

// The saved settings ("game_setting"), in the file's order.
struct GameSettings {
    int vibration = 1, sound = 1, speed = 1, background = 0, isFirstPlay = 1;
    bool operator==(const GameSettings&) const = default;
};

// The music state kept across going to the background and back.
struct MusicState {
    float bgmVolume = 1.0f;
    bool mustResumeBGM = false;
};

// Both balances just before the last end-of-match transfer.
struct MatchMoneyState {
    int64_t playerOldMoney = 0;
    int64_t aiOldMoney = 0;
    int64_t lastTransfer = 0;  // what the last end-of-match transfer moved
};

// The scrambler key of each file: a fixed default, or the environment's (see Prefs.h).
struct ScrambleKeys {
    ScrambleKeys();
    std::string player, opponent, setting;
};

// What went wrong with the saves since the start (see SaveHealth.h).
struct SaveHealthState {
    std::string firstFailure;  // empty while every save has succeeded
    bool told = false;         // the player has been told about it
    // Files that exist but could not be read: they are never overwritten.
    std::set<std::string> unreadable;
};

// The platform store's purchase in flight (StorePurchase.h).
struct StoreState {
    std::string pendingProduct;  // confirmed by the player, not yet answered by the store
};

struct State {
    PlayerRecord player;
    PlayerSession session;
    OpponentRecord opponent;
    GameSettings settings;
    MusicState music;
    MatchMoneyState match;
    ScrambleKeys keys;
    SaveHealthState saves;
    StoreState store;
};

extern State state;

}  // namespace Records
