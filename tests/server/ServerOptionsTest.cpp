// The command line of matgo-server: the defaults (loopback, the /pelmora/ base path), another
// base path, and options it refuses with exit status 2.

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <filesystem>

#include "ServerProcess.h"

using namespace server_test;

namespace {

// Built on plain Test, not on ServerTest, because these tests choose the server's arguments
// themselves. They share just a temporary folder, new for each test, that holds the databases.
class ServerOptions : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/matgo-options-test-XXXXXX";
        // mkdtemp writes the final name into the array it is given, so the template must be
        // writable and is copied to dir_ afterwards.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string dir_;
};

TEST_F(ServerOptions, LoopbackByDefaultAndTheBasePathCanMove) {
    {
        auto server = ServerProcess::start({"--db", dir_ + "/a.sqlite"});
        ASSERT_NE(server, nullptr);
        EXPECT_EQ(server->host(), "127.0.0.1");
    }
    auto server = ServerProcess::start({"--db", dir_ + "/b.sqlite", "--path", "games/v2"});
    ASSERT_NE(server, nullptr);
    httplib::Client c(server->host(), server->port());
    auto moved = c.Get("/games/v2/rank.aspx?actionid=get_rank&refer=own_asset");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->status, 200);
    // The old path must now give 404: --path replaces the default base path and does not add a
    // second one.
    auto old = c.Get("/pelmora/rank.aspx?actionid=get_rank&refer=own_asset");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->status, 404);
}

TEST_F(ServerOptions, BadOptionsExit2WithAReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // Each reason is a piece of the output. 70000 is above the highest port, 65535, and a question
    // mark in a path would begin the query.
    const Case cases[] = {
        {{"--port", "70000"}, "--port"},
        {{"--port", "8o8o"}, "--port"},
        {{"--port"}, "--port needs"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--path", "/a?b/"}, "--path"},
        {{"--threads", "0"}, "--threads"},
        {{"--add-gift", "dev-1", "3"}, "--add-gift needs"},
        {{"--add-gift", "dev_1", "3", "1", "ops"}, "not a device id"},
        {{"--add-gift", "dev-1", "3", "1", ""}, "sender"},
    };
    for (const Case& c : cases) {
        // A valid store comes first, so exit status 2 is due to the arguments of the case and not
        // to a missing database option.
        std::vector<std::string> args = {"--db", dir_ + "/c.sqlite"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string out;
        EXPECT_EQ(runServerCommand(args, out), 2) << c.args[0];
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
    }
}

TEST_F(ServerOptions, AnUnusableDatabaseExits1) {
    std::string out;
    EXPECT_EQ(runServerCommand({"--db", dir_ + "/no/such/folder/x.sqlite"}, out), 1);
    EXPECT_NE(out.find("cannot open the database"), std::string::npos) << out;
    // Emptied so that the message of the first command cannot satisfy the second search.
    out.clear();
    // A host that begins with a slash names a Unix socket folder to libpq. No server listens in
    // this one, so the connection fails without any network.
    EXPECT_EQ(runServerCommand({"--postgres", "host=" + dir_ + " port=1 dbname=none connect_timeout=2"}, out),
              1);
    EXPECT_NE(out.find("cannot open the database"), std::string::npos) << out;
}

}  // namespace
