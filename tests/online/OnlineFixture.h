#pragma once
// The online screens in a headless director over the generated resources, with fresh records in a
// scratch data folder, talking to a real matgo-server process on loopback. Other players are made
// by asking the same server directly (as their own games would), and gifts are added through the
// server's own command.
//
// Waiting for an answer steps the director with no time passing while the real server works, so
// the 5 s watchdog never fires on a slow machine.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "ServerProcess.h"
#include "engine/MenuItem.h"
#include "net/WWW.h"
#include "platform/DeviceUtil.h"
#include "platform/G.h"
#include "player/Player.h"
#include "player/PrefsOnline.h"
#include "support/ScratchFolder.h"
#include "widgets/ToolkitFixture.h"

namespace online_test {

using toolkit_test::kFrame;

inline std::string encoded(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

class OnlineTest : public toolkit_test::ToolkitTest {
  protected:
    static constexpr const char* kDevice = "online-test-device";

    void SetUp() override {
        ToolkitTest::SetUp();
        dir = test_support::makeScratchFolder("online");
        ASSERT_FALSE(dir.empty());
        Prefs::setDataPath(dir.string() + "/");
        Player::useCharac = 0;
        Player::updateInfo(true);
        DeviceUtil::deviceID = kDevice;
        db = (dir / "server.sqlite").string();
        server = server_test::ServerProcess::start({"--db", db});
        ASSERT_NE(server, nullptr);
        ASSERT_TRUE(WWW::setBaseURL(server->baseUrl()));
    }
    void TearDown() override {
        WWW::destroyInstance();
        WWW::clearBaseURL();
        ToolkitTest::TearDown();
        server.reset();
        G::resetText();
        Prefs::resetOnline();
        Prefs::setDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // ---- The server, asked directly --------------------------------------------------------------
    std::string ask(const std::string& pageAndQuery) {
        httplib::Client c(server->host(), server->port());
        auto r = c.Get("/pelmora/" + pageAndQuery);
        return r ? r->body : std::string();
    }
    // Another player: registered with a profile, then with its money and best winnings.
    void addPlayer(const std::string& device, const std::string& name, int avatar, int64_t money,
                   int64_t score) {
        const std::string reg =
            ask("user.aspx?actionid=set_userinfo&devid=" + device + "&nickname=" + encoded(name) +
                "&msg=" + encoded("반가워요") + "&avatar=" + std::to_string(avatar));
        ASSERT_NE(reg.find("<result>true</result>"), std::string::npos) << reg;
        const std::string sc =
            ask("item.aspx?actionid=update_score&devid=" + device + "&money=" + std::to_string(money) +
                "&ruby=0&score=" + std::to_string(score));
        ASSERT_NE(sc.find("<result>true</result>"), std::string::npos) << sc;
    }
    void addGift(int kind, int count, const std::string& sender) {
        std::string out;
        ASSERT_EQ(server_test::runServerCommand({"--db", db, "--add-gift", kDevice, std::to_string(kind),
                                                 std::to_string(count), sender},
                                                out),
                  0)
            << out;
    }
    // What the server holds of this device's profile.
    std::string serverProfile() {
        return ask("user.aspx?actionid=get_userinfo&devid=" + std::string(kDevice));
    }

    // ---- Time and touches ------------------------------------------------------------------------
    // Steps without time passing until `done` holds (at most about a minute of real time).
    template <typename Done>
    bool waitFor(Done done) {
        for (int i = 0; i < 60000 && !done(); ++i) {
            director->step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Lets the screen's delayed fetch start (0.5 s after it opens), then waits for every request.
    void settle() {
        steps(40);
        ASSERT_TRUE(waitFor([] { return !WWW::_running; })) << "a request never ended";
        steps(30);
    }
    void tapNode(const engine::Node* n) {
        ASSERT_NE(n, nullptr);
        const engine::Size s = n->contentSize();
        tap(n->nodeToWorldTransform().apply({s.width / 2, s.height / 2}));
        steps(2);
    }

    std::filesystem::path dir;
    std::string db;
    std::unique_ptr<server_test::ServerProcess> server;
};

// Whether any node under `n` shows the image `file`.
bool showsImage(const engine::Node* n, const std::string& file);
// The texts of every label under `n`, in tree order.
std::vector<std::string> textsUnder(const engine::Node* n);

}  // namespace online_test
