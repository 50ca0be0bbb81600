// Touch dispatch: priorities, ties, claiming, swallowing, deferred changes, and layers.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"

namespace engine::test {
namespace {

// Writes "<name><event>" into a shared journal: b(egan, claimed) r(efused) m(oved) e(nded) c(ancelled).
class Recorder : public TouchDelegate {
  public:
    // The journal is borrowed, not owned, and several recorders append to the same one, so its
    // text shows the order of calls across delegates.
    Recorder(std::string name, bool claims, std::string* journal)
        : name_(std::move(name)), claims_(claims), journal_(journal) {}
    bool touchBegan(Touch&) override {
        *journal_ += name_ + (claims_ ? "b " : "r ");
        // Runs after the journal entry and before the answer is returned, so a test can change
        // registrations while the dispatcher is still offering the touch.
        if (onBegan) onBegan();
        return claims_;
    }
    void touchMoved(Touch&) override { *journal_ += name_ + "m "; }
    void touchEnded(Touch&) override { *journal_ += name_ + "e "; }
    void touchCancelled(Touch&) override { *journal_ += name_ + "c "; }
    std::function<void()> onBegan;

  private:
    std::string name_;
    bool claims_;
    std::string* journal_;
};

// Lower priority numbers are asked first. swallows decides whether a claim ends the offer, and
// claims is the fixed answer the recorder gives.
struct Registration {
    std::string name;
    int priority;
    bool swallows;
    bool claims;
};

// The expected journal must match exactly, including the space after each entry.
struct DispatchCase {
    const char* rule;
    std::vector<Registration> registrations;  // in registration order
    std::string journal;                      // for one touch: began, moved, ended
};

TEST(TouchDispatch, FollowsTheThreeRules) {
    // In the non-swallowing case A claims but lets the offer go on, B refuses, and C claims and
    // swallows, so D is never asked. Moves and the end then go to A and C, in the order they
    // claimed.
    const std::vector<DispatchCase> cases = {
        {"ascending numbers",
         {{"A", 5, true, true}, {"B", 1, true, true}, {"C", 3, true, true}},
         "Bb Bm Be "},
        {"a tie goes to the latest registration", {{"A", 2, true, true}, {"B", 2, true, true}}, "Bb Bm Be "},
        {"a refusal passes the touch on", {{"A", 1, true, false}, {"B", 2, true, true}}, "Ar Bb Bm Be "},
        {"a non-swallowing claim lets the offer go on; every claimer follows the touch",
         {{"A", 1, false, true}, {"B", 2, false, false}, {"C", 3, true, true}, {"D", 4, true, true}},
         "Ab Br Cb Am Cm Ae Ce "},
        {"popup then its widget at the same number: the widget first",
         {{"popup", 10, true, true}, {"button", 10, true, true}},
         "buttonb buttonm buttone "},
        {"a tap beside the widget reaches the popup, never the scene below",
         {{"scene", 100, true, true}, {"popup", 10, true, true}, {"button", 10, true, false}},
         "buttonr popupb popupm popupe "},
        {"a later registration with a higher number stays behind",
         {{"A", 1, true, false}, {"B", 3, true, true}, {"C", 2, true, false}},
         "Ar Cr Bb Bm Be "},
        {"nobody claims: moves and end go nowhere", {{"A", 1, true, false}}, "Ar "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        std::string journal;
        // Declared before the delegates and so destroyed after them: a delegate that goes away
        // while registered is taken off a dispatcher that still exists.
        TouchDispatcher d;
        // The dispatcher is given raw pointers, so each recorder is allocated on its own; its
        // address stays the same when the vector grows.
        std::vector<std::unique_ptr<Recorder>> delegates;
        for (const auto& r : c.registrations) {
            delegates.push_back(std::make_unique<Recorder>(r.name, r.claims, &journal));
            d.addDelegate(delegates.back().get(), r.priority, r.swallows);
        }
        // The id 1 ties the three calls into one touch. Recorders ignore the position, so a tap
        // beside a widget is modelled by a delegate that refuses.
        d.touchBegan(1, {10, 10});
        d.touchMoved(1, {12, 10});
        d.touchEnded(1, {12, 10});
        EXPECT_EQ(journal, c.journal);
    }
}

// A at 1 is asked before V at 5, and from inside that call removes V and adds L at 0. V must be
// passed over in the very same offer, while L has to wait for the next touch.
TEST(TouchDispatch, ChangesDuringDispatchAreDeferred) {
    std::string journal;
    TouchDispatcher d;
    Recorder first("A", false, &journal), victim("V", true, &journal), late("L", true, &journal);
    d.addDelegate(&victim, 5, true);
    d.addDelegate(&first, 1, true);
    first.onBegan = [&] {
        d.removeDelegate(&victim);
        d.addDelegate(&late, 0, true);
    };
    d.touchBegan(1, {});
    d.touchEnded(1, {});
    EXPECT_EQ(journal, "Ar ") << "the removed delegate got nothing, the new one waits";
    journal.clear();
    // The second touch changes no registrations. L at 0 now comes before A at 1, claims and
    // swallows, so A is not asked at all.
    first.onBegan = nullptr;
    d.touchBegan(2, {});
    d.touchEnded(2, {});
    EXPECT_EQ(journal, "Lb Le ") << "the late registration is served from the next touch on";
}

// In a tie the latest registration is asked first. If adding P again moved it to the latest place,
// P would claim before B was asked and the journal would read "Pb Pe "; "Br" in front shows that
// it kept its old place.
TEST(TouchDispatch, ADelegateThatIsRegisteredKeepsItsPlaceAndDestructionUnregisters) {
    std::string journal;
    TouchDispatcher d;
    auto popup = std::make_unique<Recorder>("P", true, &journal);
    Recorder button("B", false, &journal);
    d.addDelegate(popup.get(), 10, true);
    d.addDelegate(&button, 10, true);
    d.addDelegate(popup.get(), 10, true);  // re-registration (the popup joining the scene)
    d.touchBegan(1, {});
    d.touchEnded(1, {});
    EXPECT_EQ(journal, "Br Pb Pe ");
    // Destroys P without calling removeDelegate. The next touch must be offered to B alone, with
    // no call into the freed object.
    popup.reset();
    journal.clear();
    d.touchBegan(2, {});
    EXPECT_EQ(journal, "Br ");
}

// The start location stays at (1, 1) while the touch moves, and the delta is the step from the
// previous location: (5, 1) minus (1, 1) gives (4, 0). cancelAll takes no touch id, yet must reach
// the delegate that claimed touch 3.
TEST(TouchDispatch, MovesCarryLocationsAndCancelAllEndsLiveTouches) {
    struct Tracker : TouchDelegate {
        std::vector<Vec2> seen;
        bool cancelled = false;
        bool touchBegan(Touch& t) override {
            seen.push_back(t.location());
            return true;
        }
        void touchMoved(Touch& t) override {
            seen.push_back(t.location());
            EXPECT_EQ(t.startLocation(), Vec2(1, 1));
            EXPECT_EQ(t.delta(), Vec2(4, 0));
        }
        void touchCancelled(Touch&) override { cancelled = true; }
    } tracker;
    TouchDispatcher d;
    d.addDelegate(&tracker, 0, true);
    d.touchBegan(3, {1, 1});
    d.touchMoved(3, {5, 1});
    d.cancelAll();
    EXPECT_EQ(tracker.seen, (std::vector<Vec2>{{1, 1}, {5, 1}}));
    EXPECT_TRUE(tracker.cancelled);
}

// Layers register while they are in the running scene; input posted to the director is handled
// in the next step.
using LayerTouchTests = EngineTest;

TEST_F(LayerTouchTests, LayerReceivesTouchesOnlyWhileRunning) {
    struct TapLayer : Layer {
        int taps = 0;
        bool touchBegan(Touch&) override { return true; }
        void touchEnded(Touch&) override { ++taps; }
    };
    auto owned = std::make_unique<TapLayer>();
    // Ownership moves to the scene below, so the raw pointer is kept to read the count afterwards.
    TapLayer* layer = owned.get();
    // Enabled while still outside the scene: the setting is remembered, and touches arrive only
    // once the layer has joined.
    layer->setTouchEnabled(true);
    director->postTap({100, 100});
    // This step uses up the first tap, so it cannot be counted later when the layer is in the
    // scene.
    director->step(kFrame);
    EXPECT_EQ(layer->taps, 0);
    scene->addChild(std::move(owned));
    director->postTap({100, 100});
    EXPECT_EQ(layer->taps, 0) << "queued until the step";
    director->step(kFrame);
    EXPECT_EQ(layer->taps, 1);
    layer->removeFromParent();
    director->postTap({100, 100});
    director->step(kFrame);
    EXPECT_FALSE(director->touchDispatcher().isRegistered(layer));
}

// Two inputs lead to the same handler: the back key itself, and a Backspace that no text field
// takes. One step handles both, hence a count of 2. The keypad is enabled here after the layer has
// joined the scene, the reverse of the order in the touch test.
TEST_F(LayerTouchTests, BackKeyReachesKeypadLayers) {
    struct BackLayer : Layer {
        int backs = 0;
        void keyBackClicked() override { ++backs; }
    };
    auto* layer = scene->addChild(std::make_unique<BackLayer>());
    layer->setKeypadEnabled(true);
    director->postBackKey();
    director->postEvent({InputEvent::Kind::TextBackspace, 0, {}, {}});  // Backspace with no text field
    director->step(kFrame);
    EXPECT_EQ(layer->backs, 2);
}

}  // namespace
}  // namespace engine::test
