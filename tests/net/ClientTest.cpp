// The client against a real matgo-server on loopback: every action end to end, the hostile texts
// travelling exactly, refusals, the registration mark, a screen that leaves mid-request, failures
// shown to the player, and an answer held past the time limit.

#include <httplib.h>

#include <condition_variable>
#include <mutex>

#include "ClientFixture.h"
#include "net/ServerRegistration.h"
#include "widgets/OOLoadingIndicator.h"

using namespace net_test;

namespace {

const std::string kNick = "a&b=#%+한";
const std::string kMsg = "a&b =#%+한글";
const std::string kSql = "'); DROP TABLE users;--";

void setProfile(const std::string& name, const std::string& msg, int avatar) {
    Player::name = name;
    Player::message = "[" + msg + "]";
    Player::avatarID = avatar;
}

TEST_F(ClientTest, EveryActionAgainstARealServer) {
    // Registration and a later edit; the hostile texts come back exactly.
    setProfile(kNick, kMsg, 3);
    EXPECT_EQ(WWW::profileAction(), WWW_SET_USERINFO);
    EXPECT_EQ(runAction(WWW::profileAction()).code, 0);
    EXPECT_EQ(WWW::profileAction(), WWW_UPDATE_USERINFO);
    Player::name.clear();
    Player::message.clear();
    EXPECT_EQ(runAction(WWW_GET_USERINFO).code, 0);
    EXPECT_EQ(Player::name, kNick);
    EXPECT_EQ(Player::message, "[" + kMsg + "]");

    // A second player, whose message is an attack on the database and stays a message.
    DeviceUtil::deviceID = "test-device-2";
    setProfile("bob", kSql, 1);
    Player::money = 900;
    EXPECT_EQ(runAction(WWW_UPDATE_USERINFO).code, 0);

    // Scores and the lists.
    DeviceUtil::deviceID = "test-device-1";
    Player::money = 500;
    Player::ruby = 2;
    Player::takeMaxMoney = 9000000000LL;  // past 32 bits
    EXPECT_EQ(runAction(WWW_UPDATE_SCORE).code, 0);
    Prefs::rankType = "honor_edifice";
    EXPECT_EQ(runAction(WWW_GET_MYRANK).code, 0);
    EXPECT_EQ(Prefs::myRank.rank, 1);
    EXPECT_EQ(Prefs::myRank.score, 9000000000LL);
    Prefs::rankType = "own_asset";
    EXPECT_EQ(runAction(WWW_GET_RANK).code, 0);
    ASSERT_EQ(Prefs::ranks.size(), 2u);
    EXPECT_EQ(Prefs::ranks[0].nickname, "bob");
    EXPECT_EQ(Prefs::ranks[0].message, kSql);
    EXPECT_EQ(Prefs::ranks[0].score, 900);
    EXPECT_EQ(Prefs::ranks[1].nickname, kNick);
    EXPECT_EQ(Prefs::ranks[1].message, kMsg);
    EXPECT_EQ(Prefs::ranks[1].rank, 2);
    EXPECT_EQ(Prefs::ranks[1].avatar, 3);

    // Gifts, added by an operator while the server runs.
    std::string out;
    ASSERT_EQ(server_test::runServerCommand(
                  {"--db", dir_ + "/server.sqlite", "--add-gift", "test-device-1", "5", "3", kNick}, out),
              0)
        << out;
    ASSERT_EQ(server_test::runServerCommand(
                  {"--db", dir_ + "/server.sqlite", "--add-gift", "test-device-1", "1", "2", "ops"}, out),
              0)
        << out;
    EXPECT_EQ(runAction(WWW_GET_GIFT).code, 0);
    ASSERT_EQ(Prefs::gifts.size(), 2u);
    EXPECT_EQ(Prefs::gifts[0].kind, GIFT_TAKE_ALL);
    EXPECT_EQ(Prefs::gifts[0].count, 3);
    EXPECT_EQ(Prefs::gifts[0].sender, kNick);
    EXPECT_EQ(runAction(WWW_ACCEPT_GIFT, Prefs::gifts[0].id).code, 0);
    EXPECT_EQ(runAction(WWW_ACCEPT_GIFT, Prefs::gifts[0].id).code, 1);  // at most once
    EXPECT_EQ(runAction(WWW_ACCEPT_GIFT, -1).code, 0);
    Prefs::gifts.clear();
    EXPECT_EQ(runAction(WWW_GET_GIFT).code, 0);
    EXPECT_TRUE(Prefs::gifts.empty());

    // The version check and a purchase.
    EXPECT_EQ(runAction(WWW_GET_APP).code, 0);
    EXPECT_TRUE(Prefs::versionOK);
    Prefs::versionStr = "0.9";
    EXPECT_EQ(runAction(WWW_GET_APP).code, 0);
    EXPECT_FALSE(Prefs::versionOK);
    EXPECT_EQ(runAction(WWW_BUY_ITEM).code, 0);

    // Neither the client nor the server ever logged the device id.
    for (const auto& line : log_) EXPECT_EQ(line.find("test-device"), std::string::npos) << line;
    EXPECT_EQ(server_->output().find("test-device"), std::string::npos);
}

TEST_F(ClientTest, RefusalsAreCode1AndChangeNothing) {
    Prefs::ranks.push_back(RankItem{"kept", "", 1, 0, 5});
    Prefs::rankType = "x' OR '1'='1";
    EXPECT_EQ(runAction(WWW_GET_RANK).code, 1);
    ASSERT_EQ(Prefs::ranks.size(), 1u);
    EXPECT_EQ(Prefs::ranks[0].nickname, "kept");

    // A device the server does not know.
    DeviceUtil::deviceID = "never-registered";
    EXPECT_EQ(runAction(WWW_UPDATE_SCORE).code, 1);
    Prefs::rankType = "week_best";
    EXPECT_EQ(runAction(WWW_GET_MYRANK).code, 1);
    EXPECT_EQ(runAction(WWW_GET_USERINFO).code, 1);
    // A nickname over 8 characters.
    setProfile(kNick + "!", "", 0);
    EXPECT_EQ(runAction(WWW_SET_USERINFO).code, 1);
    EXPECT_FALSE(ServerRegistration::isRegistered(WWW::baseURL(), DeviceUtil::deviceID));
}

TEST_F(ClientTest, TheRegistrationMarkFollowsTheServer) {
    setProfile("kim", "hello", 2);
    EXPECT_EQ(runAction(WWW_SET_USERINFO).code, 0);
    EXPECT_TRUE(ServerRegistration::isRegistered(WWW::baseURL(), DeviceUtil::deviceID));
    // The first start clears isFirstPlay long before a profile is sent; the mark does not care.
    Prefs::isFirstPlay = 0;
    DeviceUtil::deviceID = "test-device-new";
    EXPECT_EQ(WWW::profileAction(), WWW_SET_USERINFO);
    // Another server has never seen this device.
    DeviceUtil::deviceID = "test-device-1";
    EXPECT_FALSE(ServerRegistration::isRegistered("http://127.0.0.1:1/pelmora/", DeviceUtil::deviceID));
    // A server that does not know the device (it says so) drops the mark, so the next profile
    // edit registers again instead of updating nothing.
    DeviceUtil::deviceID = "test-device-lost";
    ASSERT_TRUE(ServerRegistration::setRegistered(WWW::baseURL(), DeviceUtil::deviceID, true));
    EXPECT_EQ(WWW::profileAction(), WWW_UPDATE_USERINFO);
    EXPECT_EQ(runAction(WWW_GET_MYRANK).code, 1);
    EXPECT_EQ(WWW::profileAction(), WWW_SET_USERINFO);
    // The first device's mark is untouched.
    DeviceUtil::deviceID = "test-device-1";
    EXPECT_EQ(WWW::profileAction(), WWW_UPDATE_USERINFO);
}

TEST_F(ClientTest, NoServerIsCode2WithTheInternetErrorMessage) {
    ASSERT_TRUE(WWW::setBaseURL("http://127.0.0.1:1/pelmora/"));
    const Outcome o = runAction(WWW_GET_GIFT);
    EXPECT_EQ(o.code, 2);
    WWW::reportOutcome(o.action, o.code);
    ASSERT_EQ(director_->messageLog().size(), 1u);
    EXPECT_NE(director_->messageLog()[0].find(G::getText("failed to connect")), std::string::npos);
}

TEST_F(ClientTest, EveryFailureIsShownAndSuccessIsNot) {
    struct Case {
        int code;
        const char* key;  // nullptr: nothing shown
    };
    const Case cases[] = {{0, nullptr},
                          {1, "server refused"},
                          {2, "failed to connect"},
                          {3, "failed to connect"},
                          {4, "server bad answer"},
                          {5, "server no answer"}};
    for (const Case& c : cases) {
        const size_t before = director_->messageLog().size();
        WWW::reportOutcome(WWW_GET_RANK, c.code);
        if (!c.key) {
            EXPECT_EQ(director_->messageLog().size(), before) << c.code;
            continue;
        }
        ASSERT_EQ(director_->messageLog().size(), before + 1) << c.code;
        EXPECT_NE(director_->messageLog().back().find(G::getText(c.key)), std::string::npos) << c.code;
        EXPECT_STRNE(G::getText(c.key), c.key) << "the dictionary lacks " << c.key;
    }
}

TEST_F(ClientTest, BadBaseUrlsAreRefused) {
    for (const char* url : {"ftp://x/", "file:///etc/", "http://", "http:///p/", "javascript:x",
                            "http://h /p/", "http://h/p?x/", "http://h/p#x", ""})
        EXPECT_FALSE(WWW::setBaseURL(url)) << url;
    EXPECT_TRUE(WWW::setBaseURL("https://example.org:5101/pelmora/"));
    EXPECT_EQ(WWW::baseURL(), "https://example.org:5101/pelmora/");
    EXPECT_TRUE(WWW::setBaseURL("http://example.org:5101/pelmora"));
    EXPECT_EQ(WWW::baseURL(), "http://example.org:5101/pelmora/");
}

TEST_F(ClientTest, OneRequestAtATime) {
    Outcome first, second;
    ASSERT_TRUE(start(WWW_GET_GIFT, -1, first));
    EXPECT_FALSE(start(WWW_GET_RANK, -1, second));
    EXPECT_EQ(www_->currentAction(), WWW_GET_GIFT);
    ASSERT_TRUE(waitFor([&] { return first.calls > 0; }));
    EXPECT_EQ(first.action, WWW_GET_GIFT);
    EXPECT_EQ(second.calls, 0);
}

// A server that holds its answer until the test lets it go.
class HeldServer {
  public:
    HeldServer() {
        server_.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++arrived_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return released_; });
            res.set_content(
                "<xml><result><ranklist><rank>1</rank><nickname>late</nickname><msg></msg><avatar>0</avatar>"
                "<score>1</score></ranklist></result></xml>",
                "text/xml");
            ++answered_;
            changed_.notify_all();
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~HeldServer() {
        release();
        server_.stop();
        thread_.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/pelmora/"; }
    void waitArrived() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return arrived_ > 0; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    void waitAnswered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return answered_ > 0; });
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0, answered_ = 0;
    bool released_ = false;
};

