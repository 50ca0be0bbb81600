#pragma once
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "player/CharacRecord.h"

// The player's saved record: every field of the file "player", declared once, in the file's order,
// with the value a new player starts with. The globals of Player refer into one such record (see
// Records.h), the file reader fills one, and a reset is assigning a fresh one.
struct PlayerRecord {
    std::string name;     // nickname
    std::string message;  // profile message
    int avatarID = -1;    // -1 none
    int ruby = 1000000;   // may be negative
    int takeAllCnt = 1, takeKwangCnt = 1, takePiCnt = 1, doubleBoardMoney = 1, invalidRound = 1;  // items
    int64_t takeMaxMoney = 0;  // largest money gain of a single match
    int canUseGirl = 444;      // 333 once the girl is opened; anything else means locked
    int useCharac = 0;         // -1 none chosen, 0 the boy, 1 the girl
    CharacRecord boy, girl;
    int version = 0;  // as read; files are always written with the current version
    int review = 0;
    int package1 = 0, package2 = 0;
    int pansu = 30;         // plays left today
    int logintime = 10000;  // day stamp of the last refill
    int package3 = 0, package4 = 0;
    int clearLevel = 0;         // ladder position, shared by both characters
    std::vector<int> oddItems;  // integers found after the known fields; never written back

    bool operator==(const PlayerRecord&) const = default;
};

// Counts and positions the game itself cannot exceed; a file beyond them is not a record of ours.
inline constexpr int kMaxLadderCount = 1000000;

// The fields of the file in their order, each with what it is called in a message and the values it
// may hold. The formatter and the reader both walk this one list, so a field cannot be written in one
// place and read in another. A visitor has:
//   text(std::string&, what)
//   integer(int&, what, lo, hi)
//   money(int64_t&, what, lo, hi)
//   version(int&)        (written as the current version, read back as it stands)
template <class Record, class Visitor>
void forEachPlayerField(Record& p, Visitor& v) {
    v.text(p.name, "nickname");
    v.text(p.message, "profile message");
    v.integer(p.avatarID, "avatar", -1, 9999);
    v.integer(p.ruby, "rubies", INT_MIN, INT_MAX);
    v.integer(p.takeAllCnt, "items", 0, INT_MAX);
    v.integer(p.takeKwangCnt, "items", 0, INT_MAX);
    v.integer(p.takePiCnt, "items", 0, INT_MAX);
    v.integer(p.doubleBoardMoney, "items", 0, INT_MAX);
    v.integer(p.invalidRound, "items", 0, INT_MAX);
    v.money(p.takeMaxMoney, "largest gain", 0, INT64_MAX);
    v.integer(p.canUseGirl, "girl opened", INT_MIN, INT_MAX);
    v.integer(p.useCharac, "character in use", -1, 1);
    for (auto* c : {&p.boy, &p.girl}) {
        const char* who = c == &p.boy ? "boy" : "girl";
        // A balance may be negative: instant payments during a match have no floor and are saved.
        v.money(c->money, who, INT64_MIN, INT64_MAX);
        v.integer(c->gameMode, who, 0, kMaxLadderCount);
        v.integer(c->passedCnt, who, 0, kMaxLadderCount);
        v.integer(c->winner, who, 0, 1);
        v.integer(c->everMeet, who, 0, 2);
        v.integer(c->isBroke, who, 0, 1);
        v.money(c->moneyBeforeBreak, who, 0, INT64_MAX);
    }
    v.version(p.version);
    v.integer(p.review, "review", 0, INT_MAX);
    v.integer(p.package1, "banner reward", 0, INT_MAX);  // non-zero: given
    v.integer(p.package2, "banner reward", 0, INT_MAX);
    v.integer(p.pansu, "plays left", 0, INT_MAX);
    v.integer(p.logintime, "refill day", 0, INT_MAX);
    v.integer(p.package3, "banner reward", 0, INT_MAX);
    v.integer(p.package4, "banner reward", 0, INT_MAX);
    v.integer(p.clearLevel, "ladder position", 0, kMaxLadderCount);
}

// The values of the character in play and of the session, never saved as such: the working copies
// (moved to and from the character record by Player::updateInfo), the stake, the counters of a run.
struct PlayerSession {
    int64_t money = 0;
    int64_t boardMoney = 100;  // the stake of opponent 0
    int gameMode = 0, passedCnt = 0, winner = 0, everMeet = 0;
    int refillPansu = 20;  // plays granted by the daily refill
    int pushCount = 0;     // pushes by the human in the current run of pushes
    int winCount = 0, loseCount = 0;
    int bannerNum = 0, autoOnOff = 0, reviewOK = 0;
    bool isShowAd = true, isSkillButton = true;
};
