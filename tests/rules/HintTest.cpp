// The hint is asked for by the screen at any moment of a match: it must leave the whole match as it
// found it, whatever step comes next and whatever question is open.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rules/AutoAnswer.h"
#include "rules/MatchFlow.h"

namespace {

struct FlowSnapshot {
    H2 h;
    uint64_t rand;
    FlowStep next;
    Question pending;

    explicit FlowSnapshot(const MatchFlow& f)
        : h(f.h), rand(f.rand.state()), next(f.nextStep()), pending(f.pendingQuestion()) {}
};

// Asks for the hint and reports what it changed, if anything.
::testing::AssertionResult hintChangesNothing(MatchFlow& flow) {
    const FlowSnapshot before(flow);
    (void)flow.hint();
    if (!(flow.h == before.h)) return ::testing::AssertionFailure() << "the match state changed";
    if (flow.rand.state() != before.rand) return ::testing::AssertionFailure() << "a random number was drawn";
    if (flow.nextStep() != before.next) return ::testing::AssertionFailure() << "the next step changed";
    if (flow.pendingQuestion() != before.pending)
        return ::testing::AssertionFailure() << "the question changed";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Hint, ChangesNothingBeforeAnyStepOrAnswerOfManyMatches) {
    std::set<FlowStep> stepsSeen;
    std::set<Question> questionsSeen;
    int hints = 0;
    for (long seed = 1; seed <= 200; ++seed) {
        MatchFlow flow(seed);
        AutoAnswer human(flow, 19);
        MatchFlow::MatchSetup setup;
        setup.firstPlayer = static_cast<int>(seed % 2);
        setup.aiLevel = static_cast<int>(seed % 7) * 50;
        flow.startMatch(setup);
        flow.dealAll();
        while (flow.nextStep() != FlowStep::Done) {
            const FlowStep kind = flow.nextStep();
            stepsSeen.insert(kind);
            ASSERT_TRUE(hintChangesNothing(flow)) << "seed " << seed << " before " << flowStepName(kind);
            ++hints;
            const FlowReport* r = &flow.step();
            while (flow.waitingForAnswer()) {
                questionsSeen.insert(flow.pendingQuestion());
                ASSERT_TRUE(hintChangesNothing(flow))
                    << "seed " << seed << " with a question of " << flowStepName(r->step) << " open";
                ++hints;
                r = &flow.answer(human.answer(*r));
            }
        }
    }
    // Every kind of step and of question was met, so the hint was asked for before each of them.
    for (int s = 0; s < static_cast<int>(FlowStep::Done); ++s)
        EXPECT_TRUE(stepsSeen.count(static_cast<FlowStep>(s))) << flowStepName(static_cast<FlowStep>(s));
    for (Question q : {Question::ChooseCard, Question::SamePae, Question::GoStop, Question::Move9P})
        EXPECT_TRUE(questionsSeen.count(q)) << static_cast<int>(q);
    EXPECT_GT(hints, 20000);
}

// The hint still names the card the human's turn offers, now that it works on a copy.
TEST(Hint, AgreesWithTheCardTheTurnOffers) {
    int asked = 0;
    for (long seed = 1; seed <= 40; ++seed) {
        MatchFlow flow(seed);
        AutoAnswer human(flow, 19);
        flow.startMatch({});
        flow.dealAll();
        while (flow.nextStep() != FlowStep::Done) {
            const FlowReport* r = &flow.step();
            while (flow.waitingForAnswer()) {
                if (r->question == Question::ChooseCard) {
                    const MatchFlow::Hint hint = flow.hint();
                    EXPECT_EQ(hint.handPos, r->questionValue) << "seed " << seed;
                    ASSERT_NE(hint.handPos, 99);
                    const int card = flow.h.playerPaes[0][hint.handPos];
                    if (hint.boardSlot != 99) {
                        EXPECT_EQ(flow.h.month(flow.h.boardPaes[hint.boardSlot][0]), flow.h.month(card))
                            << "seed " << seed;
                    }
                    ++asked;
                }
                r = &flow.answer(human.answer(*r));
            }
        }
    }
    EXPECT_GT(asked, 100);
}
