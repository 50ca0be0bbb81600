// The rules the stores keep, checked through the actions themselves on each back-end: this
// week's best starts again each Monday, and a gift is given at most once even when many
// requests race for it.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Actions.h"
#include "ServerFixture.h"
#include "SqlStore.h"

using namespace server_test;
using matgo_server::Actions;

namespace {

// Checks week arithmetic and store rules on SQLite and Postgres. The weekly ranking test runs
// actions in-process, with a clock it can move, on a second connection to the store that the
// fixture's server has open. The gift test goes through the running server instead, so its
// requests really race. Each parameterised test takes its back-end from GetParam(), and
// openSameStore() must be given the same storage argument as the server or the two would not share
// data.
class StoreRules : public ServerTest {
  protected:
    // The store of the running server, opened a second time, as another server process would.
    std::unique_ptr<matgo_server::Store> openSameStore() {
        std::string error;
        auto store = GetParam() == Backend::Sqlite ? matgo_server::openSqliteStore(storeArgs_[1], error)
                                                   : matgo_server::openPostgresStore(storeArgs_[1], error);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this method must
        // return one. A failed open therefore reaches the caller as null, and the caller has to
        // check it before use.
        EXPECT_NE(store, nullptr) << error;
        return store;
    }
};

// Both edges of a week are pinned: the last second of Sunday still belongs to it, and one second
// later the number goes up by exactly one. 1766966400 is day 20451 since 1970; day 4 is the first
// Monday, and 20451 - 4 = 20447 days is exactly 2921 weeks.
TEST(WeekOf, WeeksStartOnMondayUtc) {
    const int64_t monday = 1766966400;  // 2025-12-29 00:00 UTC, a Monday
    EXPECT_EQ(matgo_server::weekOf(monday), matgo_server::weekOf(monday + 7 * 86400 - 1));
    EXPECT_EQ(matgo_server::weekOf(monday) + 1, matgo_server::weekOf(monday + 7 * 86400));
    EXPECT_EQ(matgo_server::weekOf(monday - 1) + 1, matgo_server::weekOf(monday));
    EXPECT_EQ(matgo_server::weekOf(4 * 86400), 0);  // 1970-01-05, the first Monday
}

TEST_P(StoreRules, ThisWeeksBestStartsAgainOnMonday) {
    auto store = openSameStore();
    ASSERT_NE(store, nullptr);
    int64_t now = 1766966400 + 3600;  // a Monday morning
    // The clock lambda reads `now` by reference, so each later change to `now` moves the time the
    // actions see without building them again. Both `store` and `now` must outlive `actions`.
    Actions actions(
        *store, [&] { return now; }, "1.1");
    const auto call = [&](const std::string& page, const std::string& q) {
        return actions.handle(page, q).body;
    };
    call("user.aspx", query({{"actionid", "set_userinfo"},
                             {"devid", "w-1"},
                             {"nickname", "one"},
                             {"msg", ""},
                             {"avatar", "0"}}));
    call("user.aspx", query({{"actionid", "set_userinfo"},
                             {"devid", "w-2"},
                             {"nickname", "two"},
                             {"msg", ""},
                             {"avatar", "0"}}));
    call("item.aspx", query({{"actionid", "update_score"},
                             {"devid", "w-1"},
                             {"money", "1"},
                             {"ruby", "0"},
                             {"score", "500"}}));
    // From Monday 01:00 to Sunday 01:00 UTC, still inside the same week. The lower score of 200
    // sent next must not replace Monday's 500.
    now += 6 * 86400;  // Sunday
    call("item.aspx", query({{"actionid", "update_score"},
                             {"devid", "w-1"},
                             {"money", "1"},
                             {"ruby", "0"},
                             {"score", "200"}}));
    std::string week =
        call("rank.aspx", query({{"actionid", "get_myrank"}, {"refer", "week_best"}, {"devid", "w-1"}}));
    EXPECT_NE(week.find("<rank>1</rank><score>500</score>"), std::string::npos) << week;
    now += 86400;  // the next Monday: nobody has played this week
    week = call("rank.aspx", query({{"actionid", "get_myrank"}, {"refer", "week_best"}, {"devid", "w-1"}}));
    EXPECT_NE(week.find("<score>0</score>"), std::string::npos) << week;
    // The two new scores are chosen against the old one: w-1 now has 40 and w-2 has 50, so w-2
    // must lead. If last week's 500 still counted, w-1 would come first.
    call("item.aspx", query({{"actionid", "update_score"},
                             {"devid", "w-2"},
                             {"money", "1"},
                             {"ruby", "0"},
                             {"score", "50"}}));
    call("item.aspx", query({{"actionid", "update_score"},
                             {"devid", "w-1"},
                             {"money", "1"},
                             {"ruby", "0"},
                             {"score", "40"}}));
    const std::string list = call("rank.aspx", query({{"actionid", "get_rank"}, {"refer", "week_best"}}));
    // Both entries are matched as one unbroken string, which checks their order and that nothing
    // stands between them, not just that both are present.
    EXPECT_NE(
        list.find("<rank>1</rank><nickname>two</nickname><msg></msg><avatar>0</avatar><score>50</score>"
                  "<rank>2</rank><nickname>one</nickname><msg></msg><avatar>0</avatar><score>40</score>"),
        std::string::npos)
        << list;
    // The best of all time keeps the old week's 500.
    const std::string ever =
        call("rank.aspx", query({{"actionid", "get_myrank"}, {"refer", "honor_edifice"}, {"devid", "w-1"}}));
    EXPECT_NE(ever.find("<rank>1</rank><score>500</score>"), std::string::npos) << ever;
}

TEST_P(StoreRules, RacingAcceptsGiveEachGiftOnce) {
    // The gift numbers run 1, 2, 3, 4, 5, 1, so one kind is given twice and the two must still
    // count as separate gifts. These six are expected to get ids 1 to 6, and racer-2's gift id 7.
    for (int i = 0; i < 6; ++i) ASSERT_EQ(addGift("racer-1", 1 + i % 5, 1, "ops"), 0);
    ASSERT_EQ(addGift("racer-2", 2, 1, "ops"), 0);  // another device's, never touched
    std::atomic<int> given{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // `t` is captured by value because the loop goes on changing it while the threads run. Odd
        // threads ask for ids 2, 4, 6 and 2 again, so id 2 is contested by two single requests as
        // well as by the four that take everything.
        threads.emplace_back([&, t] {
            // Half take everything, half take single gifts by id.
            const std::string index = t % 2 == 0 ? "-1" : std::to_string(1 + t % 6);
            const Reply r = get("gift.aspx",
                                query({{"actionid", "accept_gift"}, {"devid", "racer-1"}, {"index", index}}));
            // Counts the gifts in each reply, whichever thread won them. The counter is atomic
            // because eight threads add to it.
            for (size_t at = r.body.find("<gift>"); at != std::string::npos;
                 at = r.body.find("<gift>", at + 1))
                given.fetch_add(1);
        });
    }
    for (auto& th : threads) th.join();
    // More than 6 means a gift was handed out twice, fewer means one was lost. The total does not
    // depend on which request wins.
    EXPECT_EQ(given.load(), 6);
    EXPECT_NE(
        get("gift.aspx", query({{"actionid", "get_gift"}, {"devid", "racer-1"}})).body.find("<xml></xml>"),
        std::string::npos);
    EXPECT_NE(
        get("gift.aspx", query({{"actionid", "get_gift"}, {"devid", "racer-2"}})).body.find("<id>7</id>"),
        std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreRules, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
