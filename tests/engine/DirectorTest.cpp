// The director: phase order of a step, scene changes and fades, lifecycle, message boxes.

#include <string>
#include <thread>

#include "EngineTest.h"
#include "engine/ActionInstant.h"
#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"

namespace engine::test {
namespace {

using DirectorTests = EngineTest;

// The log is filled from inside each phase, so one string comparison checks the whole order. The
// touch is posted before the step, the timer has a delay of 0 and the action calls back at once,
// so all three fall in a single step.
TEST_F(DirectorTests, StepRunsInputThenTimersThenActionsThenRemovals) {
    std::string log;
    struct TouchLog : Layer {
        std::string* log;
        explicit TouchLog(std::string* l) : log(l) {}
        bool touchBegan(Touch&) override {
            *log += "input ";
            return true;
        }
    };
    bool destroyed = false;
    Node* doomed = scene->addChild(std::make_unique<Watched>(&destroyed));
    auto* layer = scene->addChild(std::make_unique<TouchLog>(&log));
    layer->setTouchEnabled(true);
    scene->scheduleOnce(
        "t", [&](float) { log += "timer "; }, 0);
    scene->runAction(CallFunc::create([&] {
        log += "action ";
        // The node is removed while actions are still running, yet must outlive the callback:
        // "alive" is logged right after the call, and the flag may turn true only by the end of
        // the same step.
        doomed->removeFromParent();
        log += destroyed ? "gone " : "alive ";
    }));
    director->postTouchBegan(0, {1, 1});
    director->step(kFrame);
    EXPECT_EQ(log, "input timer action alive ");
    EXPECT_TRUE(destroyed);
}

TEST_F(DirectorTests, ReplaceSceneSwapsAtTheEndOfTheStep) {
    bool oldGone = false;
    scene->addChild(std::make_unique<Watched>(&oldGone));
    auto next = Scene::create();
    // Ownership moves into the director with replaceScene, so a raw pointer is kept for the
    // comparisons afterwards.
    Scene* nextRaw = next.get();
    director->replaceScene(std::move(next));
    // The request alone changes nothing: the old scene keeps running until the step ends, so code
    // that asks for a change can go on using its scene.
    EXPECT_EQ(director->runningScene(), scene);
    director->step(kFrame);
    EXPECT_EQ(director->runningScene(), nextRaw);
    EXPECT_TRUE(nextRaw->isRunning());
    EXPECT_TRUE(oldGone);
}

TEST_F(DirectorTests, FadeTransitionSwapsHalfWayAndBlocksTouches) {
    struct Tap : Layer {
        int began = 0;
        bool touchBegan(Touch&) override { return ++began, true; }
    };
    auto next = Scene::create();
    Scene* nextRaw = next.get();
    auto* tap = nextRaw->addChild(std::make_unique<Tap>());
    tap->setTouchEnabled(true);
    director->replaceScene(std::move(next), 1.0f, {0, 0, 0});
    // The fade lasts 1 second and swaps at its middle, 0.5 s. The old scene must still run after
    // 29 steps and the new one from the 30th, which pins the swap to one step.
    steps(29);
    EXPECT_EQ(director->runningScene(), scene);
    steps(1);
    EXPECT_EQ(director->runningScene(), nextRaw);
    EXPECT_TRUE(director->isInTransition());
    director->postTap({10, 10});
    steps(1);
    // The new scene already runs here, but the fade is not over. The tap is dropped, not kept for
    // later: the second tap brings the count to 1, not 2.
    EXPECT_EQ(tap->began, 0);
    steps(30);
    EXPECT_FALSE(director->isInTransition());
    director->postTap({10, 10});
    steps(1);
    EXPECT_EQ(tap->began, 1);
}

TEST_F(DirectorTests, BackgroundAndForegroundReachTheHandlerOnce) {
    std::string log;
    director->setLifecycleHandler([&](bool bg) { log += bg ? "bg " : "fg "; });
    director->postEvent({InputEvent::Kind::EnterBackground, 0, {}, {}});
    // A repeated event of the same kind must not reach the handler again; otherwise the log would
    // read "bg bg fg ".
    director->postEvent({InputEvent::Kind::EnterBackground, 0, {}, {}});
    director->postEvent({InputEvent::Kind::EnterForeground, 0, {}, {}});
    director->step(kFrame);
    EXPECT_EQ(log, "bg fg ");
}

TEST_F(DirectorTests, HeadlessMessageBoxIsLoggedAndNotificationsArrive) {
    director->showMessageBox("network", "failed to connect");
    ASSERT_EQ(director->messageLog().size(), 1u);
    EXPECT_EQ(director->messageLog()[0], "network: failed to connect");
    int heard = 0;
    int owner = 0;
    // The address of owner serves only as the key that pairs adding with removing. The observer
    // removes itself while it is being called, so delivery has to cope with its list changing; the
    // second post then finds nobody and heard stays 1.
    director->notifications().addObserver(&owner, "event_come_to_foreground", [&](void*) {
        ++heard;
        director->notifications().removeObserver(&owner, "event_come_to_foreground");
    });
    director->notifications().postNotification("event_come_to_foreground");
    director->notifications().postNotification("event_come_to_foreground");
    EXPECT_EQ(heard, 1);
}

TEST_F(DirectorTests, CallsFromAnotherThreadRunInTheNextStepOnTheMainThread) {
    std::thread::id ranOn;
    std::thread host([&] { director->runOnMainThread([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes it certain that the call was handed over, and lets this thread read
    // ranOn without a race.
    host.join();
    // A default-made id stands for no thread, so equality means that the callback has not run yet.
    EXPECT_EQ(ranOn, std::thread::id());
    director->step(kFrame);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(DirectorTests, OnlyOneDirectorAtATime) {
    // The fixture's director is still alive, so a second create gives null and leaves the first
    // one in place.
    EXPECT_EQ(Director::create(NullBackend::create()), nullptr);
    EXPECT_EQ(Director::get(), director.get());
}

// A headless run plays for days: the request log keeps the latest requests, not all of them.
TEST_F(DirectorTests, AudioRequestLogKeepsTheLatestWithinABound) {
    AudioEngine& audio = director->audio();
    // More than twice the bound, so the log must have dropped old entries by the end.
    const size_t total = 5 * AudioEngine::kRequestsKept + 3;
    // Stopping effect i records i, so the log tells which requests it kept.
    for (size_t i = 0; i < total; ++i) audio.stopEffect(int(i));
    const auto& log = audio.requests();
    EXPECT_GE(log.size(), AudioEngine::kRequestsKept);
    EXPECT_LE(log.size(), 2 * AudioEngine::kRequestsKept);
    // Entry k must be request total - size + k. Were kRequestsKept 100, total would be 503; a log
    // of 150 entries would then run from "353" to "502".
    for (size_t k = 0; k < log.size(); ++k)
        if (log[k].path != std::to_string(total - log.size() + k)) {
            ADD_FAILURE() << "the latest requests in order: entry " << k << " is " << log[k].path;
            break;
        }
}

TEST_F(DirectorTests, NullAudioRecordsRequestsAndMissingFilesOnce) {
    AudioEngine& audio = director->audio();
    audio.playMusic("bgm/none.ogg", true);
    audio.playEffect("bgm/click.ogg");
    audio.playEffect("bgm/click.ogg");
    audio.setMusicVolume(0.5f);
    audio.pauseMusic();
    // Each call counts, even for a file that is missing: one music, two effects, one volume, one
    // pause. The missing files are listed once each, in the order first asked for.
    ASSERT_EQ(audio.requests().size(), 5u);
    EXPECT_EQ(audio.requests()[0].kind, AudioRequest::Kind::PlayMusic);
    EXPECT_TRUE(audio.requests()[0].loop);
    EXPECT_EQ(audio.requests()[2].path, "bgm/click.ogg");
    EXPECT_EQ(audio.musicVolume(), 0.5f);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(director->files().missingResources(),
              (std::vector<std::string>{"bgm/none.ogg", "bgm/click.ogg"}));
}

}  // namespace
}  // namespace engine::test
