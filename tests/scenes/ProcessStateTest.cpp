// The one reset of the process: a test that changed every process-wide value of every folder leaves
// nothing behind for the next fixture.

#include <algorithm>
#include <functional>

#include "StoryFixture.h"
#include "game/GameState.h"
#include "net/NetState.h"
#include "net/WWW.h"
#include "platform/DeviceUtil.h"
#include "platform/G.h"
#include "platform/ProcessState.h"
#include "player/PlayerRecord.h"
#include "player/PrefsOnline.h"
#include "popups/GiftPopup.h"
#include "popups/RankingPopup.h"
#include "popups/ResultPopup.h"
#include "widgets/OOButton2.h"
#include "widgets/OOCheckBox.h"

namespace {

// Checks that one tear-down and set-up of the fixture bring process-wide values back to their
// defaults. One test looks up the folder names in the reset registry; the other changes a table of
// values, runs the reset by hand and checks the table again. It builds on ToolkitTest rather than
// StoryTest, whose SetUp installs a host and would make that entry stale from the start.
class ProcessStateTest : public toolkit_test::ToolkitTest {
  protected:
    // Installed by address, so it is a member and outlives both the change and the reset.
    story_test::StoryHost host;
    // Owned here, while putOn gets only the raw pointer. The test needs no more of it than an
    // address that is not null.
    std::unique_ptr<engine::Sprite> marker = engine::Sprite::create();
};

// One process-wide value: change moves it off its default, and fresh tells whether it is at the
// default. The two must disagree after a change, or the entry proves nothing.
struct Value {
    const char* what;
    std::function<void()> change;
    std::function<bool()> fresh;
};

TEST_F(ProcessStateTest, EveryFolderRegistersItsReset) {
    const std::vector<std::string> folders = ProcessState::folders();
    // A folder missing from the registry fails by name, while further registered folders are
    // accepted.
    for (const char* folder : {"player", "platform", "widgets", "net", "popups", "game", "scenes"})
        EXPECT_NE(std::find(folders.begin(), folders.end(), folder), folders.end()) << folder;
}

TEST_F(ProcessStateTest, TheNextFixtureStartsFreshAfterEveryValueChanged) {
    // The entries are changed one after another with no reset between them, so a change must not
    // disturb the value of a later entry, which is still expected to be fresh when its turn comes.
    const Value values[] = {
        {"player record", [] { Player::ruby = 777; }, [] { return Player::ruby == PlayerRecord{}.ruby; }},
        {"opponent's pushes", [] { AIPlayer::pushCount = 3; }, [] { return AIPlayer::pushCount == 0; }},
        {"ranking list", [] { Prefs::ranks.emplace_back(); }, [] { return Prefs::ranks.empty(); }},
        {"play mode", [] { G::playMode = 1; }, [] { return G::playMode == 0; }},
        {"device id", [] { DeviceUtil::deviceID = "dev"; }, [] { return DeviceUtil::deviceID.empty(); }},
        {"phone number", [] { DeviceUtil::phoneNumber = "010"; },
         [] { return DeviceUtil::phoneNumber.empty(); }},
        {"installed host", [this] { HostBridge::install(&host); },
         [] { return HostBridge::installed() == nullptr; }},
        {"host answer handler", [] { hostCallbacks().menuClick = [](int) {}; },
         [] { return !hostCallbacks().menuClick; }},
        {"touch level", [] { OOPriorityManager::genPriority(true); },
         [] { return OOPriorityManager::genPriority(false) == OOPriorityManager::kStart; }},
        {"modal mode", [] { OOPopup::modalMode = 2; }, [] { return OOPopup::modalMode == 0; }},
        {"play-count shop open", [] { OOPopupManager::onPansuPopup = true; },
         [] { return !OOPopupManager::onPansuPopup; }},
        {"button click sound", [] { OOButton::_commonClickSound = "bgm/button_1.ogg"; },
         [] { return OOButton::_commonClickSound.empty(); }},
        {"button2 click sound", [] { OOButton2::_commonClickSound = "bgm/button_1.ogg"; },
         [] { return OOButton2::_commonClickSound.empty(); }},
        {"check box click sound", [] { OOCheckBox::_commonClickSound = "bgm/button_1.ogg"; },
         [] { return OOCheckBox::_commonClickSound.empty(); }},
        {"result tally", [] { ResultPopup::tally.pushes = 4; },
         [] { return ResultPopup::tally.pushes == 0; }},
        {"ranking fetches", [] { RankingPopup::_fetchCount = 2; },
         [] { return RankingPopup::_fetchCount == 0; }},
        {"gift being accepted", [] { GiftPopup::_acceptingPosition = 1; },
         [] { return GiftPopup::_acceptingPosition == -1; }},
        {"server", [] { WWW::setBaseURL("http://127.0.0.1:9/"); }, [] { return WWW::baseURL().empty(); }},
        {"answer time limit", [] { WWW::_limitTime = 1.0f; }, [] { return WWW::_limitTime == 5.0f; }},
        {"client", [] { WWW::getInstance(); }, [] { return NetState::state.instance == nullptr; }},
        {"landing marker", [this] { GameState::state.putOn = marker.get(); },
         [] { return GameState::state.putOn == nullptr; }},
        {"next match's options",
         [] {
             // The seed stands for the options as a whole. It must not be 0, since that is the
             // value taken as fresh.
             GameRoomScene::Options o;
             o.seed = 9;
             MatchStart::setOptions(o);
         },
         [] { return MatchStart::options().seed == 0; }},
    };
    for (const Value& v : values) {
        SCOPED_TRACE(v.what);
        // Checked before the change, so a value left by an earlier test in the same process is not
        // blamed on this one.
        EXPECT_TRUE(v.fresh()) << "not fresh at the start of a test";
        v.change();
        // Without this check, a change that did nothing would let the last loop pass.
        EXPECT_FALSE(v.fresh()) << "the change did not take";
    }
    // The same pair that runs between two tests, called here in the middle of one. The order
    // matters: the framework tears down once more at the end, and that call needs the SetUp made
    // here.
    TearDown();
    SetUp();
    // A loop of its own, so that a single reset has to clear the whole table while its values are
    // changed together.
    for (const Value& v : values) {
        SCOPED_TRACE(v.what);
        EXPECT_TRUE(v.fresh()) << "left over from the previous test";
    }
}

}  // namespace
