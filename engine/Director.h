#pragma once
// Director: the one object that runs the game's scenes and owns the engine's services.
//
// Process-wide state lives here and only here: there is at most one director at a time, reached
// through Director::get() (null when none exists). Tests create one per case and destroy it, which
// resets everything (apart from the log sink).
//
// step(dt) runs, in this order:
//   1. input: window events, then queued touches, keys and text; finished HTTP responses;
//   2. timers: the global scheduler, then every running node's timers (tree order);
//   3. actions of every running node (tree order), and the scene transition;
//   4. end of frame: a pending scene change, then destruction of removed nodes;
//   5. drawing (skipped by the null backend).
// The window loop calls it every 1/60 s of real time; headless runs call it with a fixed dt, so an
// hour of play takes seconds and replays exactly.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Keypad.h"
#include "engine/Scheduler.h"
#include "engine/TimeHistogram.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class AudioEngine;
class FileUtils;
class FontCache;
class HttpClient;
class NotificationCenter;
class Node;
class Scene;
class SpriteFrameCache;
class TextureCache;

// What a text field needs from the keyboard while it edits.
class TextInputTarget {
  public:
    virtual ~TextInputTarget();
    virtual void insertText(const std::string& utf8) = 0;
    virtual void setComposition(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual void returnPressed() = 0;
};

struct DirectorConfig {
    Size designSize{480, 800};
    float animationInterval = 1.0f / 60.0f;
    Color4B clearColor{0, 0, 0, 255};
};

class Director {
  public:
    // Null when a director already exists. Without an audio engine a null one (which only
    // records requests) is used.
    static std::unique_ptr<Director> create(std::unique_ptr<Backend> backend,
                                            std::unique_ptr<AudioEngine> audio = nullptr,
                                            DirectorConfig config = {});
    static Director* get();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // ---- Scenes --------------------------------------------------------------------------------
    // Makes `scene` the running scene at once (the first scene).
    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene at the end of the current (or next) step.
    void replaceScene(std::unique_ptr<Scene> scene);
    // Fades to `color` in half of `duration`, swaps the scenes, and fades back in the other half.
    // Touches are off during the fade.
    void replaceScene(std::unique_ptr<Scene> scene, float duration, Color3B color = {0, 0, 0});
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const { return transition_.active; }

    // ---- Time ----------------------------------------------------------------------------------
    void step(float dt);
    // Paused: timers and actions stand still; input and drawing go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    void setAnimationInterval(float seconds) { config_.animationInterval = seconds; }
    float animationInterval() const { return config_.animationInterval; }
    uint64_t frameCount() const { return frames_; }
    // Wall time of every step, and of drawing every frame (the scene's draw and the backend's
    // present), by a steady clock since the director was made.
    const TimeHistogram& stepTimes() const { return stepTimes_; }
    const TimeHistogram& drawTimes() const { return drawTimes_; }
    double totalTime() const { return totalTime_; }
    // Asks the window loop to end.
    void end() { quit_ = true; }
    bool shouldQuit() const { return quit_; }

    // ---- Input ---------------------------------------------------------------------------------
    // Queued until the next step, like real input.
    void postEvent(InputEvent e) { queued_.push_back(std::move(e)); }
    // The one call that is safe from any thread: `fn` runs on the main thread at the start of
    // the next step (host call-backs arriving on their own thread use it).
    void runOnMainThread(std::function<void()> fn);
    void postTouchBegan(int id, Vec2 at) { postEvent({InputEvent::Kind::TouchBegan, id, at, {}}); }
    void postTouchMoved(int id, Vec2 at) { postEvent({InputEvent::Kind::TouchMoved, id, at, {}}); }
    void postTouchEnded(int id, Vec2 at) { postEvent({InputEvent::Kind::TouchEnded, id, at, {}}); }
    void postTouchCancelled(int id, Vec2 at) { postEvent({InputEvent::Kind::TouchCancelled, id, at, {}}); }
    void postBackKey() { postEvent({InputEvent::Kind::BackKey, 0, {}, {}}); }
    void postText(const std::string& utf8) { postEvent({InputEvent::Kind::TextInput, 0, {}, utf8}); }
    // A tap: began and ended at the same point, handled in the next step.
    void postTap(Vec2 at, int id = 0) {
        postTouchBegan(id, at);
        postTouchEnded(id, at);
    }
    // Keyboard text goes to `target` (rect: where it sits, for the input method's window).
    void attachTextInput(TextInputTarget* target, const Rect& designRect);
    void detachTextInput(TextInputTarget* target);
    TextInputTarget* textInputTarget() const { return textTarget_; }
    // Called with true when the app goes to the background, false when it comes back.
    void setLifecycleHandler(std::function<void(bool background)> fn) { lifecycle_ = std::move(fn); }
    void enterBackground();
    void enterForeground();

    // ---- Services ------------------------------------------------------------------------------
    Backend& backend() { return *backend_; }
    FileUtils& files() { return *files_; }
    TextureCache& textures() { return *textures_; }
    SpriteFrameCache& spriteFrames() { return *frames_cache_; }
    FontCache& fonts() { return *fonts_; }
    AudioEngine& audio() { return *audio_; }
    HttpClient& http() { return *http_; }
    NotificationCenter& notifications() { return *notifications_; }
    Scheduler& scheduler() { return scheduler_; }
    TouchDispatcher& touchDispatcher() { return touch_; }
    KeypadDispatcher& keypadDispatcher() { return keypad_; }
    Size designSize() const { return config_.designSize; }
    Size winSize() const { return config_.designSize; }

    // ---- Pictures and messages -----------------------------------------------------------------
    // Draws the current state now (even between steps) and returns the pixels; empty for the
    // null backend.
    Image capture();
    bool saveScreenshot(const std::string& path);
    // SDL's message box in a window; logged (and kept in messageLog) when headless.
    void showMessageBox(const std::string& title, const std::string& message);
    const std::vector<std::string>& messageLog() const { return messages_; }

  private:
    Director(std::unique_ptr<Backend> backend, std::unique_ptr<AudioEngine> audio, DirectorConfig config);
    void handleInput();
    void handleEvent(const InputEvent& e);
    void runTimers(float dt);
    void runActions(float dt);
    void endOfFrame();
    void drawFrame();
    void drawScene();
    void collectRunning(Node* root);
    void switchTo(std::unique_ptr<Scene> scene);

    DirectorConfig config_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<FileUtils> files_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> frames_cache_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<NotificationCenter> notifications_;
    Scheduler scheduler_;
    TouchDispatcher touch_;
    KeypadDispatcher keypad_;

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> next_;
    struct Transition {
        bool active = false;
        bool swapped = false;
        float duration = 0;
        double elapsed = 0;
        Color3B color;
        std::unique_ptr<Scene> incoming;
    } transition_;

    std::vector<InputEvent> queued_;
    std::mutex crossThreadMutex_;
    std::vector<std::function<void()>> crossThread_;
    std::vector<Node*> walk_;
    // The tree walk_ was made of: unchanged trees are not walked again.
    Node* walkRoot_ = nullptr;
    uint64_t walkVersion_ = 0;
    std::vector<Node*> due_;
    TextInputTarget* textTarget_ = nullptr;
    std::function<void(bool)> lifecycle_;
    std::vector<std::string> messages_;
    bool paused_ = false;
    bool quit_ = false;
    bool background_ = false;
    uint64_t frames_ = 0;
    double totalTime_ = 0;
    TimeHistogram stepTimes_;
    TimeHistogram drawTimes_;
};

}  // namespace engine
