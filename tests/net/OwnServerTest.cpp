// Where the client finds its server: the setting (file or command line, http or https only), and
// with none, the game's own server started in-process with the first request, its SQLite file in
// the data folder.

#include <filesystem>

#include "ClientFixture.h"
#include "GameServer.h"
#include "platform/desktop/DesktopSettings.h"

using namespace net_test;

namespace {

TEST_F(ClientTest, WithNoServerSetTheGamesOwnStartsAtTheFirstRequest) {
    WWW::clearBaseURL();
    std::unique_ptr<matgo_server::GameServer> own;
    int started = 0;
    WWW::setServerStarter([&] {
        ++started;
        std::string error;
        own = matgo_server::GameServer::startLocal(Prefs::getDataPath() + "matgo-server.sqlite", error);
        return own ? own->baseUrl() : std::string();
    });
    Player::name = "solo";
    Player::message = "[alone]";
    EXPECT_EQ(runAction(WWW::profileAction()).code, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(WWW::baseURL().rfind("http://127.0.0.1:", 0), 0u) << WWW::baseURL();
    EXPECT_TRUE(std::filesystem::exists(Prefs::getDataPath() + "matgo-server.sqlite"));
    Prefs::rankType = "own_asset";
    EXPECT_EQ(runAction(WWW_GET_RANK).code, 0);
    ASSERT_EQ(Prefs::ranks.size(), 1u);
    EXPECT_EQ(Prefs::ranks[0].nickname, "solo");
    EXPECT_EQ(started, 1);
    WWW::destroyInstance();
    own->stop();
}

TEST(ServerSetting, HttpAndHttpsOnlyFromTheFileAndTheCommandLine) {
    DesktopSettings s;
    EXPECT_FALSE(s.set("server_url", "ftp://example.org/"));
    EXPECT_FALSE(s.set("server_url", "file:///etc/passwd"));
    EXPECT_TRUE(s.serverUrl.empty());
    EXPECT_TRUE(s.set("server_url", "https://games.example.org:5101/pelmora/"));
    EXPECT_EQ(s.serverUrl, "https://games.example.org:5101/pelmora/");
    std::vector<std::string> args = {"--server", "http://127.0.0.1:5101/pelmora/", "--headless"};
    s.applyArgs(args);
    EXPECT_EQ(s.serverUrl, "http://127.0.0.1:5101/pelmora/");
    EXPECT_EQ(args, std::vector<std::string>{"--headless"});
}

}  // namespace
