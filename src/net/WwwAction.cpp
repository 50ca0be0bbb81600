/*
 * Translates action numbers to wire names and pages through one table, and wire names back by
 * searching it.
 */
#include "net/WwwAction.h"

namespace {

struct Entry {
    const char* wire;
    const char* page;
};

// Indexed by action number, so the rows keep the order of WWW_ACTION: accept_gift is row 6 because
// WWW_ACCEPT_GIFT is 6. A row left out at the end would hold null pointers.
constexpr Entry kActions[kWwwActionCount] = {
    {"set_userinfo", "user.aspx?actionid="}, {"update_userinfo", "user.aspx?actionid="},
    {"update_score", "item.aspx?actionid="}, {"get_myrank", "rank.aspx?actionid="},
    {"get_rank", "rank.aspx?actionid="},     {"get_gift", "gift.aspx?actionid="},
    {"accept_gift", "gift.aspx?actionid="},  {"get_userinfo", "user.aspx?actionid="},
    {"get_app", "app.aspx?actionid="},       {"buy_item", "item.aspx?actionid="},
};

}  // namespace

const char* wwwWireName(int action) {
    return action >= 0 && action < kWwwActionCount ? kActions[action].wire : "";
}

const char* wwwPage(int action) {
    return action >= 0 && action < kWwwActionCount ? kActions[action].page : "";
}

int wwwActionNamed(const std::string& wireName) {
    for (int i = 0; i < kWwwActionCount; ++i)
        if (wireName == kActions[i].wire) return i;
    return -1;
}
