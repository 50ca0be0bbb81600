// The node tree: transforms, bounding boxes, opacity cascade, ordering, tags, deferred removal.

#include <cmath>

#include "EngineTest.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

namespace engine::test {
namespace {

using NodeTests = EngineTest;

// Rotation goes through floating-point sines and cosines, so points are compared with a tolerance.
void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(NodeTests, TransformAppliesAnchorScaleAndClockwiseRotation) {
    Node* parent = scene->addChild(Node::create());
    parent->setPosition(100, 200);
    Node* n = parent->addChild(Node::create());
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(10, 0);
    // The anchor sits on the position.
    expectNear(n->convertToWorldSpace({20, 10}), {110, 200});
    n->setScale(2);
    // The corner lies (20, 10) from the anchor; doubled, that is (40, 20) from the anchor's world
    // position (110, 200).
    expectNear(n->convertToWorldSpace({40, 20}), {150, 220});
    n->setScale(1);
    n->setRotation(90);  // clockwise on screen: local +x points down
    // The point is 10 to the right of the anchor, and a clockwise quarter turn puts it 10 below:
    // (110, 190).
    expectNear(n->convertToWorldSpace({30, 10}), {110, 190});
    expectNear(n->convertToNodeSpace({110, 190}), {30, 10});
    // The box is in the parent's space, so its middle is at x 10 and not 110. The quarter turn
    // exchanges 40 and 20.
    Rect box = n->boundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 40, 1e-3f);
    EXPECT_NEAR(box.midX(), 10, 1e-3f);
}

TEST_F(NodeTests, LayersAreOriginBasedButTurnAboutTheirCentre) {
    auto* layer = scene->addChild(Layer::create());
    layer->setPosition(5, 5);
    expectNear(layer->convertToWorldSpace({0, 0}), {5, 5});
    layer->setRotation(180);
    // This is the middle of the 480 x 800 layer, so the half turn leaves it in place, moved just
    // by the position (5, 5). The corner in the next check swings to the opposite side.
    expectNear(layer->convertToWorldSpace({240, 400}), {245, 405});
    expectNear(layer->convertToWorldSpace({0, 0}), {485, 805});
}

TEST_F(NodeTests, OpacityCascadesExceptThroughColourLayers) {
    Node* a = scene->addChild(Node::create());
    a->setOpacity(128);
    Node* b = a->addChild(Node::create());
    b->setOpacity(128);
    // 128 * 128 / 255 is 64.25, kept as 64.
    EXPECT_EQ(b->displayedOpacity(), 64);
    // The switch is on the parent: its own opacity no longer reaches its children, and b is back
    // to its own 128.
    a->setCascadeOpacity(false);
    EXPECT_EQ(b->displayedOpacity(), 128);
    auto* dim = scene->addChild(ColorLayer::create({0, 0, 0, 150}));
    Node* onDim = dim->addChild(Node::create());
    EXPECT_EQ(onDim->displayedOpacity(), 255) << "a popup's content is not dimmed by its backdrop";
}

TEST_F(NodeTests, ChildrenStaySortedByZThenArrivalAndFoundByTag) {
    Node* p = scene->addChild(Node::create());
    Node* a = p->addChild(Node::create(), 1, 10);
    Node* b = p->addChild(Node::create(), -1, 11);
    Node* c = p->addChild(Node::create(), 1, 12);
    Node* d = p->addChild(Node::create(), 0, 13);
    std::vector<Node*> order;
    for (size_t i = 0; i < p->childCount(); ++i) order.push_back(p->childAt(i));
    // The lowest z comes first; a and c share z 1 and keep the order in which they were added.
    EXPECT_EQ(order, (std::vector<Node*>{b, d, a, c}));
    a->setZOrder(1);  // re-filing puts it behind its equals
    EXPECT_EQ(p->childAt(3), a);
    EXPECT_EQ(p->getChildByTag(12), c);
    p->removeChildByTag(12);
    EXPECT_EQ(p->getChildByTag(12), nullptr);
    EXPECT_EQ(p->addChild(std::unique_ptr<Node>()), nullptr) << "a failed create() is refused";
}

TEST_F(NodeTests, RemovalFromACallBackIsDeferredToTheEndOfTheStep) {
    bool parentGone = false, siblingGone = false;
    Node* parent = scene->addChild(std::make_unique<Watched>(&parentGone));
    // The actor sits under the parent it will remove, so its running action belongs to a node that
    // is being taken out of the tree.
    Node* actor = parent->addChild(Node::create());
    Node* sibling = scene->addChild(std::make_unique<Watched>(&siblingGone));
    int siblingTicks = 0;
    sibling->schedule("t", [&](float) { ++siblingTicks; });
    sibling->runAction(MoveBy::create(1, {100, 0}));
    // The delay of 0.05 s equals three frames of 1/60 s, so the call-back runs in the last of the
    // three steps below.
    actor->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] {
                                          // Removes its own parent and a sibling; both stay alive until the
                                          // call-back returns.
                                          parent->removeFromParent();
                                          sibling->removeFromParent();
                                          EXPECT_FALSE(parentGone);
                                          // The actor stops running at once, although its memory
                                          // must last until the step ends.
                                          EXPECT_FALSE(actor->isRunning());
                                          // Touches the actor after its removal, which would be a
                                          // use of freed memory if the parent were destroyed
                                          // immediately.
                                          actor->setPosition(1, 1);
                                      })));
    steps(3);
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(siblingGone);
    // The sibling still gets its tick in the third step, the one that removes it.
    EXPECT_EQ(siblingTicks, 3);
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(NodeTests, DetachedNodeKeepsItsActionsAndMoves) {
    Node* a = scene->addChild(Node::create());
    Node* b = scene->addChild(Node::create());
    Node* n = a->addChild(Node::create());
    n->runAction(MoveTo::create(1, {60, 0}));
    steps(30);
    // Detaching hands over ownership and addChild takes it, so the node is not destroyed on the
    // way. Its move is half done at this point.
    b->addChild(n->detachFromParent());
    EXPECT_EQ(n->parent(), b);
    steps(30);
    // The second half second completes the move. An action restarted from x 30 would have reached
    // only 45 by now.
    EXPECT_EQ(n->position(), Vec2(60, 0));
}

TEST_F(NodeTests, OnEnterAndOnExitFollowTheRunningScene) {
    struct Probe : Node {
        std::string* log;
        explicit Probe(std::string* l) : log(l) {}
        void onEnter() override {
            Node::onEnter();
            *log += "enter ";
        }
        void onExit() override {
            *log += "exit ";
            Node::onExit();
        }
    };
    std::string log;
    auto owned = std::make_unique<Probe>(&log);
    Probe* p = owned.get();
    // The parent is still outside the scene here; adding it to the scene below brings both probes
    // in, one word each.
    p->addChild(std::make_unique<Probe>(&log));
    scene->addChild(std::move(owned));
    EXPECT_EQ(log, "enter enter ");
    // Both exits are logged without waiting for a step. Removing the probes here also matters
    // because the fixture's scene outlives log, and a later exit would write to a dead string.
    p->removeFromParent();
    EXPECT_EQ(log, "enter enter exit exit ");
}

}  // namespace
}  // namespace engine::test
