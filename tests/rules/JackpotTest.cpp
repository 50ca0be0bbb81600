// The jackpot of a watched video, through the flow: the multiplier comes from the match's own
// generator and lands on the mission in force.

#include <gtest/gtest.h>

#include <cstring>

#include "rules/H2Double.h"
#include "rules/MatchFlow.h"

namespace {

struct JackpotCase {
    const char* what;
    MatchFlow::Jackpot kind;
    int selMission;
    bool countsAsTheHumans;  // the mission's doubling is set on the human's side
};

TEST(Jackpot, TheDrawnMultiplierLandsOnTheMissionInForce) {
    const JackpotCase cases[] = {
        {"month mission completed", MatchFlow::Jackpot::MissionCompleted, 0, false},
        {"set mission completed", MatchFlow::Jackpot::MissionCompleted, 1, false},
        {"won with the month mission open", MatchFlow::Jackpot::MatchWon, 0, true},
        {"won with the set mission open", MatchFlow::Jackpot::MatchWon, 1, true},
    };
    for (const JackpotCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (long seed : {1L, 7L, 12345L}) {
            MatchFlow flow(seed);
            flow.startMatch({});
            flow.h.selMission = c.selMission;
            MatchFlow twin = flow;  // the same generator: it shows which multiplier is due
            const int due = twin.drawJackpotMultiplier();
            const H2 before = flow.h;

            const int r = flow.rewardJackpot(c.kind);

            EXPECT_EQ(r, due);
            EXPECT_GE(r, 10);
            EXPECT_LE(r, 99);
            EXPECT_EQ(flow.h.missionDoubles[c.selMission], r);
            EXPECT_EQ(flow.h.missionDoubles[1 - c.selMission], before.missionDoubles[1 - c.selMission]);
            const int slot = c.selMission == 1 ? H2D_SET_MISSION : H2D_MONTH_MISSION;
            EXPECT_EQ(flow.h.checkDoubles[0][slot], c.countsAsTheHumans ? 2 : before.checkDoubles[0][slot]);
            EXPECT_EQ(flow.h.checkDoubles[1][slot], before.checkDoubles[1][slot]) << "never the computer's";
            // The next draw of the match goes on from where the jackpot left the generator.
            EXPECT_EQ(flow.drawJackpotMultiplier(), twin.drawJackpotMultiplier());
        }
    }
}

}  // namespace
