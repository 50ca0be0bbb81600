/*
 * Drives a running match the way a host app does: the tests call the exported host functions
 * directly and look at what the match, its dialogs and the recording host show afterwards. An
 * answer from the host takes effect on the next frame, not inside the call, so the tests step the
 * director before checking its outcome. The fixture installs the host, plays cards by tapping the
 * hinted one, and waits until the human may move. The last test runs once per skill and measures
 * the game time between two steps of the match.
 */
#include <memory>

#include "GameFixture.h"
#include "engine/Audio.h"
#include "game/InMatchMenu.h"
#include "game/JackpotOffer.h"
#include "game/MatchPresenter.h"
#include "game/PaeNode.h"
#include "platform/G.h"
#include "platform/HostActivity.h"
#include "platform/HostCallbacks.h"
#include "popups/NoticePopup.h"
#include "popups/SettingPopup.h"
#include "widgets/OOPopupManager.h"

using game_test::GameTest;

namespace {

// A host that records what the game asks and has a video ready when told so.
class RecordingHost : public HostActivity {
  public:
    // Answers isVideoAd; a test sets it to false to have the jackpot offer refused.
    bool videoReady = true;
    // Arguments of showUnityAds and showMenu, in call order.
    std::vector<int> videos, menus;
    int items = 0;
    void purchaseAll() override {}
    void purchasePack1() override {}
    int64_t getTimeOfDay() override { return 1; }
    void bannerURL(int) override {}
    void openURL() override {}
    bool isTestSkillButtonShow() override { return true; }
    void vibrate() override {}
    void showRanking() override {}
    void sendMessage() override {}
    bool isVideoAd(int) override { return videoReady; }
    void showUnityAds(int purpose) override { videos.push_back(purpose); }
    void showMenu(int n) override { menus.push_back(n); }
    void showItem() override { ++items; }
    void onBackPressed() override {}
    bool isEventProcess() override { return true; }
    void showad() override {}
    void showad2() override {}
    void setLevelInfo() override {}
    std::string getDeviceID() override { return "test"; }
    std::string getPhoneNumber() override { return ""; }
};

// Tests on a real match with a RecordingHost behind the bridge. gtest builds a new fixture for
// each test, so the recorded calls start empty.
class InMatchHooks : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        HostBridge::install(&host);
        attachHostCallbacks();
    }
    void TearDown() override {
        // The bridge holds a pointer to a member of this fixture, so it is cleared before the
        // fixture goes away.
        HostBridge::install(nullptr);
        resetHostCallbacks();
        GameTest::TearDown();
    }
    // Opens a match and waits for the human's first card.
    void openAndWaitForCard() {
        GameRoomScene::Options o;
        o.seed = 4;
        o.autoAnswer = true;  // dialogs answer themselves; the cards are still played by taps
        open(o);
        // A fatal assertion needs a function returning void and ends only that function, which is
        // why waitForCard below reports a bool instead.
        ASSERT_TRUE(waitForCard());
    }
    // Only waits and plays nothing. Gives up with false after stepUntil's default of 2000 game
    // seconds.
    bool waitForCard() {
        return stepUntil([this] {
            return room->isWaitingForCard() && !room->isBusy() && !room->effectLayer()->isPlaying();
        });
    }
    // Plays the hinted cards until the computer owns some pi and the human is to move again.
    bool playUntilTheComputerOwnsPi() {
        // The condition also does the playing: when the human may move and the computer has no pi
        // yet, it taps the hinted card and returns false, so the next step delivers the tap. The
        // pi count is tested before tapping, which leaves the human's turn unplayed on success.
        H2& h = room->flow().h;
        return stepUntil([&] {
            const bool ready = room->isWaitingForCard() && !room->isBusy() &&
                               !room->effectLayer()->isPlaying() && room->openDialog() == nullptr;
            if (ready && h.getPiEatCount(1) > 0) return true;
            if (ready && room->table().hintHandNode())
                director->postTap(room->table().hintHandNode()->position());
            return false;
        });
    }
    // Looks at all requests since the last clearRequests, so callers clear first to ask about a
    // certain stretch of play.
    bool turnSoundAsked() {
        for (const auto& r : director->audio().requests())
            if (r.kind == engine::AudioRequest::Kind::PlayEffect && r.path == "bgm/turn.ogg") return true;
        return false;
    }
    // Presses the top notice's button at `at` in panel coordinates.
    void pressOnTopNotice(engine::Vec2 at) {
        auto* n = dynamic_cast<NoticePopup*>(OOPopupManager::top());
        ASSERT_NE(n, nullptr);
        // Taps are posted in screen coordinates, hence the way through the panel's world
        // transform.
        director->postTap(n->panel()->nodeToWorldTransform().apply(at));
        // Callers check the outcome as soon as this returns, so a button's answer has to arrive
        // within these two frames.
        director->step(game_test::kFrame);
        director->step(game_test::kFrame);
    }
    RecordingHost host;
};

}  // namespace

