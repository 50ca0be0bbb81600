// The request URL of every action: base, page, wire name, then the parameters in their fixed
// order, each value percent-encoded UTF-8 (so "&", "=", "#", "%", "+", spaces and Hangul arrive as
// one value), integers in decimal with their sign, money 64-bit.

#include <gtest/gtest.h>

#include "net/WwwAction.h"
#include "net/WwwUrl.h"
#include "platform/DeviceUtil.h"
#include "player/Player.h"
#include "player/PrefsOnline.h"

namespace {

TEST(WwwUrl, EveryActionInItsOrder) {
    // Player and Prefs hold static state shared by the whole test process, so both are reset
    // before the values below are set.
    Player::resetDefaults();
    Prefs::resetOnline();
    DeviceUtil::deviceID = "dev-9";
    Player::name = "a&b =#%+한";
    // The brackets are dropped before encoding, so the URLs carry hi%20there.
    Player::message = "[hi there]";
    Player::avatarID = -1;
    // Negative and beyond 32 bits, so a lost sign or a narrowed integer would change the URL.
    Player::money = -9000000000LL;
    Player::ruby = 12;
    Player::takeMaxMoney = 9000000000LL;
    Prefs::rankType = "own_asset";
    const std::string b = "http://h:5101/pelmora/";
    // The percent sign itself becomes %25, once only, and the Hangul syllable becomes its three
    // UTF-8 bytes, ED 95 9C.
    const std::string nick = "a%26b%20%3D%23%25%2B%ED%95%9C";
    struct Case {
        int action;
        int value;
        std::string url;
    };
    // The case's value appears only as the index of accept_gift, 17 or -1. The avatar=-1 in the
    // profile URLs comes from Player::avatarID, and the price of buy_item equals Player::money.
    // The place of devid differs between actions: directly after actionid for set_userinfo, last
    // for update_userinfo.
    const Case cases[] = {
        {WWW_SET_USERINFO, -1,
         b + "user.aspx?actionid=set_userinfo&devid=dev-9&nickname=" + nick + "&msg=hi%20there&avatar=-1"},
        {WWW_UPDATE_USERINFO, -1,
         b + "user.aspx?actionid=update_userinfo&nickname=" + nick +
             "&msg=hi%20there&avatar=-1&money=-9000000000&ruby=12&devid=dev-9"},
        {WWW_UPDATE_SCORE, -1,
         b + "item.aspx?actionid=update_score&devid=dev-9&money=-9000000000&ruby=12&score=9000000000"},
        {WWW_GET_MYRANK, -1, b + "rank.aspx?actionid=get_myrank&refer=own_asset&devid=dev-9"},
        {WWW_GET_RANK, -1, b + "rank.aspx?actionid=get_rank&refer=own_asset"},
        {WWW_GET_GIFT, -1, b + "gift.aspx?actionid=get_gift&devid=dev-9"},
        {WWW_ACCEPT_GIFT, 17, b + "gift.aspx?actionid=accept_gift&devid=dev-9&index=17"},
        {WWW_ACCEPT_GIFT, -1, b + "gift.aspx?actionid=accept_gift&devid=dev-9&index=-1"},
        {WWW_GET_USERINFO, -1, b + "user.aspx?actionid=get_userinfo&devid=dev-9"},
        {WWW_GET_APP, -1, b + "app.aspx?actionid=get_app&msg=checkver&version=1.1"},
        {WWW_BUY_ITEM, -1, b + "item.aspx?actionid=buy_item&devid=dev-9&item=12&price=-9000000000"},
    };
    // Whole strings are compared, so a parameter that is moved, missing or added fails the case.
    for (const Case& c : cases) EXPECT_EQ(buildWwwUrl(b, c.action, c.value), c.url) << wwwWireName(c.action);
}

// Brackets are removed only as a pair around the message: "[]" becomes empty, while "[open" keeps
// its single bracket. An empty message stays empty.
TEST(WwwUrl, OnlyABracketedMessageLosesItsBrackets) {
    EXPECT_EQ(messageForServer("[hello]"), "hello");
    EXPECT_EQ(messageForServer("[]"), "");
    EXPECT_EQ(messageForServer(""), "");
    EXPECT_EQ(messageForServer("x"), "x");
    EXPECT_EQ(messageForServer("[open"), "[open");
}

}  // namespace
