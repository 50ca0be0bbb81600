// matgo-net against a real server: the code and the records it prints, and the commands it
// refuses with exit status 2.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "ServerProcess.h"

namespace {

// Runs the matgo-net binary through a shell and hands back its exit status, with what it printed
// to standard output in `out`. The fixture below gives each test its own server and temporary
// folder, and `base` builds the options that the tests extend, the action last. A result of -1
// means the command could not be started or did not exit normally, so it never matches an expected
// status.
int runNet(const std::vector<std::string>& args, std::string& out) {
    std::string cmd = MATGO_NET_BIN;
    for (const auto& a : args) {
        cmd += " '";
        // A single quote cannot appear inside a single-quoted shell word, so it closes the word,
        // adds an escaped quote and reopens: it's becomes 'it'\''s'. Everything else, such as &, #
        // or a newline, reaches the program unchanged.
        for (char c : a) cmd += c == '\'' ? std::string("'\\''") : std::string(1, c);
        cmd += "'";
    }
    cmd += " 2>/dev/null";
    out.clear();
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return -1;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const int status = pclose(f);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class NetCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/matgo-net-cli-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        server_ = server_test::ServerProcess::start({"--db", dir_ + "/s.sqlite"});
        ASSERT_NE(server_, nullptr);
    }
    void TearDown() override {
        // The server goes first, since its database file lies in the folder removed next.
        server_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::vector<std::string> base(const std::string& devid) {
        return {"--server", server_->baseUrl(), "--data-dir", dir_ + "/d", "--devid", devid};
    }
    std::string dir_;
    std::unique_ptr<server_test::ServerProcess> server_;
};

TEST_F(NetCommand, PrintsTheCodeAndTheRecords) {
    std::string out;
    auto args = base("cli-1");
    for (const char* a : {"--nickname", "a&b=#%+한", "--msg", "two\nlines", "--avatar", "4", "set_userinfo"})
        args.push_back(a);
    EXPECT_EQ(runNet(args, out), 0);
    EXPECT_EQ(out, "code 0\n");
    // Every run is a new process, so the profile sent above is found again only through the same
    // device id.
    args = base("cli-1");
    // The score is past 32 bits and must come back whole in the ranking.
    for (const char* a : {"--money", "700", "--score", "12345678901", "update_score"}) args.push_back(a);
    EXPECT_EQ(runNet(args, out), 0);
    args = base("cli-1");
    for (const char* a : {"--refer", "honor_edifice", "get_rank"}) args.push_back(a);
    EXPECT_EQ(runNet(args, out), 0);
    // Fields are separated by tabs, and the newline in the message is printed as it is, so this
    // one record covers two lines.
    EXPECT_EQ(out, "code 0\nrank\t1\ta&b=#%+한\ttwo\nlines\t4\t12345678901\n");
    args = base("cli-2");
    args.push_back("get_userinfo");
    EXPECT_EQ(runNet(args, out), 1);
    // Searching backwards from position 0 can match only at the start, so this checks the first
    // line and leaves the rest open.
    EXPECT_EQ(out.rfind("code 1\n", 0), 0u) << out;
}

TEST_F(NetCommand, BadCommandsExit2) {
    const std::vector<std::vector<std::string>> cases = {
        {"get_rank"},  // no server, no data folder
        {"--server", "ftp://x/", "--data-dir", "/tmp", "--devid", "d", "get_rank"},  // not http
        {"--server", "http://127.0.0.1:1/p/", "--data-dir", "/tmp", "--devid", "d", "drop_users"},
        {"--server", "http://127.0.0.1:1/p/", "--data-dir", "/tmp", "--devid", "d", "--money", "lots",
         "get_rank"},
        {"--server", "http://127.0.0.1:1/p/", "--data-dir", dir_ + "/empty", "get_rank"},  // no device id
    };
    for (const auto& args : cases) {
        std::string out;
        EXPECT_EQ(runNet(args, out), 2) << args.back();
    }
}

}  // namespace
