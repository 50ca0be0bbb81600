// The server's answer to every action and every class of error, as one table played in order
// against a real server process, once over each store. Each row is a request and what must come
// back: the status and a piece of the document (the whole list where order matters). Refused
// requests are followed by reads that show they changed nothing.

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "SqlConnection.h"

using namespace server_test;

namespace {

// Both ids keep to letters, digits and a hyphen, since an underscore is refused as not a device
// id. They are also the strings searched for in the server's log, so they must not occur there for
// another reason.
const std::string kA = "device-A1";
const std::string kB = "device-B2";
// Hostile texts that must travel exactly: XML, URL and SQL specials and Hangul.
const std::string kNick = "a&b=#%+한";               // 8 code points: the longest nickname
const std::string kMsg = "a&b =#%+한글";             // a message
const std::string kSql = "'); DROP TABLE users;--";  // stored as text, nothing more
const std::string kEscapedNick = "a&amp;b=#%+한";
const std::string kEscapedMsg = "a&amp;b =#%+한글";
const std::string kEscapedSql = "&apos;); DROP TABLE users;--";

// One request and its answer. An empty query sends the page without a question mark. An empty
// expected text would be found in any answer, so a row needs a real piece of the document to check
// more than the status.
struct Row {
    std::string method;
    std::string page;
    std::string query;  // raw, already encoded
    int status;
    std::string expected;  // a piece of the answer
};

// Values given here are percent-encoded, so %FF would go out as %25FF. Rows that test malformed
// encoding or invalid UTF-8 therefore write their query by hand.
std::string q(std::vector<std::pair<std::string, std::string>> p) {
    return query(p);
}

// Rows depend on the ones before them, so inserting or moving one can change later answers. Both
// profile actions create a device: A comes from set_userinfo, B from update_userinfo. Refusals sit
// just past a limit: 9 code points for a nickname of 8, 27 for a message of 26, 65 characters for
// a device id, and money 9223372036854775808, one more than a signed 64-bit integer holds. The
// bytes ED A0 80 encode a surrogate, which UTF-8 forbids. A malformed request gets 400, while a
// well-formed one for an unknown device gets 200 with a reason.
std::vector<Row> conformanceTable() {
    // The full list for both honor_edifice and week_best. A and B each have a best score of 300
    // and A reached it first, so A is rank 1. A's later score of 100 must neither lower its 300
    // nor count as a newer update that would put it behind B.
    const std::string rankAB = "<ranklist><rank>1</rank><nickname>" + kEscapedNick + "</nickname><msg>" +
                               kEscapedMsg +
                               "</msg><avatar>3</avatar><score>300</score><rank>2</rank><nickname>bob</"
                               "nickname><msg>" +
                               kEscapedSql + "</msg><avatar>-1</avatar><score>300</score></ranklist>";
    // The money column follows the rows: update_score sets A to 500, and buy_item with price 450
    // leaves 450, not 500 - 450 = 50, so the price sent becomes the balance. B stays at 900 and
    // leads own_asset throughout. Gift 1 belongs to A, so B cannot accept it, and A's second
    // attempt is refused too. Index 0 is out of range, but -1 is valid and here takes gift 2, the
    // one A has left. The PUT row tries the same for B, and the last row shows that gift 3 is
    // still there.
    return {
        // -- Registration, both profile actions, and what they refuse.
        {"GET", "user.aspx",
         q({{"actionid", "set_userinfo"},
            {"devid", kA},
            {"nickname", kNick},
            {"msg", kMsg},
            {"avatar", "3"}}),
         200, "<result>true</result>"},
        {"GET", "user.aspx",
         q({{"actionid", "update_userinfo"},
            {"nickname", "bob"},
            {"msg", kSql},
            {"avatar", "-1"},
            {"money", "0"},
            {"ruby", "0"},
            {"devid", kB}}),
         200, "<result>true</result>"},
        {"GET", "user.aspx",
         q({{"actionid", "set_userinfo"},
            {"devid", kA},
            {"nickname", kNick + "x"},
            {"msg", ""},
            {"avatar", "3"}}),
         400, "<reason>nickname: longer than 8 characters</reason>"},
        {"GET", "user.aspx",
         q({{"actionid", "set_userinfo"},
            {"devid", kA},
            {"nickname", "x"},
            {"msg", std::string(27, 'm')},
            {"avatar", "3"}}),
         400, "<reason>msg: longer than 26 characters</reason>"},
        {"GET", "user.aspx", "actionid=set_userinfo&devid=" + kA + "&nickname=%FF%FE&msg=&avatar=3", 400,
         "<reason>nickname: invalid UTF-8</reason>"},
        {"GET", "user.aspx", "actionid=set_userinfo&devid=" + kA + "&nickname=%ED%A0%80&msg=&avatar=3", 400,
         "<reason>nickname: invalid UTF-8</reason>"},
        {"GET", "user.aspx",
         q({{"actionid", "set_userinfo"}, {"devid", kA}, {"nickname", "x"}, {"msg", ""}, {"avatar", "20"}}),
         400, "<reason>avatar: out of range</reason>"},
        {"GET", "user.aspx",
         q({{"actionid", "set_userinfo"}, {"devid", kA}, {"nickname", "x"}, {"msg", ""}, {"avatar", " 3"}}),
         400, "<reason>avatar: not a number</reason>"},
        {"GET", "user.aspx",
         q({{"actionid", "set_userinfo"},
            {"devid", "dev_1"},
            {"nickname", "x"},
            {"msg", ""},
            {"avatar", "3"}}),
         400, "<reason>devid: not a device id"},
        {"GET", "user.aspx",
         q({{"actionid", "set_userinfo"},
            {"devid", std::string(65, 'd')},
            {"nickname", "x"},
            {"msg", ""},
            {"avatar", "3"}}),
         400, "<reason>devid: not a device id"},
        {"GET", "user.aspx",
         q({{"actionid", "set_userinfo"}, {"nickname", "x"}, {"msg", ""}, {"avatar", "3"}}), 400,
         "<reason>missing parameter: devid</reason>"},
        {"GET", "user.aspx",
         "actionid=set_userinfo&devid=" + kA + "&devid=" + kB + "&nickname=x&msg=&avatar=3", 400,
         "<reason>devid: given twice</reason>"},
        {"GET", "user.aspx", "actionid=set_userinfo&devid=" + kA + "&nickname=%G1&msg=&avatar=3", 400,
         "<reason>bad percent-encoding</reason>"},
        {"GET", "user.aspx", q({{"actionid", "get_userinfo"}, {"devid", kA}}), 200,
         "<nickname>" + kEscapedNick + "</nickname><msg>" + kEscapedMsg + "</msg>"},
        {"GET", "user.aspx", q({{"actionid", "get_userinfo"}, {"devid", "nobody-here"}}), 200,
         "<result>false</result><reason>no devid</reason>"},
        // -- Scores and the rankings they make; ties go to the earlier update.
        {"GET", "item.aspx",
         q({{"actionid", "update_score"}, {"devid", kA}, {"money", "500"}, {"ruby", "2"}, {"score", "300"}}),
         200, "<result>true</result>"},
        {"GET", "item.aspx",
         q({{"actionid", "update_score"}, {"devid", kB}, {"money", "900"}, {"ruby", "0"}, {"score", "300"}}),
         200, "<result>true</result>"},
        {"GET", "item.aspx",
         q({{"actionid", "update_score"}, {"devid", kA}, {"money", "500"}, {"ruby", "2"}, {"score", "100"}}),
         200, "<result>true</result>"},
        {"GET", "item.aspx",
         q({{"actionid", "update_score"},
            {"devid", "nobody-here"},
            {"money", "1"},
            {"ruby", "0"},
            {"score", "1"}}),
         200, "<result>false</result><reason>invalid devid</reason>"},
        {"GET", "item.aspx",
         q({{"actionid", "update_score"}, {"devid", kA}, {"money", "12x"}, {"ruby", "0"}, {"score", "1"}}),
         400, "<reason>money: not a number</reason>"},
        {"GET", "item.aspx",
         q({{"actionid", "update_score"},
            {"devid", kA},
            {"money", "9223372036854775808"},
            {"ruby", "0"},
            {"score", "1"}}),
         400, "<reason>money: out of range</reason>"},
        {"GET", "item.aspx",
         q({{"actionid", "update_score"}, {"devid", kA}, {"money", "1"}, {"ruby", "0"}, {"score", "-1"}}),
         400, "<reason>score: out of range</reason>"},
        {"GET", "rank.aspx", q({{"actionid", "get_rank"}, {"refer", "honor_edifice"}}), 200, rankAB},
        {"GET", "rank.aspx", q({{"actionid", "get_rank"}, {"refer", "week_best"}}), 200, rankAB},
        {"GET", "rank.aspx", q({{"actionid", "get_rank"}, {"refer", "own_asset"}}), 200,
         "<ranklist><rank>1</rank><nickname>bob</nickname>"},
        {"GET", "rank.aspx", q({{"actionid", "get_myrank"}, {"refer", "honor_edifice"}, {"devid", kB}}), 200,
         "<xml><rank>2</rank><score>300</score></xml>"},
        {"GET", "rank.aspx", q({{"actionid", "get_myrank"}, {"refer", "own_asset"}, {"devid", kB}}), 200,
         "<xml><rank>1</rank><score>900</score></xml>"},
        {"GET", "rank.aspx",
         q({{"actionid", "get_myrank"}, {"refer", "week_best"}, {"devid", "nobody-here"}}), 200,
         "<xml><reason>invalid devid</reason></xml>"},
        {"GET", "rank.aspx", q({{"actionid", "get_rank"}, {"refer", "x' OR '1'='1"}}), 400,
         "<reason>refer: not one of week_best, own_asset, honor_edifice</reason>"},
        {"GET", "rank.aspx", q({{"actionid", "get_myrank"}, {"devid", kA}}), 400,
         "<reason>missing parameter: refer</reason>"},
        // -- Purchases.
        {"GET", "item.aspx", q({{"actionid", "buy_item"}, {"devid", kA}, {"item", "7"}, {"price", "450"}}),
         200, "<result>true</result>"},
        {"GET", "item.aspx",
         q({{"actionid", "buy_item"}, {"devid", "nobody-here"}, {"item", "7"}, {"price", "450"}}), 200,
         "<reason>invalid devid</reason>"},
        {"GET", "rank.aspx", q({{"actionid", "get_myrank"}, {"refer", "own_asset"}, {"devid", kA}}), 200,
         "<xml><rank>2</rank><score>450</score></xml>"},
        // -- Gifts (two were added for A and one for B before the table): only this device's,
        //    each at most once.
        {"GET", "gift.aspx", q({{"actionid", "get_gift"}, {"devid", kA}}), 200,
         "<xml><gift><id>1</id><kind>5</kind><count>3</count><sender>" + kEscapedNick +
             "</sender></gift><gift><id>2</id><kind>1</kind><count>2</count><sender>ops</sender></gift></"
             "xml>"},
        {"GET", "gift.aspx", q({{"actionid", "accept_gift"}, {"devid", kB}, {"index", "1"}}), 200,
         "<result>false</result><reason>no such gift</reason>"},
        {"GET", "gift.aspx", q({{"actionid", "accept_gift"}, {"devid", kA}, {"index", "1"}}), 200,
         "<result>true</result><gift><id>1</id>"},
        {"GET", "gift.aspx", q({{"actionid", "accept_gift"}, {"devid", kA}, {"index", "1"}}), 200,
         "<result>false</result>"},
        {"GET", "gift.aspx", q({{"actionid", "accept_gift"}, {"devid", kA}, {"index", "0"}}), 400,
         "<reason>index: out of range</reason>"},
        {"GET", "gift.aspx", q({{"actionid", "get_gift"}, {"devid", kA}}), 200,
         "<xml><gift><id>2</id><kind>1</kind><count>2</count><sender>ops</sender></gift></xml>"},
        {"GET", "gift.aspx", q({{"actionid", "accept_gift"}, {"devid", kA}, {"index", "-1"}}), 200,
         "<result>true</result><gift><id>2</id>"},
        {"GET", "gift.aspx", q({{"actionid", "get_gift"}, {"devid", kA}}), 200, "<xml></xml>"},
        {"GET", "gift.aspx", q({{"actionid", "get_gift"}, {"devid", kB}}), 200,
         "<gift><id>3</id><kind>2</kind><count>1</count>"},
        // -- The version check.
        {"GET", "app.aspx", q({{"actionid", "get_app"}, {"msg", "checkver"}, {"version", "1.1"}}), 200,
         "<result>success</result>"},
        {"GET", "app.aspx", q({{"actionid", "get_app"}, {"msg", "checkver"}, {"version", "1.0"}}), 200,
         "<result>update</result>"},
        // -- Pages, actions and methods.
        {"GET", "nothing.aspx", q({{"actionid", "get_gift"}, {"devid", kA}}), 404,
         "<reason>unknown page</reason>"},
        {"GET", "user.aspx", q({{"actionid", "drop_users"}, {"devid", kA}}), 404,
         "<reason>unknown action</reason>"},
        {"GET", "user.aspx", q({{"actionid", "get_rank"}, {"refer", "own_asset"}}), 404,
         "<reason>unknown action</reason>"},
        {"GET", "user.aspx", q({{"devid", kA}}), 400, "<reason>missing parameter: actionid</reason>"},
        {"POST", "user.aspx", q({{"actionid", "get_userinfo"}, {"devid", kA}}), 405,
         "<reason>only GET</reason>"},
        {"PUT", "gift.aspx", q({{"actionid", "accept_gift"}, {"devid", kB}, {"index", "-1"}}), 405,
         "<reason>only GET</reason>"},
        {"DELETE", "rank.aspx", "", 405, "<reason>only GET</reason>"},
        // -- After all the refusals: A's profile is as registered, B's gift still waits.
        {"GET", "user.aspx", q({{"actionid", "get_userinfo"}, {"devid", kA}}), 200,
         "<avatar>3</avatar><money>450</money><ruby>7</ruby><best>300</best><nickname>" + kEscapedNick +
             "</nickname>"},
        {"GET", "gift.aspx", q({{"actionid", "get_gift"}, {"devid", kB}}), 200, "<gift><id>3</id>"},
    };
}

// Gives the suite its own name over the shared fixture. SetUp runs for each test and store, so a
// test starts with empty tables and its own server process, and none may count on rows left by
// another.
class Conformance : public ServerTest {};

TEST_P(Conformance, EveryActionAndEveryErrorClass) {
    // The order of these three calls fixes the gift ids 1, 2 and 3 that the table expects. The
    // first sender carries the special characters, so the gift list has to escape them too. A
    // failure stops the test here, as the gift rows would mean nothing without them.
    ASSERT_EQ(addGift(kA, 5, 3, kNick), 0);
    ASSERT_EQ(addGift(kA, 1, 2, "ops"), 0);
    ASSERT_EQ(addGift(kB, 2, 1, "ops"), 0);
    const std::vector<Row> rows = conformanceTable();
    // Rows are checked with EXPECT, so the run goes on after a mismatch. As later rows build on
    // earlier ones, the first failing row is the one to look at; its number counts from 0.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // The base path is added here because get() sends GET alone, while the table also has
        // POST, PUT and DELETE.
        const std::string target = "/pelmora/" + row.page + (row.query.empty() ? "" : "?" + row.query);
        // A request without any reply comes back as status 0, which matches no row, so a dead
        // server shows up as a status failure.
        const Reply reply = send(row.method, target);
        EXPECT_EQ(reply.status, row.status) << "row " << i << ": " << row.method << " " << target << "\n"
                                            << reply.body;
        EXPECT_NE(reply.body.find(row.expected), std::string::npos)
            << "row " << i << ": " << row.method << " " << target << "\nexpected: " << row.expected
            << "\nanswer: " << reply.body;
    }
    // The log tells what was asked, never who asked.
    const std::string log = server_->output();
    // This line must be found first: if the log were not captured, the three searches below for
    // absent text would pass on an empty string. It also fixes what is logged: method, path,
    // action and status.
    EXPECT_NE(log.find("GET /pelmora/gift.aspx accept_gift 200"), std::string::npos) << log;
    EXPECT_EQ(log.find(kA), std::string::npos) << log;
    EXPECT_EQ(log.find(kB), std::string::npos) << log;
    // Looking for the parameter name catches a logged query string even if the id in it were
    // written differently. A logged reason such as "invalid devid" would fail here as well.
    EXPECT_EQ(log.find("devid"), std::string::npos) << log;
}