TEST_F(InMatchHooks, MenuAnswersWithoutAMeaningDoNothing) {
    openAndWaitForCard();
    for (int choice : {1, 4, 7}) {
        Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(choice);
        director->step(game_test::kFrame);
        EXPECT_TRUE(OOPopupManager::isEmpty()) << choice;
        EXPECT_TRUE(room->isWaitingForCard()) << choice;
    }
    Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(2);  // the quit question
    EXPECT_TRUE(OOPopupManager::isEmpty()) << "the answer must wait for the next frame";
    director->step(game_test::kFrame);
    EXPECT_FALSE(OOPopupManager::isEmpty());
    pressOnTopNotice({310, 60});  // no
    EXPECT_FALSE(director->shouldQuit());
}

TEST_F(InMatchHooks, ASkillWithNothingToTakeKeepsTheTurnAndOneThatTakesComesBackToIt) {
    openAndWaitForCard();
    H2& h = room->flow().h;
    // The empty case can be tried only while the computer owns no pi; otherwise this part is
    // passed over.
    if (h.getPiEatCount(1) == 0) {
        Java_com_vorlek_game_diviz01_vodavuvizad01_setItemUse(1);
        director->step(game_test::kFrame);
        EXPECT_TRUE(room->isWaitingForCard());
        EXPECT_NE(room->table().hintHandNode(), nullptr);
    }
    // Play on until the computer owns some pi and the human is to move.
    ASSERT_TRUE(stepUntil([&] {
        const bool ready = room->isWaitingForCard() && !room->isBusy() && !room->effectLayer()->isPlaying() &&
                           room->openDialog() == nullptr;
        if (ready && h.getPiEatCount(1) > 0) return true;
        if (ready && room->table().hintHandNode())
            director->postTap(room->table().hintHandNode()->position());
        return false;
    }));
    // All the computer's pi must move over, none lost: with 3 and 2 before, the human ends with 5
    // and the computer with 0.
    const int before = h.getPiEatCount(0) + h.getPiEatCount(1);
    Java_com_vorlek_game_diviz01_vodavuvizad01_setItemUse(1);
    director->step(game_test::kFrame);
    EXPECT_EQ(h.getPiEatCount(1), 0);
    EXPECT_EQ(h.getPiEatCount(0), before);
    // The counts change within one frame, but the turn comes back later, so the wait stands
    // between the two groups of checks.
    ASSERT_TRUE(waitForCard());
    EXPECT_EQ(h.now, 0);
    EXPECT_NE(room->table().hintHandNode(), nullptr);  // a fresh hint for the same turn
}

TEST_F(InMatchHooks, AJackpotVideoSkippedOrWatchedResumesTheFlowOnce) {
    openAndWaitForCard();
    H2& h = room->flow().h;
    // Both rounds share one match, so the skipped one goes first: it must find no 2 in
    // checkDoubles, and the watched one leaves a 2 there.
    for (bool watched : {false, true}) {
        int resumed = 0;
        host.videos.clear();
        ASSERT_TRUE(JackpotOffer::offer(*room, 3, [&resumed] { ++resumed; }));
        director->step(game_test::kFrame);
        pressOnTopNotice({132, 60});  // yes: the host plays the video
        ASSERT_EQ(host.videos, std::vector<int>{3});
        if (watched)
            Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdCompleted();
        else
            Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdSkipped(3);
        EXPECT_EQ(resumed, 0) << "the answer runs on the next frame";
        // The result needs no check here: after a timeout the count is still 0 and the next line
        // fails.
        stepUntil([&] { return resumed > 0; }, 10);
        EXPECT_EQ(resumed, 1) << (watched ? "watched" : "skipped");
        // The mission chosen for this match decides which field carries the doubling.
        const int field = h.selMission == 1 ? H2D_SET_MISSION : H2D_MONTH_MISSION;
        if (watched) {
            EXPECT_EQ(h.checkDoubles[0][field], 2);
            EXPECT_GE(h.missionDoubles[h.selMission], 10);
        } else {
            EXPECT_NE(h.checkDoubles[0][field], 2);
        }
    }
    host.videoReady = false;
    EXPECT_FALSE(JackpotOffer::offer(*room, 2, [] {}));
}

