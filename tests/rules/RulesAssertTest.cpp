// The rules' checks go to one handler: a test can catch a broken invariant and carry on, and the
// default stops a build with checks at the first one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Position.h"
#include "rules/HeadlessRunner.h"
#include "rules/MatgoPlay.h"
#include "rules/RulesAssert.h"

namespace {

// Every failure the recording handler saw, as "message|file-name".
std::vector<std::string> gSeen;

bool recordAndGoOn(const RulesAssertFailure& f) {
    const std::string file = f.file;
    gSeen.push_back(std::string(f.message) + "|" + file.substr(file.find_last_of('/') + 1));
    return false;
}

// Any check that fails while this suite runs fails the running test instead of stopping the program.
class FailTheTestOnAnyCheck : public ::testing::Environment {
  public:
    void SetUp() override {
        setRulesAssertHandler([](const RulesAssertFailure& f) {
            ADD_FAILURE_AT(f.file, f.line)
                << "rules check failed: " << f.message << (f.condition[0] ? " | " : "") << f.condition;
            return false;
        });
    }
    void TearDown() override { setRulesAssertHandler(nullptr); }
};
const auto* const kFailTheTest = ::testing::AddGlobalTestEnvironment(new FailTheTestOnAnyCheck);

}  // namespace

TEST(RulesAssert, ACardForAFullSlotIsReportedAndTheSlotKeepsItsCards) {
    gSeen.clear();
    ScopedRulesAssertHandler catcher(recordAndGoOn);
    Position p;
    p.slot(3, {8, 9, 10, 11, 48, 49, 50});
    Rand48 rand(1);
    MatgoPlay play(p.h, rand);
    EXPECT_EQ(play.firstFreePos(3, 0), -1);
    EXPECT_EQ(play.firstFreePos(3, 6), -1);
    play.stackOnSlot(3, 1, 0);
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0], "a card for a full board slot|MatgoPlay.cpp");
    const int expected[7] = {8, 9, 10, 11, 48, 49, 50};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(p.h.boardPaes[3][k], expected[k]);
    EXPECT_EQ(p.h.boardPaes[4][0], 99);  // nothing spilled into the next slot
}

TEST(RulesAssert, FirstFreePlaceOfASlot) {
    Position p;
    Rand48 rand(1);
    MatgoPlay play(p.h, rand);
    struct Case {
        std::initializer_list<int> slot;
        int from, place;
    } cases[] = {{{}, 0, 0},
                 {{}, 3, 3},
                 {{8, 9}, 0, 2},
                 {{8, 9}, 3, 3},
                 {{8, 9, 10, 11, 48, 49}, 1, 6},
                 {{8, 9, 10, 11, 48, 49, 50}, 0, -1}};
    for (const auto& c : cases) {
        initArray(p.h.boardPaes, 99);
        p.slot(2, c.slot);
        EXPECT_EQ(play.firstFreePos(2, c.from), c.place) << c.slot.size() << " cards, from " << c.from;
    }
}

TEST(RulesAssert, AStepWithAQuestionOpenIsRefusedAndTheQuestionStays) {
    gSeen.clear();
    ScopedRulesAssertHandler catcher(recordAndGoOn);
    MatchFlow flow(3);
    flow.startMatch({});
    flow.dealAll();
    while (!flow.waitingForAnswer()) flow.step();
    const Question open = flow.pendingQuestion();
    const FlowStep next = flow.nextStep();
    const H2 before = flow.h;
    const FlowReport& r = flow.step();
    ASSERT_EQ(gSeen.size(), 1u);
    EXPECT_EQ(gSeen[0], "answer the pending question first|MatchFlow.cpp");
    EXPECT_EQ(r.question, open);
    EXPECT_EQ(flow.pendingQuestion(), open);
    EXPECT_EQ(flow.nextStep(), next);
    EXPECT_TRUE(flow.h == before);
}

// A deck with one card twice and another missing: the check after every step of a build with checks
// catches it on the first step, and the match still plays to its end under the test's handler.
TEST(RulesAssert, ABrokenInvariantInAMatchReachesTheHandler) {
#ifdef NDEBUG
    GTEST_SKIP() << "a release build checks the match only when asked to";
#endif
    gSeen.clear();
    ScopedRulesAssertHandler catcher(recordAndGoOn);
    int deck[cards::DECK_SIZE];
    for (int i = 0; i < cards::DECK_SIZE; ++i) deck[i] = i;
    deck[1] = 0;
    HeadlessRunner::Options o;
    o.deck = deck;
    HeadlessRunner runner(4, o);
    runner.playMatch();
    ASSERT_FALSE(gSeen.empty());
    EXPECT_EQ(gSeen[0], "a card is in two places|HeadlessRunner.cpp");
    EXPECT_GT(runner.invariantFailures(), 0);
}

TEST(RulesAssertDeathTest, TheDefaultStopsABuildWithChecks) {
#ifdef NDEBUG
    EXPECT_FALSE(defaultRulesAssertHandler({"x < 3", "a release build goes on", "H2.cpp", 1}));
#else
    EXPECT_DEATH(
        {
            setRulesAssertHandler(nullptr);
            RULES_FAIL("the pile ran out");
        },
        "rules check failed: the pile ran out");
#endif
}
