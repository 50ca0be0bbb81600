// Action timing and end values, eases, composites, repeat-forever with stop-by-tag.

#include <functional>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/OrbitCamera.h"

namespace engine::test {
namespace {

using ActionTests = EngineTest;

// Runs actions on nodes of a test scene, steps the clock by frames of 1/60 s, and compares the
// node's state at chosen steps with values worked out by hand. Simple property changes share one
// table: a case prepares a node, builds its action and reads back a single number at half time and
// at the end. Composites, callbacks and stopping have their own tests, where counters and strings
// captured by reference record what fired and when. Durations and step counts belong together, so
// changing one means recalculating the other.
struct PropertyCase {
    std::string name;
    std::function<void(Node&)> setup;
    // A factory rather than a finished action, because runAction takes over the unique_ptr it is
    // given.
    std::function<std::unique_ptr<FiniteTimeAction>()> make;  // 0.5 s long
    std::function<float(const Node&)> read;
    float atHalf;
    float atEnd;
};

TEST_F(ActionTests, PropertyActionsReachTheirValuesOnTime) {
    // The By cases count from the start value: ScaleBy goes from 0.5 to 0.5 * 4 = 2, with 1.25
    // halfway, and RotateBy from 30 to 30 - 360 = -330. RotateTo from 350 to 10 turns 20 degrees
    // forward and isn't wrapped, hence 360 and then 370. FadeIn and FadeOut ignore the opacity set
    // beforehand. ExponentialOut at half time is 1 - 2^-5 = 0.96875, and the orbit is at 45
    // degrees, whose cosine is 0.70711.
    const std::vector<PropertyCase> cases = {
        {"MoveTo", [](Node& n) { n.setPosition(100, 0); },
         [] {
             return MoveTo::create(0.5f, {200, 50});
         },
         [](const Node& n) { return n.position().x; }, 150, 200},
        {"MoveBy", [](Node& n) { n.setPosition(10, 20); },
         [] {
             return MoveBy::create(0.5f, {0, -40});
         },
         [](const Node& n) { return n.position().y; }, 0, -20},
        {"ScaleTo", [](Node& n) { n.setScale(1); }, [] { return ScaleTo::create(0.5f, 3, 2); },
         [](const Node& n) { return n.scaleX(); }, 2, 3},
        {"ScaleBy multiplies", [](Node& n) { n.setScale(0.5f); }, [] { return ScaleBy::create(0.5f, 4); },
         [](const Node& n) { return n.scaleY(); }, 1.25f, 2},
        {"RotateTo takes the short way", [](Node& n) { n.setRotation(350); },
         [] { return RotateTo::create(0.5f, 10); }, [](const Node& n) { return n.rotation(); }, 360, 370},
        {"RotateBy", [](Node& n) { n.setRotation(30); }, [] { return RotateBy::create(0.5f, -360); },
         [](const Node& n) { return n.rotation(); }, -150, -330},
        {"FadeIn starts transparent", [](Node& n) { n.setOpacity(200); }, [] { return FadeIn::create(0.5f); },
         [](const Node& n) { return float(n.opacity()); }, 128, 255},
        {"FadeOut starts opaque", [](Node& n) { n.setOpacity(10); }, [] { return FadeOut::create(0.5f); },
         [](const Node& n) { return float(n.opacity()); }, 128, 0},
        {"FadeTo", [](Node& n) { n.setOpacity(100); }, [] { return FadeTo::create(0.5f, 200); },
         [](const Node& n) { return float(n.opacity()); }, 150, 200},
        {"EaseIn", [](Node& n) { n.setPosition(0, 0); },
         [] {
             // With rate 2 the eased time is 0.5 squared, 0.25, so x is 25 at half time.
             return EaseIn(MoveTo::create(0.5f, {100, 0}), 2);
         },
         [](const Node& n) { return n.position().x; }, 25, 100},
        {"BounceOut", [](Node& n) { n.setPosition(0, 0); },
         [] {
             // Half time falls in the second arc of the bounce, 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75
             // = 0.765625, so x is 76.5625.
             return EaseBounceOut(MoveTo::create(0.5f, {100, 0}));
         },
         [](const Node& n) { return n.position().x; }, 76.5625f, 100},
        {"ExponentialOut", [](Node& n) { n.setScale(0); },
         [] { return EaseExponentialOut(ScaleTo::create(0.5f, 1)); },
         [](const Node& n) { return n.scaleX(); }, 0.96875f, 1},
        {"OrbitCamera squashes", [](Node&) {}, [] { return OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0); },
         [](const Node& n) { return n.orbitSquash(); }, 0.70711f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = scene->addChild(Node::create());
        c.setup(*n);
        n->runAction(c.make());
        // 15 steps are 0.25 s, half of the 0.5 s each action in the table must last.
        steps(15);
        // The tolerance leaves room for half a unit of opacity: midway between 0 and 255 is 127.5,
        // while the table says 128.
        EXPECT_NEAR(c.read(*n), c.atHalf, 0.51f);
        // This makes 29 of 30 steps, so an action that ends a frame early is caught. The last step
        // must both reach the end value and drop the action.
        steps(14);
        EXPECT_EQ(n->numberOfRunningActions(), 1u) << "still running one step before the end";
        steps(1);
        EXPECT_NEAR(c.read(*n), c.atEnd, 1e-4f);
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTests, EveryEasePinsBothEnds) {
    // The loop relies on the enum's values being consecutive; an ease placed outside In to
    // ElasticOut would not be tested.
    for (int k = int(EaseKind::In); k <= int(EaseKind::ElasticOut); ++k) {
        SCOPED_TRACE(k);
        // Exact comparison is intended: an ease that ends slightly off 1 would leave a node
        // slightly off its target.
        EXPECT_EQ(easeValue(EaseKind(k), 0), 0);
        EXPECT_EQ(easeValue(EaseKind(k), 1), 1);
    }
    // BounceIn is BounceOut mirrored in time and value. At 0.5 the mirrored time is 0.5 as well,
    // so both sides can use the same argument: 1 - 0.765625 = 0.234375.
    EXPECT_NEAR(easeValue(EaseKind::BounceIn, 0.5f), 1 - easeValue(EaseKind::BounceOut, 0.5f), 1e-6f);
}

TEST_F(ActionTests, BlinkTogglesAndRestoresVisibility) {
    Node* n = scene->addChild(Node::create());
    // Two blinks in 1 s give 0.5 s each, hidden for the first 0.25 s and shown for the rest.
    n->runAction(Blink::create(1.0f, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 60; ++i) {
        director->step(kFrame);
        // Entry i holds the state after i + 1 steps, so entry 5 is at 0.1 s, entry 35 at 0.6 s and
        // the last at 1 s.
        seen.push_back(n->isVisible());
    }
    EXPECT_FALSE(seen[5]);  // first quarter: hidden
    EXPECT_TRUE(seen[20]);  // second quarter: shown
    EXPECT_FALSE(seen[35]);
    EXPECT_TRUE(seen.back());
}

TEST_F(ActionTests, SequenceFiresInstantPartsAtTheirExactTimes) {
    Node* n = scene->addChild(Node::create());
    std::vector<int> firedAt;
    int frame = 0;
    // The callbacks capture frame by reference and so record the number of the step that is
    // running when they fire.
    n->runAction(
        Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { firedAt.push_back(frame); }),
                         DelayTime::create(0.08f), Hide::create(),
                         CallFunc::create([&] { firedAt.push_back(frame); }), MoveBy::create(0.08f, {0, 5})));
    // The loop counts in the captured variable itself; a new variable declared here would leave
    // the callbacks reading 0. The whole sequence lasts 0.26 s, which ends inside frame 16, so 20
    // steps are enough.
    for (frame = 1; frame <= 20; ++frame) director->step(kFrame);
    // 0.1 s is 6 frames of 1/60 s, 0.18 s ends inside frame 11.
    EXPECT_EQ(firedAt, (std::vector<int>{6, 11}));
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->position(), Vec2(10, 5));
}

TEST_F(ActionTests, OneLongStepRunsAWholeSequenceInOrder) {
    Node* n = scene->addChild(Node::create());
    std::string order;
    n->runAction(Sequence::create(CallFunc::create([&] { order += "a"; }), MoveTo::create(0.3f, {5, 5}),
                                  CallFunc::create([&] { order += "b"; }), ScaleTo::create(0.2f, 2),
                                  CallFunc::create([&] { order += "c"; })));
    // One step of 10 s covers the sequence's 0.5 s many times over, yet each part must still reach
    // its end value and each callback fire once, in order.
    director->step(10.0f);
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(n->position(), Vec2(5, 5));
    EXPECT_EQ(n->scaleX(), 2);
}

TEST_F(ActionTests, SpawnRunsPartsTogetherForTheLongestDuration) {
    Node* n = scene->addChild(Node::create());
    n->runAction(Spawn::create(MoveTo::create(0.25f, {100, 0}), FadeTo::create(0.5f, 0)));
    // At 0.25 s the move is done and must hold its end position while the fade, now halfway,
    // carries on.
    steps(15);
    EXPECT_EQ(n->position(), Vec2(100, 0));
    EXPECT_NEAR(n->opacity(), 128, 1);
    steps(15);
    EXPECT_EQ(n->opacity(), 0);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionTests, RepeatRunsItsActionExactlyNTimes) {
    Node* n = scene->addChild(Node::create());
    int calls = 0;
    n->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; })), 3));
    // Three rounds of 0.1 s take 18 steps; the remaining steps would reveal a fourth. The move
    // starts each round from where the last one ended, hence x = 30.
    steps(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(n->position(), Vec2(30, 0));
}

