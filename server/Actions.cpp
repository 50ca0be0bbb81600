/*
 * Turns a page name and a raw query into a status and an XML document, by way of a table that ties
 * each action to its page and its function. handle() checks the page, parses the query, finds the
 * row and runs its function with a Context made for that one request. An action reads its
 * parameters first and answers 400 at the first bad one, so the store is reached only with values
 * that passed. The store's bool then separates a database failure (500) from an answer, and an
 * out-parameter says whether anything was found.
 */
#include "Actions.h"

#include <array>
#include <limits>
#include <optional>

#include "Query.h"
#include "XmlAnswer.h"

namespace matgo_server {
namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// What the game lets a player type: 8 characters of nickname; 25 of message with the line break
// the editor puts after the 15th; avatars 0 to 19, or -1 for none.
constexpr size_t kNicknameMax = 8;
constexpr size_t kMessageMax = 26;
constexpr int64_t kAvatarMin = -1, kAvatarMax = 19;
constexpr int kRankListSize = 50;

Answer ok(const XmlAnswer& x) {
    return {200, x.document()};
}

// The reason goes into the document the client receives, so it must be text that may be shown to a
// player.
Answer refused(int status, const std::string& reason) {
    XmlAnswer x;
    x.open("xml").element("result", "false").element("reason", reason).close("xml");
    return {status, x.document()};
}

Answer badRequest(const std::string& reason) {
    return refused(400, reason);
}
// The text is fixed: nothing of the store's own error message reaches the client.
Answer databaseFailed() {
    return refused(500, "database error");
}

Answer resultTrue() {
    XmlAnswer x;
    x.open("xml").element("result", "true").close("xml");
    return ok(x);
}

Answer unknownDevice(const char* reason) {
    return refused(200, reason);
}

// Names match exactly, case included. A name added here must also be added to the message in
// readList(), which lists the accepted ones.
std::optional<RankList> rankListNamed(const std::string& name) {
    if (name == "week_best") return RankList::WeekBest;
    if (name == "own_asset") return RankList::OwnAsset;
    if (name == "honor_edifice") return RankList::HonorEdifice;
    return std::nullopt;
}

// The parameters every profile action reads, checked together.
bool readProfile(const Query& q, Profile& p, std::string& reason) {
    int64_t avatar = 0;
    if (!q.text("nickname", kNicknameMax, false, p.nickname, reason)) return false;
    if (!q.text("msg", kMessageMax, true, p.message, reason)) return false;
    if (!q.integer("avatar", kAvatarMin, kAvatarMax, avatar, reason)) return false;
    p.avatar = static_cast<int>(avatar);
    return true;
}

// Holds references to the query and to members of Actions, so it is valid only while handle() runs
// the action and must not be stored. The week is worked out once, so an action running across
// Monday midnight still uses a single week.
struct Context {
    Store& store;
    const Query& q;
    int64_t week;
    const std::string& appVersion;
};

Answer setUserinfo(const Context& c) {
    std::string device, reason;
    Profile p;
    if (!c.q.device("devid", device, reason) || !readProfile(c.q, p, reason)) return badRequest(reason);
    return c.store.putProfile(device, p) ? resultTrue() : databaseFailed();
}

// A later edit also carries the wallet; a device the server has not seen yet is registered
// (the game may have lost its first registration), so the two profile actions both upsert.
Answer updateUserinfo(const Context& c) {
    std::string device, reason;
    Profile p;
    int64_t money = 0, ruby = 0;
    // The checks stop at the first failure, so their order decides which reason a client sees when
    // several parameters are bad. Money may be any 64-bit value, negative too, so its bounds
    // refuse only what does not fit the type.
    if (!readProfile(c.q, p, reason) || !c.q.integer("money", kInt64Min, kInt64Max, money, reason) ||
        !c.q.integer("ruby", 0, kInt32Max, ruby, reason) || !c.q.device("devid", device, reason))
        return badRequest(reason);
    // The cast to int loses nothing, because ruby was already held to 0 to 2147483647.
    return c.store.putProfileAndWallet(device, p, money, static_cast<int>(ruby)) ? resultTrue()
                                                                                 : databaseFailed();
}

Answer updateScore(const Context& c) {
    std::string device, reason;
    int64_t money = 0, ruby = 0, score = 0;
    if (!c.q.device("devid", device, reason) || !c.q.integer("money", kInt64Min, kInt64Max, money, reason) ||
        !c.q.integer("ruby", 0, kInt32Max, ruby, reason) ||
        !c.q.integer("score", 0, kInt64Max, score, reason))
        return badRequest(reason);
    bool found = false;
    // Two outcomes come back: a false return is a database failure, while true with found still
    // false means the device is not known, which is answered with status 200.
    if (!c.store.putScore(device, money, static_cast<int>(ruby), score, c.week, found))
        return databaseFailed();
    return found ? resultTrue() : unknownDevice("invalid devid");
}

// The query's "item" is passed on as the wallet's ruby and "price" as its money, so both are
// amounts to store and neither is looked up as an item.
Answer buyItem(const Context& c) {
    std::string device, reason;
    int64_t ruby = 0, money = 0;
    if (!c.q.device("devid", device, reason) || !c.q.integer("item", 0, kInt32Max, ruby, reason) ||
        !c.q.integer("price", kInt64Min, kInt64Max, money, reason))
        return badRequest(reason);
    bool found = false;
    if (!c.store.putWallet(device, money, static_cast<int>(ruby), found)) return databaseFailed();
    return found ? resultTrue() : unknownDevice("invalid devid");
}

bool readList(const Query& q, RankList& list, std::string& reason) {
    const std::string* name = q.find("refer");
    if (!name) {
        reason = "missing parameter: refer";
        return false;
    }
    const auto named = rankListNamed(*name);
    if (!named) {
        reason = "refer: not one of week_best, own_asset, honor_edifice";
        return false;
    }
    list = *named;
    return true;
}

// An unknown device gets a document with only a "reason": unlike the other actions, this one
// writes no "result" element in either case.
Answer getMyrank(const Context& c) {
    std::string device, reason;
    RankList list{};
    if (!readList(c.q, list, reason) || !c.q.device("devid", device, reason)) return badRequest(reason);
    std::optional<RankEntry> me;
    if (!c.store.rankOf(device, list, c.week, me)) return databaseFailed();
    XmlAnswer x;
    x.open("xml");
    if (me)
        x.element("rank", me->rank).element("score", me->score);
    else
        x.element("reason", "invalid devid");
    x.close("xml");
    return ok(x);
}

Answer getRank(const Context& c) {
    std::string reason;
    RankList list{};
    if (!readList(c.q, list, reason)) return badRequest(reason);
    std::vector<RankEntry> entries;
    if (!c.store.ranking(list, c.week, kRankListSize, entries)) return databaseFailed();
    XmlAnswer x;
    x.open("xml").open("result").open("ranklist");
    // Entries have no element of their own: the five elements simply repeat inside "ranklist", so
    // a reader tells players apart by their order, which must stay the same. With no entries
    // "ranklist" is empty.
    for (const RankEntry& e : entries)
        x.element("rank", e.rank)
            .element("nickname", e.profile.nickname)
            .element("msg", e.profile.message)
            .element("avatar", e.profile.avatar)
            .element("score", e.score);
    x.close("ranklist").close("result").close("xml");
    return ok(x);
}

void writeGift(XmlAnswer& x, const GiftRecord& g) {
    x.open("gift")
        .element("id", g.id)
        .element("kind", g.kind)
        .element("count", g.count)
        .element("sender", g.sender)
        .close("gift");
}

Answer getGift(const Context& c) {
    std::string device, reason;
    if (!c.q.device("devid", device, reason)) return badRequest(reason);
    std::vector<GiftRecord> gifts;
    if (!c.store.gifts(device, gifts)) return databaseFailed();
    XmlAnswer x;
    x.open("xml");
    for (const GiftRecord& g : gifts) writeGift(x, g);
    x.close("xml");
    return ok(x);
}

// One gift by its id, or every waiting gift with -1. Asking for a gift that is not waiting for
// this device (another's, already accepted, never sent) is refused and changes nothing.
Answer acceptGift(const Context& c) {
    std::string device, reason;
    int64_t index = 0;
    if (!c.q.device("devid", device, reason) || !c.q.integer("index", -1, kInt32Max, index, reason))
        return badRequest(reason);
    // The range check above lets 0 through, as it lies between -1 and the largest id, so it is
    // refused here before the store is asked.
    if (index == 0) return badRequest("index: out of range");
    std::vector<GiftRecord> accepted;
    if (!c.store.acceptGifts(device, static_cast<int>(index), accepted)) return databaseFailed();
    // Asking for all gifts succeeds even when none is waiting: -1 with an empty list gives "true"
    // and no "gift" elements, while id 7 with an empty list gives "false" and "no such gift".
    const bool given = index == -1 || !accepted.empty();
    XmlAnswer x;
    x.open("xml").element("result", given ? "true" : "false");
    if (!given) x.element("reason", "no such gift");
    for (const GiftRecord& g : accepted) writeGift(x, g);
    x.close("xml");
    return ok(x);
}

Answer getUserinfo(const Context& c) {
    std::string device, reason;
    if (!c.q.device("devid", device, reason)) return badRequest(reason);
    std::optional<UserRecord> user;
    if (!c.store.user(device, c.week, user)) return databaseFailed();
    // The reason here is "no devid", not the "invalid devid" of the other actions, so a client
    // comparing the text must know both.
    if (!user) return unknownDevice("no devid");
    XmlAnswer x;
    x.open("xml")
        .element("result", "true")
        .element("avatar", user->profile.avatar)
        .element("money", user->money)
        .element("ruby", user->ruby)
        .element("best", user->best)
        .element("nickname", user->profile.nickname)
        .element("msg", user->profile.message)
        .close("xml");
    return ok(x);
}

Answer getApp(const Context& c) {
    std::string msg, version, reason;
    if (!c.q.text("msg", 16, false, msg, reason) || !c.q.text("version", 16, false, version, reason))
        return badRequest(reason);
    if (msg != "checkver") return badRequest("msg: not checkver");
    XmlAnswer x;
    // Versions are compared as plain text, not by order: with a current version of "1.1", both
    // "1.0" and "1.2" get "update".
    x.open("xml").element("result", version == c.appVersion ? "success" : "update").close("xml");
    return ok(x);
}

struct ActionEntry {
    const char* page;
    const char* name;
    Answer (*run)(const Context&);
};

// handle() looks a row up by action name alone and then checks its page, so names must be unique
// across pages. The array size must equal the number of rows: a larger one would compile but leave
// rows of null pointers, which the string comparisons cannot take.
constexpr std::array<ActionEntry, 10> kActions = {{
    {"user.aspx", "set_userinfo", setUserinfo},
    {"user.aspx", "update_userinfo", updateUserinfo},
    {"item.aspx", "update_score", updateScore},
    {"rank.aspx", "get_myrank", getMyrank},
    {"rank.aspx", "get_rank", getRank},
    {"gift.aspx", "get_gift", getGift},
    {"gift.aspx", "accept_gift", acceptGift},
    {"user.aspx", "get_userinfo", getUserinfo},
    {"app.aspx", "get_app", getApp},
    {"item.aspx", "buy_item", buyItem},
}};

}  // namespace