TEST_F(ClientTest, AnAnswerPastTheLimitIsCode5OnceAndChangesNothing) {
    HeldServer held;
    ASSERT_TRUE(WWW::setBaseURL(held.baseUrl()));
    Prefs::ranks.push_back(RankItem{"kept", "", 1, 0, 5});
    Outcome o;
    ASSERT_TRUE(start(WWW_GET_RANK, -1, o));
    held.waitArrived();
    // Six seconds of game time with the server silent.
    for (int i = 0; i < 360; ++i) director_->step(kFrame);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.code, 5);
    EXPECT_FALSE(WWW::_running);
    EXPECT_EQ(OOLoadingIndicator::current(), nullptr);
    // The answer comes now; it was cancelled with its request and changes nothing.
    held.release();
    held.waitAnswered();
    for (int i = 0; i < 200; ++i) {
        director_->step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(o.calls, 1);
    ASSERT_EQ(Prefs::ranks.size(), 1u);
    EXPECT_EQ(Prefs::ranks[0].nickname, "kept");
    // And the client is free for the next request.
    ASSERT_TRUE(WWW::setBaseURL(server_->baseUrl()));
    Prefs::ranks.clear();
    EXPECT_EQ(runAction(WWW_GET_RANK).code, 0);
}

TEST_F(ClientTest, AScreenThatLeavesNeverHearsTheAnswer) {
    HeldServer held;
    ASSERT_TRUE(WWW::setBaseURL(held.baseUrl()));
    engine::Layer* screen = scene_->addChild(engine::Layer::create());
    Outcome o;
    ASSERT_TRUE(start(WWW_GET_RANK, -1, o, screen));
    EXPECT_NE(OOLoadingIndicator::current(), nullptr);
    held.waitArrived();
    screen->removeFromParent();
    director_->step(kFrame);
    EXPECT_FALSE(www_->hasCallback());
    held.release();
    ASSERT_TRUE(waitFor([] { return !WWW::_running; }));
    EXPECT_EQ(o.calls, 0);
    EXPECT_EQ(OOLoadingIndicator::current(), nullptr);
}

}  // namespace