TEST_F(ActionTests, RepeatForeverRunsUntilStoppedByTag) {
    Node* n = scene->addChild(Node::create());
    int turns = 0;
    n->runAction(tagged(RepeatForever::create(Sequence::create(RotateBy::create(0.25f, 90),
                                                               CallFunc::create([&] { ++turns; }))),
                        77));
    // This move lasts 10 s, so it is still running after 5 s and shows that stopping tag 77
    // touches nothing else.
    n->runAction(tagged(MoveBy::create(10, {100, 0}), 5));
    steps(60 * 5);
    // A round is 15 steps, and 300 / 15 = 20. Losing one step per round would give only 18.
    EXPECT_EQ(turns, 20);
    ASSERT_NE(n->getActionByTag(77), nullptr);
    n->stopActionByTag(77);
    EXPECT_EQ(n->getActionByTag(77), nullptr);
    EXPECT_NE(n->getActionByTag(5), nullptr) << "other tags keep running";
    float angle = n->rotation();
    steps(60);
    EXPECT_EQ(turns, 20);
    EXPECT_EQ(n->rotation(), angle);
}

TEST_F(ActionTests, ACallBackMayStopEveryActionOfItsNode) {
    Node* n = scene->addChild(Node::create());
    n->runAction(MoveBy::create(1, {50, 0}));
    // The stop comes from inside the sequence that is being run, so that sequence is among the
    // actions being stopped, along with the move.
    n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([n] { n->stopAllActions(); })));
    steps(60);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    // At 50 units a second the move has reached about 5 when it is stopped at 0.1 s; left alone it
    // would reach 50.
    EXPECT_LT(n->position().x, 10);
}

