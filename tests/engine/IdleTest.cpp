// An idle window: what the director says about when the screen will next change by itself, and that
// with drawing on change a frame is drawn only when something may look different.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineTest.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/backends/NullBackend.h"
#include "engine/backends/SdlBackend.h"

namespace engine::test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kIdleFrame = 1 / Director::kIdleFramesPerSecond;

using IdleTests = EngineTest;

TEST_F(IdleTests, NothingChangesOnAnEmptySettledScene) {
    steps(1);
    EXPECT_EQ(director->secondsUntilChange(), kInf);
}

TEST_F(IdleTests, TheNextChangeIsTheNextTimerOrAnythingThatMoves) {
    struct Case {
        const char* what;
        void (*arrange)(Director&, Node&);
        double expected;
    };
    // The waits are counted after the one step the loop takes: a timer set for 2 s has 2 - 1/60,
    // about 1.983 s, left. A finite action gives 0, as it moves in the next step, while an endless
    // one alone asks only for the idle rate. Where several apply, the shortest wait wins. A poll
    // does not count as a change, hence infinity.
    const Case cases[] = {
        {"a finite action",
         [](Director&, Node& n) {
             n.runAction(MoveBy::create(2, {10, 0}));
         },
         0},
        {"an endless pulse only",
         [](Director&, Node& n) {
             n.runAction(RepeatForever::create(
                 Sequence::create(FadeTo::create(0.4f, 128), FadeTo::create(0.4f, 255))));
         },
         kIdleFrame},
        {"an endless pulse beside a finite move",
         [](Director&, Node& n) {
             n.runAction(RepeatForever::create(FadeTo::create(0.4f, 128)));
             n.runAction(MoveBy::create(2, {10, 0}));
         },
         0},
        {"a node timer in two seconds",
         [](Director&, Node& n) {
             n.scheduleOnce(
                 "t", [](float) {}, 2);
         },
         2 - 1.0 / 60},
        {"a node timer every step",
         [](Director&, Node& n) {
             n.schedule(
                 "t", [](float) {}, 0);
         },
         0},
        {"a global timer in half a second",
         [](Director& d, Node&) {
             d.scheduler().schedule(
                 &d, "t", [](float) {}, 0.5f);
         },
         0.5 - 1.0 / 60},
        {"a poll for work from other threads",
         [](Director& d, Node&) { d.scheduler().schedulePoll(&d, "pump", [](float) {}); }, kInf},
        {"a timer in a second and a pulse",
         [](Director&, Node& n) {
             n.scheduleOnce(
                 "t", [](float) {}, 1);
             n.runAction(RepeatForever::create(FadeTo::create(0.4f, 128)));
         },
         kIdleFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = scene->addChild(Node::create());
        c.arrange(*director, *n);
        steps(1);
        const double got = director->secondsUntilChange();
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(got)) << got;
        else
            EXPECT_NEAR(got, c.expected, 1e-4);
        // The cases share one director and scene. Global timers are registered on the director, so
        // removing the node alone would leave them to shorten the next case's wait.
        director->scheduler().unscheduleAll(director.get());
        n->removeFromParent();
        steps(1);
    }
}

TEST_F(IdleTests, InputWaitingForTheNextStepIsAChange) {
    steps(1);
    director->postBackKey();
    EXPECT_EQ(director->secondsUntilChange(), 0);
    // Takes the back key off the queue, so that the 0 below can only come from the posted
    // function.
    steps(1);
    director->runOnMainThread([] {});
    EXPECT_EQ(director->secondsUntilChange(), 0);
}

TEST_F(IdleTests, IdleTimeMovesEndlessAnimationsAndFiresTimersThatComeDue) {
    Node* n = scene->addChild(Node::create());
    n->runAction(RepeatForever::create(FadeTo::create(1, 0)));
    int fired = 0;
    n->scheduleOnce(
        "t", [&](float) { ++fired; }, 0.5f);
    steps(1);
    // With the step before it, 0.25 + 1/60 = 0.267 s of the one-second fade has passed: the
    // opacity is near 255 * 0.733 = 187 and the 0.5 s timer still waits. The second call brings
    // the time to 0.517 s, and the timer fires.
    director->passIdleTime(0.25);
    EXPECT_NEAR(n->opacity(), 255 * (1 - (0.25 + 1.0 / 60)), 2);
    EXPECT_EQ(fired, 0);
    director->passIdleTime(0.25);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(director->totalTime(), 0.5 + 1.0 / 60, 1e-6);
}