// C++ division rounds toward zero, so moments before 1970 are shifted first to round down: second
// -1 gives (-1 - 86399) / 86400 = day -1, not day 0.
int64_t weekOf(int64_t unixSeconds) {
    // 1970-01-01 was a Thursday: day 4 (0-based) is the first Monday.
    const int64_t day = unixSeconds >= 0 ? unixSeconds / 86400 : (unixSeconds - 86399) / 86400;
    const int64_t fromMonday = day - 4;
    // The same rounding down for weeks: day 4 gives 0 / 7 = week 0, day 11 gives 7 / 7 = week 1,
    // and day 3 gives (-1 - 6) / 7 = week -1.
    return fromMonday >= 0 ? fromMonday / 7 : (fromMonday - 6) / 7;
}

// The store is kept by reference, so it must outlive this object.
Actions::Actions(Store& store, std::function<int64_t()> now, std::string appVersion)
    : store_(store), now_(std::move(now)), appVersion_(std::move(appVersion)) {}

// A page exists when at least one row of the table names it, so adding an action on a new page
// needs no change here.
bool Actions::isPage(std::string_view page) {
    for (const ActionEntry& a : kActions)
        if (page == a.page) return true;
    return false;
}

// The page is checked before the query is parsed, so a bad query on an unknown page is still 404,
// not 400.
Answer Actions::handle(std::string_view page, std::string_view rawQuery, std::string* actionName) const {
    if (!isPage(page)) return refused(404, "unknown page");
    std::string reason;
    const auto query = Query::parse(rawQuery, reason);
    if (!query) return badRequest(reason);
    const std::string* action = query->find("actionid");
    if (!action) return badRequest("missing parameter: actionid");
    for (const ActionEntry& a : kActions) {
        if (*action != a.name) continue;
        // The name is known but belongs to another page. As names are unique no later row can
        // match, and the request ends in the same 404 as an unknown action.
        if (page != a.page) break;
        // Set from the table's own text, never from the query, so what reaches the request log is
        // one of the known names.
        if (actionName) *actionName = a.name;
        return a.run(Context{store_, *query, weekOf(now_()), appVersion_});
    }
    return refused(404, "unknown action");
}

}  // namespace matgo_server
