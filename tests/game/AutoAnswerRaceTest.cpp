// The auto policy answers a dialog a moment after it opens; a human who answers it first must leave
// nothing behind that later reaches into the closed dialog.

#include <functional>

#include "GameFixture.h"
#include "player/AIPlayer.h"
#include "popups/GoStopPopup.h"
#include "rules/HeadlessRunner.h"

namespace {

using game_test::GameTest;

// The first seed whose match asks the human `question` (the human plays at level 1000).
long seedAsking(Question question) {
    HeadlessRunner::Options ro;
    ro.level0 = 1000;
    ro.level1 = AIPlayer::matchLevel();
    for (long seed = 1; seed < 5000; ++seed) {
        struct Asked : FlowObserver {
            Question q;
            bool yes = false;
            void onReport(const MatchFlow&, const FlowReport& r, int) override { yes |= r.question == q; }
        } asked;
        asked.q = question;
        HeadlessRunner::Options o = ro;
        o.observer = &asked;
        HeadlessRunner runner(seed, o);
        runner.playMatch();
        if (asked.yes) return seed;
    }
    return 0;
}

// A question whose dialog the human answers while the auto answer still waits. (The choice between
// two board cards is asked through the same timer, but on the seeds found its answer leads straight
// to another question, whose timer replaces the old one, so the race never shows there.)
struct Race {
    const char* name;
    const char* what;
    Question question;
    std::function<bool(engine::Node*)> isDialog;
    std::function<void(engine::Director&, engine::Node*)> answerFirst;
    // Seconds after the dialog opens: well inside the auto answer's delay, and early enough that
    // the dialog has closed and gone before that delay is over.
    double answerAfter;
};

const Race kRaces[] = {
    {"GoStop", "go or stop, the stop button tapped", Question::GoStop,
     [](engine::Node* n) { return dynamic_cast<GoStopPopup*>(n) != nullptr; },
     [](engine::Director& d, engine::Node*) {
         d.postTap({20 + 310, 250 + 60});
         d.step(game_test::kFrame);
     },
     0.3},
};

class AutoAnswerRace : public GameTest, public ::testing::WithParamInterface<Race> {};

TEST_P(AutoAnswerRace, TheHumansAnswerBeforeTheTimerLeavesTheClosedDialogAlone) {
    const Race& race = GetParam();
    {
        const long seed = seedAsking(race.question);
        ASSERT_NE(seed, 0);
        GameRoomScene::Options o;
        o.seed = seed;
        o.autoAnswer = o.autoPlay = true;
        GameRoomScene* screen = open(o);
        ASSERT_TRUE(stepUntil([&] { return race.isDialog(screen->openDialog()); }, 600));
        engine::Node* dialog = screen->openDialog();
        const double tapAt = director->totalTime() + race.answerAfter;
        ASSERT_TRUE(stepUntil([&] { return director->totalTime() >= tapAt; }));
        race.answerFirst(*director, dialog);
        ASSERT_NE(screen->openDialog(), dialog) << "the human's answer was not taken";
        // The dialog closes and goes; the auto answer's moment passes; the match plays on to its end.
        ASSERT_TRUE(stepUntil([&] { return !results.empty(); }, 600));
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, AutoAnswerRace, ::testing::ValuesIn(kRaces),
                         [](const ::testing::TestParamInfo<Race>& param) { return param.param.name; });

}  // namespace