// With the software renderer into a surface: a backend that really draws.
class DrawingOnChange : public ::testing::Test {
  protected:
    void SetUp() override {
        director = Director::create(SdlBackend::createOffscreen({480, 800}));
        ASSERT_NE(director, nullptr);
        auto s = Scene::create();
        scene = s.get();
        scene->addChild(ColorLayer::create({0, 0, 255, 255}));
        director->runWithScene(std::move(s));
        director->setDrawOnlyWhenChanged(true);
    }
    // Runs the steps and returns how many frames they drew, as a difference, so earlier frames do
    // not count. It also moves time on, and some tests call it for that alone.
    uint64_t drawnOver(int steps) {
        const uint64_t before = director->drawnFrames();
        for (int i = 0; i < steps; ++i) director->step(kFrame);
        return director->drawnFrames() - before;
    }
    std::unique_ptr<Director> director;
    Scene* scene = nullptr;
};

TEST_F(DrawingOnChange, ASettledSceneIsDrawnOnceAndThenLeftAlone) {
    EXPECT_EQ(drawnOver(10), 1u);
    EXPECT_EQ(drawnOver(10), 0u);
}

TEST_F(DrawingOnChange, InputTimersAndActionsDrawUntilTheyAreDone) {
    // Uses up the first frame of the new scene, which would otherwise be added to the tap's count.
    drawnOver(2);
    director->postTap({10, 10});
    EXPECT_EQ(drawnOver(5), 1u) << "the step that handled the tap";
    scene->runAction(MoveBy::create(5 * kFrame, {10, 0}));
    EXPECT_EQ(drawnOver(10), 5u) << "each step of the move, and no more";
    int fired = 0;
    scene->schedule(
        "t", [&](float) { ++fired; }, 3 * kFrame);
    // The timer fires on steps 3, 6 and 9. Each firing costs a frame, though the handler changes
    // nothing on the screen.
    EXPECT_EQ(drawnOver(9), 3u);
    EXPECT_EQ(fired, 3);
    // Left running, the timer would fire again on the third of the next three steps and make the
    // count below 2.
    scene->unschedule("t");
    director->postEvent({InputEvent::Kind::WindowChanged, 0, {}, {}});
    EXPECT_EQ(drawnOver(3), 1u) << "the window shown again";
}

TEST_F(DrawingOnChange, EndlessAnimationsSettleWhenLeftAloneAndInputWakesThem) {
    Node* pulse = scene->addChild(Node::create());
    pulse->runAction(
        RepeatForever::create(Sequence::create(FadeTo::create(0.4f, 128), FadeTo::create(0.4f, 255))));
    // The idle limit in steps of 1/60 s. The first run stops a second short of it; the 61 steps
    // later go one step past it, which leaves room for rounding in the summed frame times.
    const int settle = int(Director::kIdleAnimationSeconds * 60);
    EXPECT_EQ(drawnOver(settle - 60), uint64_t(settle - 60)) << "the pulse is drawn while it runs";
    EXPECT_NEAR(director->secondsUntilChange(), kIdleFrame, 1e-9);
    drawnOver(61);
    EXPECT_TRUE(std::isinf(director->secondsUntilChange()));
    const uint8_t still = pulse->opacity();
    EXPECT_EQ(drawnOver(120), 0u) << "a settled screen draws nothing";
    // Five seconds is 6.25 rounds of the 0.8 s pulse, not a whole number, so a pulse still running
    // would most likely show another opacity.
    director->passIdleTime(5);
    EXPECT_EQ(pulse->opacity(), still);
    director->postTap({10, 10});
    EXPECT_EQ(drawnOver(30), 30u) << "input starts the pulse again";
    EXPECT_NEAR(director->secondsUntilChange(), kIdleFrame, 1e-9);
}

TEST_F(DrawingOnChange, WithoutItEveryStepDraws) {
    director->setDrawOnlyWhenChanged(false);
    // Nothing in this scene moves, so with the setting on only the first of the seven steps would
    // draw.
    EXPECT_EQ(drawnOver(7), 7u);
}

}  // namespace
}  // namespace engine::test