// The four targets are a page without the base path, the base path without its closing slash, the
// base path with no page name, and a page under another folder.
TEST_P(Conformance, PathsOutsideTheBasePathAreUnknown) {
    for (const std::string& target : {std::string("/user.aspx?actionid=get_userinfo&devid=x"),
                                      std::string("/pelmora?actionid=get_userinfo&devid=x"),
                                      std::string("/pelmora/"), std::string("/other/user.aspx")}) {
        const Reply r = send("GET", target);
        EXPECT_EQ(r.status, 404) << target;
    }
}

// Player i has money 1000 + i, so there are no ties: p50 leads with 1050, p1 is 50th with 1001,
// and p0 with 1000 is the one cut off.
TEST_P(Conformance, FiftyOneEntriesKeepFifty) {
    for (int i = 0; i < 51; ++i) {
        const std::string dev = "dev-" + std::to_string(i);
        // The profile must come before the score. For an unknown device update_score also answers
        // 200, with result false, so the status check below would not notice a missing
        // registration.
        ASSERT_EQ(get("user.aspx", q({{"actionid", "set_userinfo"},
                                      {"devid", dev},
                                      {"nickname", "p" + std::to_string(i)},
                                      {"msg", ""},
                                      {"avatar", "0"}}))
                      .status,
                  200);
        ASSERT_EQ(get("item.aspx", q({{"actionid", "update_score"},
                                      {"devid", dev},
                                      {"money", std::to_string(1000 + i)},
                                      {"ruby", "0"},
                                      {"score", std::to_string(i)}}))
                      .status,
                  200);
    }
    const Reply r = get("rank.aspx", q({{"actionid", "get_rank"}, {"refer", "own_asset"}}));
    ASSERT_EQ(r.status, 200);
    size_t entries = 0;
    // The closing bracket in the search text keeps <ranklist> from being counted, and starting at
    // + 1 moves past the entry just found.
    for (size_t at = r.body.find("<rank>"); at != std::string::npos; at = r.body.find("<rank>", at + 1))
        ++entries;
    EXPECT_EQ(entries, 50u);
    // The name is matched together with its tags, because p1 alone would also be found in p10 to
    // p19.
    EXPECT_NE(r.body.find("<rank>1</rank><nickname>p50</nickname>"), std::string::npos);
    EXPECT_NE(r.body.find("<rank>50</rank><nickname>p1</nickname>"), std::string::npos);
    EXPECT_EQ(r.body.find("<nickname>p0</nickname>"), std::string::npos);
    // The 51st is still ranked, just not listed.
    const Reply mine =
        get("rank.aspx", q({{"actionid", "get_myrank"}, {"refer", "own_asset"}, {"devid", "dev-0"}}));
    EXPECT_NE(mine.body.find("<rank>51</rank><score>1000</score>"), std::string::npos) << mine.body;
}