TEST_F(ActionTests, ActionsOfARemovedNodeStopAndANodeMayRemoveItself) {
    bool destroyed = false;
    Node* n = scene->addChild(std::make_unique<Watched>(&destroyed));
    n->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    // 0.1 s is 6 steps. Afterwards n points to a destroyed node, so the checks use only the flag
    // and the scene.
    steps(6);
    EXPECT_TRUE(destroyed) << "removed in frame 6, destroyed at its end";
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(ActionTests, ActionsWaitWhileTheirNodeIsOffTheScene) {
    auto owned = Node::create();
    // The raw pointer stays valid when ownership moves to the scene below, as the node itself
    // doesn't move.
    Node* n = owned.get();
    n->runAction(MoveTo::create(0.5f, {10, 0}));
    steps(30);
    EXPECT_EQ(n->position(), Vec2(0, 0));
    scene->addChild(std::move(owned));
    // The 30 steps spent off the scene don't count: the move still has its full 0.5 s to run.
    steps(30);
    EXPECT_EQ(n->position(), Vec2(10, 0));
}

TEST_F(ActionTests, CompositesRefuseMissingParts) {
    // A create function given a null or empty part returns null, and runAction passes null
    // through, so a failed create can be handed straight to it.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {}), std::unique_ptr<MoveBy>()), nullptr);
    EXPECT_EQ(Spawn::create(FiniteActionList{}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(scene->runAction(nullptr), nullptr);
}

}  // namespace
}  // namespace engine::test