TEST_F(InMatchHooks, TheQuitQuestionLiesAboveEverythingOfTheMatch) {
    openAndWaitForCard();
    Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(2);
    director->step(game_test::kFrame);
    auto* question = dynamic_cast<NoticePopup*>(OOPopupManager::top());
    ASSERT_NE(question, nullptr);
    // z orders compare only among siblings, so the question must be a direct child of the room.
    ASSERT_EQ(question->parent(), room);
    // Drawn in z order: the board layer, the buttons, the displays and the effects all lie below it.
    for (size_t i = 0; i < room->childCount(); ++i) {
        engine::Node* other = room->childAt(i);
        if (other == question) continue;
        EXPECT_GT(question->zOrder(), other->zOrder()) << "child " << i;
    }
}

TEST_F(InMatchHooks, SettingsOpenedInAMatchLeaveTheBoardUndimmed) {
    openAndWaitForCard();
    EXPECT_EQ(G::playMode, 1) << "the match screen is up";
    Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(3);
    director->step(game_test::kFrame);
    auto* settings = dynamic_cast<SettingPopup*>(OOPopupManager::top());
    ASSERT_NE(settings, nullptr);
    engine::ColorLayer* dim = nullptr;
    // Takes the first colour layer among the popup's children. It must exist even in a match, only
    // fully transparent.
    for (size_t i = 0; i < settings->childCount() && !dim; ++i)
        dim = dynamic_cast<engine::ColorLayer*>(settings->childAt(i));
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->opacity(), 0);
    // Once the match screen has gone, the settings dim whatever lies below them again.
    director->replaceScene(engine::Scene::create());
    for (int i = 0; i < 3; ++i) director->step(game_test::kFrame);
    EXPECT_EQ(GameRoomScene::current(), nullptr);
    EXPECT_EQ(G::playMode, 0);
}

namespace {

struct SkillCase {
    const char* name;
    int skill;
    float seconds;  // from the skill to the next step of the match (speed factor 0.6)
};

// Taking all pi ends when its cards land (0.1 x speed); taking everything a fixed 0.35 s after they set off.
const SkillCase kSkills[] = {
    {"all_pi", 1, 0.1f * 0.6f},
    {"everything", 3, MatchPresenter::kTakeAllSeconds},
};

// Adds the skill as a parameter to the match fixture, so both skills go through the same test
// body.
class SkillTiming : public InMatchHooks, public ::testing::WithParamInterface<SkillCase> {};

}  // namespace

TEST_P(SkillTiming, TheTurnGoesOnOnTimeAndComesBackWithoutATurnSound) {
    const SkillCase& c = GetParam();
    openAndWaitForCard();
    ASSERT_TRUE(playUntilTheComputerOwnsPi());
    std::vector<double> steps;
    // Writes into a local vector by reference, so the hook is taken off again before play goes on.
    room->onStep = [&](FlowStep) { steps.push_back(director->totalTime()); };
    // Drops the turn sounds of the play so far, which would otherwise count against the resumed
    // turn.
    director->audio().clearRequests();
    ASSERT_TRUE(room->runSkill(c.skill));
    ASSERT_TRUE(waitForCard());
    ASSERT_GE(steps.size(), 2u);
    // The tolerance is 2.5 frames, about 0.042 s: all_pi expects 0.06 s and passes from about
    // 0.018 to 0.102 s.
    EXPECT_NEAR(steps[1] - steps[0], c.seconds, 2.5 * game_test::kFrame);
    EXPECT_EQ(room->flow().h.now, 0);
    EXPECT_FALSE(turnSoundAsked()) << "the same turn, resumed";
    // A new turn of the human's does sound.
    room->onStep = nullptr;
    // Plays on by tapping hinted cards. The requests were last cleared before the skill and held
    // no turn sound when the turn resumed, so one found now belongs to a later turn.
    ASSERT_TRUE(stepUntil(
        [&] {
            if (turnSoundAsked()) return true;
            if (room->isWaitingForCard() && !room->isBusy() && room->openDialog() == nullptr &&
                room->table().hintHandNode())
                director->postTap(room->table().hintHandNode()->position());
            return false;
        },
        60));
}

// The lambda makes the case's name the test's suffix; gtest accepts only letters, digits and
// underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Skills, SkillTiming, ::testing::ValuesIn(kSkills),
                         [](const auto& p) { return std::string(p.param.name); });
