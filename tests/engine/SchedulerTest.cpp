// Timers: intervals, one-shots, repeats, and changes made from inside call-backs.

#include <string>
#include <vector>

#include "EngineTest.h"

namespace engine::test {
namespace {

using SchedulerTests = EngineTest;

// Frames (1-based) in which a timer fired.
struct Firing {
    std::vector<int> frames;
    // Points at the test's own frame counter, so the call-back sees the number of the step being
    // run.
    int* now;
    TimerCallback callback() {
        // The call-back holds the address of this object, so the object must not move or go away
        // while the timer can still fire.
        return [this](float) { frames.push_back(*now); };
    }
};

TEST_F(SchedulerTests, TimersFireOnTheExpectedFrames) {
    struct Case {
        const char* name;
        float interval;
        // The total number of firings, not the extra ones: 3 gives three entries in the table.
        unsigned repeat;
        // A delay replaces the wait before the first firing. With 0.1 s and an interval of 0.5 s
        // it fires at frame 6, then every 30 frames.
        float delay;
        std::vector<int> expected;  // within 100 frames of 1/60 s
    };
    const std::vector<Case> cases = {
        {"every frame", 0, 3, 0, {1, 2, 3}},
        {"half a second, forever", 0.5f, kRepeatForever, 0, {30, 60, 90}},
        {"repeat count", 0.25f, 2, 0, {15, 30}},
        {"delay first, then the interval", 0.5f, 3, 0.1f, {6, 36, 66}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int frame = 0;
        Firing f{{}, &frame};
        Node* n = scene->addChild(Node::create());
        n->schedule("t", f.callback(), c.interval, c.repeat, c.delay);
        // The counter is set before each step because the call-back reads it during the step.
        for (frame = 1; frame <= 100; ++frame) director->step(kFrame);
        EXPECT_EQ(f.frames, c.expected);
        // Ends the timer before f, which it writes to, goes out of scope.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTests, OneShotWithZeroDelayFiresOnTheNextStepEvenFromACallBack) {
    int frame = 0;
    std::vector<int> fired;
    scene->scheduleOnce(
        "outer",
        [&](float) {
            fired.push_back(frame);
            // Scheduled in the middle of step 1, this timer has to wait for step 2 and records 2 *
            // 100 = 200. Firing in the same step would record 100.
            scene->scheduleOnce(
                "inner", [&](float) { fired.push_back(frame * 100); }, 0);
        },
        0);
    for (frame = 1; frame <= 5; ++frame) director->step(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{1, 200}));
    // A one-shot clears its own entry, so neither key is left behind.
    EXPECT_FALSE(scene->isScheduled("outer"));
    EXPECT_FALSE(scene->isScheduled("inner"));
}

TEST_F(SchedulerTests, UnschedulingFromInsideACallBackIsSafe) {
    int self = 0, victim = 0;
    scene->schedule("self", [&](float) {
        ++self;
        // The call-back goes on to use its captures after removing its own timer, so its function
        // object must stay alive until it returns.
        scene->unschedule("self");
        scene->unschedule("victim");
    });
    scene->schedule("victim", [&](float) { ++victim; });
    steps(10);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(victim, 0) << "unscheduled before its turn in the same step";
}

TEST_F(SchedulerTests, ReschedulingAKeyReplacesTheTimer) {
    int a = 0, b = 0;
    scene->schedule(
        "k", [&](float) { ++a; }, 0);
    scene->schedule(
        "k", [&](float) { ++b; }, 0);
    steps(3);
    // The first timer must not fire even once, since it was replaced before any step ran.
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3);
}

TEST_F(SchedulerTests, CallBackReceivesTheTimeSinceItLastFired) {
    std::vector<float> dts;
    scene->schedule(
        "t", [&](float dt) { dts.push_back(dt); }, 0.5f, 2);
    // Sixty frames make one second, just enough for two firings. Each gets the sum of about 30
    // frame times, not the length of the last frame, and the sum of floats needs a tolerance.
    steps(60);
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.5f, 1e-4f);
    EXPECT_NEAR(dts[1], 0.5f, 1e-4f);
}

TEST_F(SchedulerTests, NodeTimersStopWithTheNodeAndWaitWhilePaused) {
    int ticks = 0;
    Node* n = scene->addChild(Node::create());
    n->schedule("t", [&](float) { ++ticks; });
    director->pause();
    steps(5);
    EXPECT_EQ(ticks, 0);
    director->resume();
    steps(5);
    // Five and not ten: ticks missed during the pause are not made up afterwards.
    EXPECT_EQ(ticks, 5);
    n->removeFromParent();
    steps(5);
    EXPECT_EQ(ticks, 5);
}

TEST_F(SchedulerTests, GlobalSchedulerKeepsOwnersApart) {
    int a = 0, b = 0;
    // Their addresses alone serve as owner identities; the values are not used.
    int ownerA = 0, ownerB = 0;
    director->scheduler().schedule(
        &ownerA, "tick", [&](float) { ++a; }, 0);
    director->scheduler().schedule(
        &ownerB, "tick", [&](float) { ++b; }, 0);
    steps(2);
    // Both timers have the same key, so this must go by owner: a stops at 2 while b goes on to 4.
    director->scheduler().unscheduleAll(&ownerA);
    steps(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_TRUE(director->scheduler().isScheduled(&ownerB, "tick"));
}

TEST_F(SchedulerTests, UpdateRunsEveryStepWhileScheduled) {
    struct Counter : Node {
        int n = 0;
        void update(float) override { ++n; }
    };
    auto* c = scene->addChild(std::make_unique<Counter>());
    c->scheduleUpdate();
    steps(4);
    c->unscheduleUpdate();
    // These further steps must add nothing, which is why the count below is 4 and not 8.
    steps(4);
    EXPECT_EQ(c->n, 4);
}

}  // namespace
}  // namespace engine::test
