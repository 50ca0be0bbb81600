// The report after a match reaches the server's rankings.

#include "OnlineFixture.h"
#include "popups/ScoreReport.h"

namespace online_test {
namespace {

// Sends score reports through ScoreReport::send() and checks the server's replies in the log and,
// for a registered player, in the ranking pages. Where a report goes out, send() only starts the
// request, so a test waits for WWW::_running to fall before it reads the log or asks for a
// ranking.
class ScoreReportTest : public OnlineTest {};

TEST_F(ScoreReportTest, TheMoneyAndBestWinningsOfTheRecordReachTheRankings) {
    addPlayer(kDevice, "나그네", 1, 10, 10);
    Player::money = 4321000;
    Player::takeMaxMoney = 98765;
    ASSERT_TRUE(ScoreReport::send());
    ASSERT_TRUE(waitFor([] { return !WWW::_running; }));
    EXPECT_GE(logged("action:[2], code:[0]"), 1);
    const std::string owned = ask("rank.aspx?actionid=get_rank&refer=own_asset");
    EXPECT_NE(owned.find("<score>4321000</score>"), std::string::npos) << owned;
    const std::string best = ask("rank.aspx?actionid=get_rank&refer=week_best");
    EXPECT_NE(best.find("<score>98765</score>"), std::string::npos) << best;
}

TEST_F(ScoreReportTest, AnUnregisteredDeviceIsRefusedQuietly) {
    ASSERT_TRUE(ScoreReport::send());
    ASSERT_TRUE(waitFor([] { return !WWW::_running; }));
    EXPECT_GE(logged("action:[2], code:[1]"), 1);
    // A refusal is an ordinary reply here: code 1 is logged for the action, and no "server
    // refused" line may appear beside it.
    EXPECT_EQ(logged("server refused"), 0);
}

TEST_F(ScoreReportTest, WithoutADeviceIdNothingIsSent) {
    DeviceUtil::deviceID.clear();
    EXPECT_FALSE(ScoreReport::send());
    EXPECT_FALSE(WWW::_running);
    EXPECT_EQ(logged("action:[2]"), 0);
}

}  // namespace
}  // namespace online_test
