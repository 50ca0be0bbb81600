/*
 * Builds the URL of a request from the base, the action's page and wire name, and the player's
 * records as they stand at the call. Parameter values pass through add, which encodes them. The
 * base is not checked here: isUsableBaseUrl does that when the server is set.
 */
#include "net/WwwUrl.h"

#include "net/WwwAction.h"
#include "platform/DeviceUtil.h"
#include "platform/util/OddUtil.h"
#include "player/Player.h"
#include "player/PrefsOnline.h"

namespace {

// Starts with "&" because the page has already opened the query with "?actionid=". Keys are added
// unencoded, so they must be plain words.
void add(std::string& url, const char* key, const std::string& value) {
    url += "&";
    url += key;
    url += "=";
    url += OddUtil::encodeURL(value);
}

void add(std::string& url, const char* key, int64_t value) {
    add(url, key, std::to_string(value));
}

}  // namespace

// "[hi]" gives "hi" and "[]" gives "". Only the outer pair goes: "[[a]]" gives "[a]".
std::string messageForServer(const std::string& stored) {
    // Only a message actually wrapped in its brackets loses them: an empty or one-character text
    // is sent as it is, never cut into.
    if (stored.size() >= 2 && stored.front() == '[' && stored.back() == ']')
        return stored.substr(1, stored.size() - 2);
    return stored;
}

bool isUsableBaseUrl(const std::string& url) {
    size_t hostAt;
    if (url.rfind("http://", 0) == 0)
        hostAt = 7;
    else if (url.rfind("https://", 0) == 0)
        hostAt = 8;
    else
        return false;
    // The length test comes first, so url[hostAt] exists. A slash there means an empty host.
    if (url.size() <= hostAt || url[hostAt] == '/' || url.back() != '/') return false;
    // The cast keeps bytes above 0x7f from turning negative and being taken for control
    // characters. A "?" or "#" in the base would put the appended page into the query or fragment.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '?' || c == '#' || c == '\x7f') return false;
    return true;
}

std::string buildWwwUrl(const std::string& baseUrl, int action, int value) {
    // For WWW_GET_GIFT this adds "gift.aspx?actionid=get_gift" to the base. An action out of range
    // adds nothing, as both lookups give "".
    std::string url = baseUrl + wwwPage(action) + wwwWireName(action);
    const std::string& dev = DeviceUtil::deviceID;
    const std::string msg = messageForServer(Player::message);
    switch (action) {
        case WWW_SET_USERINFO:
            add(url, "devid", dev);
            add(url, "nickname", Player::name);
            add(url, "msg", msg);
            add(url, "avatar", Player::avatarID);
            break;
        case WWW_UPDATE_USERINFO:
            add(url, "nickname", Player::name);
            add(url, "msg", msg);
            add(url, "avatar", Player::avatarID);
            add(url, "money", Player::money);
            add(url, "ruby", Player::ruby);
            add(url, "devid", dev);
            break;
        case WWW_UPDATE_SCORE:
            add(url, "devid", dev);
            add(url, "money", Player::money);
            add(url, "ruby", Player::ruby);
            add(url, "score", Player::takeMaxMoney);
            break;
        case WWW_GET_MYRANK:
            add(url, "refer", Prefs::rankType);
            add(url, "devid", dev);
            break;
        case WWW_GET_RANK:
            add(url, "refer", Prefs::rankType);
            break;
        case WWW_GET_GIFT:
        case WWW_GET_USERINFO:
            add(url, "devid", dev);
            break;
        case WWW_ACCEPT_GIFT:
            add(url, "devid", dev);
            // The one action that uses value: a gift id, or -1 for all.
            add(url, "index", value);
            break;
        case WWW_GET_APP:
            add(url, "msg", "checkver");
            add(url, "version", Prefs::versionStr);
            break;
        case WWW_BUY_ITEM:
            add(url, "devid", dev);
            // item and price carry the player's rubies and money, not what was bought or its cost.
            add(url, "item", Player::ruby);
            add(url, "price", Player::money);
            break;
        default:
            break;
    }
    return url;
}