// Damages the store behind the running server through a second connection. The failed gift request
// must become a 500, and the ranking request after it must still be answered by the same server
// process.
TEST_P(Conformance, ABrokenDatabaseAnswers500AndTheServerKeepsServing) {
    std::string error;
    // Element 1 of the store arguments is the value after --db or --postgres: a file path for
    // SQLite, a connection string for PostgreSQL.
    auto conn = GetParam() == Backend::Sqlite ? matgo_server::openSqlite(storeArgs_[1], error)
                                              : matgo_server::openPostgres(storeArgs_[1], error);
    ASSERT_NE(conn, nullptr) << error;
    // Dropping just the gifts table leaves the tables behind the ranking whole, which is why the
    // second request can still expect 200.
    ASSERT_TRUE(conn->exec("DROP TABLE gifts", {}, nullptr)) << conn->lastError();
    const Reply broken = get("gift.aspx", q({{"actionid", "get_gift"}, {"devid", kA}}));
    EXPECT_EQ(broken.status, 500);
    // The client gets a fixed reason and not the database's own message.
    EXPECT_NE(broken.body.find("<reason>database error</reason>"), std::string::npos);
    const Reply fine = get("rank.aspx", q({{"actionid", "get_rank"}, {"refer", "own_asset"}}));
    EXPECT_EQ(fine.status, 200);
}

// Kinds 0 and 6 lie on either side of the accepted range, whose ends 1 and 5 the table test uses.
// A count of 0 and a device id with a space are refused as well.
TEST_P(Conformance, AddGiftRefusesBadValuesAndExits2) {
    EXPECT_EQ(addGift(kA, 0, 1, "ops"), 2);
    EXPECT_EQ(addGift(kA, 6, 1, "ops"), 2);
    EXPECT_EQ(addGift(kA, 1, 0, "ops"), 2);
    EXPECT_EQ(addGift("bad device", 1, 1, "ops"), 2);
    // The exit status alone would not show whether a row was written before the refusal, so A's
    // gift list is read back and must be empty.
    const Reply r = get("gift.aspx", q({{"actionid", "get_gift"}, {"devid", kA}}));
    EXPECT_NE(r.body.find("<xml></xml>"), std::string::npos) << r.body;
}

// Runs each test above once per store, with backendName supplying the last part of the test name.
// If the private PostgreSQL cluster cannot start, SetUp fails those tests; it does not skip them.
INSTANTIATE_TEST_SUITE_P(Stores, Conformance, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
