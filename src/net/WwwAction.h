#pragma once
// The actions of the game-server protocol: what the client can ask, the name each has on the wire
// and the page that serves it.

#include <string>

enum WWW_ACTION : int {
    WWW_SET_USERINFO = 0,     // first registration of the profile
    WWW_UPDATE_USERINFO = 1,  // later profile edits, with money and rubies
    WWW_UPDATE_SCORE = 2,     // money, rubies and best winnings after a match
    WWW_GET_MYRANK = 3,       // the player's own place in Prefs::rankType
    WWW_GET_RANK = 4,         // the first 50 of Prefs::rankType
    WWW_GET_GIFT = 5,         // the gifts waiting for this device
    WWW_ACCEPT_GIFT = 6,      // one gift by id, or all with -1
    WWW_GET_USERINFO = 7,     // the profile the server holds
    WWW_GET_APP = 8,          // whether this version is current
    WWW_BUY_ITEM = 9,         // rubies and money after a purchase
};

inline constexpr int kWwwActionCount = 10;

// "set_userinfo", ...; "" for a value outside the ten.
const char* wwwWireName(int action);
// "user.aspx?actionid=", ...; "" for a value outside the ten.
const char* wwwPage(int action);
// The action of a wire name, or -1.
int wwwActionNamed(const std::string& wireName);
