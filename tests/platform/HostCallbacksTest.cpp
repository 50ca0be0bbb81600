// The host's answers: stored at once, acted on in the next step, never inside the call.

#include <thread>

#include "ToolkitFixture.h"
#include "platform/HostBridge.h"
#include "platform/HostCallbacks.h"

using namespace toolkit_test;

namespace {

// Calls the entry points through which a host answers the game and checks when, in what order and
// on which thread the handlers in hostCallbacks() run. An answer is only stored by the call, where
// pendingHostCallbacks() counts it, and a later step passes it to its handler. The product id
// works the other way round: it is a question to the game, so its handler runs inside the call.
// The last test takes the host away and checks what HostBridge returns by itself.
class HostCallbacksTest : public ToolkitTest {};

// One entry point with its argument fixed. The lambdas capture nothing, which is what lets them
// convert to a plain function pointer.
struct Answer {
    const char* name;
    void (*call)();
    std::string expected;  // what the handler saw
};

TEST_F(HostCallbacksTest, EveryAnswerRunsOnTheNextStepAndNotBefore) {
    std::string seen;
    HostCallbacks& h = hostCallbacks();
    h.menuClick = [&](int n) { seen = "menu " + std::to_string(n); };
    h.itemUse = [&](int n) { seen = "item " + std::to_string(n); };
    h.videoAdCompleted = [&] { seen = "video"; };
    h.videoAdCompletedResult = [&] { seen = "video result"; };
    h.videoAdSkipped = [&](int n) { seen = "skipped " + std::to_string(n); };
    h.buySuccess = [&](const std::string& r) { seen = "buy " + r; };
    h.buySuccess1 = [&](const std::string& r) { seen = "pack " + r; };
    h.packageSuccess = [&](const std::string& r) { seen = "package " + r; };

    // The last row passes a null result, which the handler must receive as an empty string; hence
    // "package " with nothing after it.
    const Answer answers[] = {
        {"setMenuClick", [] { Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(5); }, "menu 5"},
        {"setItemUse", [] { Java_com_vorlek_game_diviz01_vodavuvizad01_setItemUse(3); }, "item 3"},
        {"onVideoAdCompleted", [] { Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdCompleted(); },
         "video"},
        {"onVideoAdCompletedResult",
         [] { Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdCompletedResult(); }, "video result"},
        {"onVideoAdSkipped", [] { Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdSkipped(2); },
         "skipped 2"},
        {"nativeBuySuccessCallback",
         [] { Java_com_vorlek_game_vodavuvizad01_nativeBuySuccessCallback("success:x"); }, "buy success:x"},
        {"nativeBuySuccessCallback1",
         [] { Java_com_vorlek_game_vodavuvizad01_nativeBuySuccessCallback1("cancel"); }, "pack cancel"},
        {"nativePackageSuccessCallback",
         [] { Java_com_vorlek_game_vodavuvizad01_nativePackageSuccessCallback(nullptr); }, "package "},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        seen.clear();
        a.call();
        EXPECT_EQ(seen, "") << "ran inside the call";
        // A count of 1 here and 0 after the step shows that the answer was stored and then used
        // up, so it cannot run a second time.
        EXPECT_EQ(pendingHostCallbacks(), 1);
        steps();
        EXPECT_EQ(seen, a.expected);
        EXPECT_EQ(pendingHostCallbacks(), 0);
    }
}

// A host that answers from inside a touch handler (the desktop host's own overlay buttons do):
// the answer waits for the following step, so the screen never changes in the middle of the
// frame that saw the tap.
class AnsweringLayer : public engine::Layer {
  public:
    bool touchBegan(engine::Touch&) override {
        Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(1);
        return true;
    }
};

TEST_F(HostCallbacksTest, AnAnswerGivenDuringAStepWaitsForTheNextOne) {
    int runs = 0;
    hostCallbacks().menuClick = [&](int) { ++runs; };
    auto* l = scene->addChild(std::make_unique<AnsweringLayer>());
    l->setTouchEnabled(true);
    tap({10, 10});
    EXPECT_EQ(runs, 0);
    steps();
    EXPECT_EQ(runs, 1);
}

TEST_F(HostCallbacksTest, AnswersKeepTheirOwnArgumentsAndOrder) {
    std::vector<int> seen;
    hostCallbacks().itemUse = [&](int n) { seen.push_back(n); };
    Java_com_vorlek_game_diviz01_vodavuvizad01_setItemUse(1);
    Java_com_vorlek_game_diviz01_vodavuvizad01_setItemUse(2);
    steps();
    // Two answers of the same kind are kept apart: if the second overwrote the first, the handler
    // would see 2 and never 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST_F(HostCallbacksTest, AnAnswerFromAnotherThreadRunsOnTheMainThreadAfterAStep) {
    attachHostCallbacks();
    std::thread::id ranOn;
    hostCallbacks().videoAdCompleted = [&] { ranOn = std::this_thread::get_id(); };
    // Joining at once means the answer has been given before the first step below, so the number
    // of steps it needs does not depend on thread timing.
    std::thread([] { Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdCompleted(); }).join();
    steps();  // the pump hands it over
    // A default-made id stands for no thread, so equality here means that the handler has not run
    // yet. It takes one step more than an answer given on the main thread.
    EXPECT_EQ(ranOn, std::thread::id());
    steps();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(HostCallbacksTest, AnAnswerNobodyListensToIsDroppedAndLogged) {
    // No menuClick handler is set in this test. The answer must leave the queue all the same, or
    // it would stay pending.
    Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(2);
    steps();
    EXPECT_EQ(pendingHostCallbacks(), 0);
    EXPECT_EQ(logged("nobody listens"), 1);
}

TEST_F(HostCallbacksTest, TheProductIdIsAnsweredAtOnce) {
    // With no listener the result is an empty string and not null.
    EXPECT_STREQ(Java_com_vorlek_game_vodavuvizad01_nativeProductID(), "");
    hostCallbacks().productID = [] { return std::string("ruby_1000"); };
    EXPECT_STREQ(Java_com_vorlek_game_vodavuvizad01_nativeProductID(), "ruby_1000");
}

TEST_F(HostCallbacksTest, WithoutAHostEveryCallIsUnreachable) {
    ASSERT_EQ(HostBridge::installed(), nullptr);
    // Without a host nothing can be covering the game, so touches stay allowed; the other queries
    // fall back to false, 0 or an empty string.
    EXPECT_TRUE(HostBridge::isEventProcess());
    EXPECT_FALSE(HostBridge::isVideoAd(2));
    EXPECT_FALSE(HostBridge::isTestSkillButtonShow());
    EXPECT_EQ(HostBridge::getTimeOfDay(), 0);
    EXPECT_EQ(HostBridge::getDeviceID(), "");
    HostBridge::showMenu(0);
    HostBridge::showItem();
    HostBridge::showUnityAds(2);
    HostBridge::purchaseAll();
    steps();
    EXPECT_EQ(pendingHostCallbacks(), 0) << "an absent host never answers";
}

}  // namespace
