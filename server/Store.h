#pragma once
// Store: everything the game server keeps, behind one small interface with two back-ends
// (SqliteStore: one file, nothing to set up; PostgresStore: one database shared by many server
// processes). Every call is one statement or one transaction, safe to call from any thread.
//
// Failures are values: a call returns false when the database failed (the caller answers 500) and
// leaves the out-parameters as they were. "Not found" is not a failure; it is told apart by the
// optional results and the counts.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace matgo_server {

// The three ranking lists and what orders them.
enum class RankList { WeekBest, OwnAsset, HonorEdifice };

struct Profile {
    std::string nickname;
    std::string message;
    int avatar = -1;
};

struct UserRecord {
    Profile profile;
    int64_t money = 0;
    int ruby = 0;
    int64_t best = 0;      // largest single-match winnings ever reported
    int64_t weekBest = 0;  // the same for the current week only (0 when the week has turned)
};

struct RankEntry {
    int rank = 0;  // 1-based, unique: ties go to the earlier update
    Profile profile;
    int64_t score = 0;
};

struct GiftRecord {
    int id = 0;
    int kind = 0;
    int count = 0;
    std::string sender;
};

class Store {
  public:
    virtual ~Store() = default;

    // Creates the tables when they are missing. False when the database cannot be used.
    virtual bool prepare() = 0;

    // Registers or re-registers a device (an existing device keeps its money, ruby and bests).
    virtual bool putProfile(const std::string& device, const Profile& profile) = 0;
    // Profile plus money and ruby, registering the device when it is new.
    virtual bool putProfileAndWallet(const std::string& device, const Profile& profile, int64_t money,
                                     int ruby) = 0;
    // Money and ruby, and `score` folded into the bests of all time and of `week`. `found` tells
    // whether the device is registered (nothing changes when it is not).
    virtual bool putScore(const std::string& device, int64_t money, int ruby, int64_t score, int64_t week,
                          bool& found) = 0;
    // Money and ruby of a purchase; `found` as above.
    virtual bool putWallet(const std::string& device, int64_t money, int ruby, bool& found) = 0;

    virtual bool user(const std::string& device, int64_t week, std::optional<UserRecord>& out) = 0;
    // The first `limit` entries of a list, best first.
    virtual bool ranking(RankList list, int64_t week, int limit, std::vector<RankEntry>& out) = 0;
    // The device's own place in a list; empty when the device is not registered.
    virtual bool rankOf(const std::string& device, RankList list, int64_t week,
                        std::optional<RankEntry>& out) = 0;

    // The gifts waiting for a device, oldest first.
    virtual bool gifts(const std::string& device, std::vector<GiftRecord>& out) = 0;
    // Marks one waiting gift of this device (or all of them with id -1) accepted, in one
    // transaction; a gift is accepted at most once. `accepted` gets the gifts that changed.
    virtual bool acceptGifts(const std::string& device, int id, std::vector<GiftRecord>& accepted) = 0;
    virtual bool addGift(const std::string& device, int kind, int count, const std::string& sender,
                         int& id) = 0;
};

}  // namespace matgo_server
