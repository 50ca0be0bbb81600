/*
 * Runs one scene tree and the services around it, one step at a time. A step takes input, advances
 * timers, then actions and the fade, applies a waiting scene change, frees removed nodes and
 * draws. Between steps an idle loop can ask secondsUntilChange how long it may sleep and report
 * the sleep through passIdleTime. Call-backs may change the tree during a step, so removed nodes
 * stay allocated until its end and the walks use snapshots. Only the crossThread_ queue is locked;
 * everything else belongs to the main thread.
 */
#include "engine/Director.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/FontCache.h"
#include "engine/HttpClient.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderContext.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {
Director* gDirector = nullptr;
}  // namespace

// A target that dies while it is being edited detaches itself, so textTarget_ does not dangle. The
// null check covers targets that outlive the director.
TextInputTarget::~TextInputTarget() {
    if (Director* d = Director::get()) d->detachTextInput(this);
}

// Takes both objects by value, so a refused call destroys them. The constructor is private, which
// is why make_unique cannot be used here.
std::unique_ptr<Director> Director::create(std::unique_ptr<Backend> backend,
                                           std::unique_ptr<AudioEngine> audio, DirectorConfig config) {
    if (gDirector) {
        logError("a director already exists");
        return nullptr;
    }
    if (!backend) {
        logError("director: no backend");
        return nullptr;
    }
    return std::unique_ptr<Director>(new Director(std::move(backend), std::move(audio), config));
}

Director* Director::get() {
    return gDirector;
}

Director::Director(std::unique_ptr<Backend> backend, std::unique_ptr<AudioEngine> audio,
                   DirectorConfig config)
    : config_(config), backend_(std::move(backend)) {
    // From here on Director::get() returns this object, though its services stay null until they
    // are built below.
    gDirector = this;
    if (TTF_Init() != 0) logWarning("SDL_ttf: %s", TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // The order follows the dependencies: textures need the files, and sprite frames need both.
    // Each keeps to services made before it.
    files_ = std::make_unique<FileUtils>();
    textures_ = std::make_unique<TextureCache>(*files_);
    textures_->setPixelsNeeded(backend_->draws());
    textures_->setBudgetBytes(TextureCache::budgetForOutputScale(backend_->outputScale()));
    frames_cache_ = std::make_unique<SpriteFrameCache>(*files_, *textures_);
    fonts_ = std::make_unique<FontCache>(*files_);
    audio_ = audio ? std::move(audio) : std::make_unique<NullAudio>();
    audio_->setFileUtils(files_.get());
    http_ = std::make_unique<HttpClient>();
    notifications_ = std::make_unique<NotificationCenter>();
}

Director::~Director() {
    // Scenes first (their nodes hold textures and delegates), then what they used.
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    // Director::get() must still work while scenes are destroyed, because a text field's
    // destructor calls it; gDirector is therefore cleared last. Scenes in next_ and incoming were
    // never entered, so they get no onExit.
    running_.reset();
    next_.reset();
    transition_.incoming.reset();
    destroyRemovedNodes();
    http_.reset();
    notifications_.reset();
    frames_cache_.reset();
    // Textures go before the backend, since a texture that still holds an upload calls the
    // backend's forgetTexture. Likewise the fonts must be closed before TTF_Quit.
    textures_.reset();
    fonts_.reset();
    audio_.reset();
    backend_.reset();
    TTF_Quit();
    gDirector = nullptr;
}

// ---- Scenes ------------------------------------------------------------------------------------

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        logWarning("runWithScene: no scene");
        return;
    }
    switchTo(std::move(scene));
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        logWarning("replaceScene: no scene");
        return;
    }
    // Only stored here; endOfFrame makes the switch. A second call before that destroys the scene
    // that was waiting, without its ever being entered.
    next_ = std::move(scene);
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float duration, Color3B color) {
    if (!scene) {
        logWarning("replaceScene: no scene");
        return;
    }
    // Without a positive duration or a scene to fade from, this becomes the plain replacement. It
    // also keeps the halved duration that drawScene divides by above zero.
    if (duration <= 0 || !running_) {
        replaceScene(std::move(scene));
        return;
    }
    // Starting over drops the incoming scene of a fade that has not reached its middle. Touches
    // stay disabled until step sees the end of the fade.
    transition_ = {};
    transition_.active = true;
    transition_.duration = duration;
    transition_.color = color;
    transition_.incoming = std::move(scene);
    touch_.cancelAll();
    touch_.setEnabled(false);
}

// The old scene leaves completely before the new one enters, and running_ already names the new
// scene when its onEnter runs. The scene passed in must not be null.
void Director::switchTo(std::unique_ptr<Scene> scene) {
    if (running_) {
        running_->onExit();
        running_->cleanup();
        // Parked like any removed node, so a call-back of the old scene that is still on the
        // stack (the one that asked for the change) finishes safely.
        parkRemovedNode(std::move(running_));
    }
    running_ = std::move(scene);
    running_->onEnter();
    changed_ = true;
}

// ---- Time --------------------------------------------------------------------------------------

void Director::step(float dt) {
    const auto started = std::chrono::steady_clock::now();
    ++frames_;
    const bool settled = idleAnimationsSettled();
    totalTime_ += dt;
    bool active = handleInput() > 0;
    if (!paused_) {
        // A fired timer asks for a redraw but does not count as activity, so lastActivity_ stays
        // as it was.
        if (runTimers(dt) > 0) changed_ = true;
        // Endless animations stand still once settled, until something else happens.
        const bool animate = active || !settled;
        // Actions are stepped even when they get 0 seconds, because the result also tells which
        // kinds exist. A finite action keeps the step active; endless ones only cause a redraw,
        // and only while they move.
        const Ran ran = runActions(animate ? dt : 0);
        if (ran == Ran::finite) active = true;
        if (ran == Ran::onlyEndless && animate) changed_ = true;
    }
    if (transition_.active) {
        active = true;
        transition_.elapsed += dt;
        // With a duration of 1 second the swap comes in the first step where elapsed reaches 0.5.
        // It is tested before the end of the fade, so one long step of 2 seconds still swaps the
        // scenes and then finishes. A pause does not hold the fade.
        if (!transition_.swapped && transition_.elapsed * 2 >= transition_.duration) {
            transition_.swapped = true;
            switchTo(std::move(transition_.incoming));
        }
        if (transition_.elapsed >= transition_.duration) {
            transition_.active = false;
            touch_.setEnabled(true);
        }
    }
    if (endOfFrame()) active = true;
    if (active) {
        changed_ = true;
        lastActivity_ = totalTime_;
    }
    if (backend_->draws() && (changed_ || !drawOnlyWhenChanged_)) {
        drawFrame();
        ++drawn_;
    }
    changed_ = false;
    stepTimes_.add(std::chrono::steady_clock::now() - started);
}

// Returns 0 when a step is needed at once and infinity when nothing is scheduled; otherwise the
// nearest deadline. With a request pending and a timer due in 0.2 seconds, the answer is 0.05.
double Director::secondsUntilChange() {
    if (changed_ || transition_.active || next_ || !queued_.empty()) return 0;
    {
        std::lock_guard lock(crossThreadMutex_);
        if (!crossThread_.empty()) return 0;
    }
    // An answer from the network is handed over at the start of a step: look now and then.
    const double http = http_->pendingCount() > 0 ? 0.05 : std::numeric_limits<double>::infinity();
    if (paused_) return http;
    double next = std::min(http, scheduler_.secondsUntilNext());
    collectRunning(running_.get());
    for (Node* n : walk_) {
        if (n->hasActions()) {
            if (!n->hasOnlyEndlessActions()) return 0;
            if (!idleAnimationsSettled()) next = std::min(next, 1 / kIdleFramesPerSecond);
        }
        if (!n->timers().empty()) next = std::min(next, n->timers().secondsUntilNext());
    }
    return next;
}

// Advances the clock, timers and actions without being a step: no input is read, no scene is
// switched, no removed node is freed and frames_ stays put. What it changes is left in changed_,
// which makes secondsUntilChange return 0 and the next step draw.
void Director::passIdleTime(double seconds) {
    if (seconds <= 0) return;
    totalTime_ += seconds;
    if (paused_) return;
    // Actions first: one that a timer starts now begins with the next step, like any other.
    if (!idleAnimationsSettled() && runActions(static_cast<float>(seconds)) != Ran::nothing) changed_ = true;
    if (runTimers(static_cast<float>(seconds)) > 0) changed_ = true;
}

void Director::runOnMainThread(std::function<void()> fn) {
    std::lock_guard lock(crossThreadMutex_);
    crossThread_.push_back(std::move(fn));
}

size_t Director::handleInput() {
    std::vector<std::function<void()>> calls;
    {
        // The lock covers only the swap. A function that calls runOnMainThread again would
        // otherwise lock the same mutex twice; its new entry now waits for the next step.
        std::lock_guard lock(crossThreadMutex_);
        calls.swap(crossThread_);
    }
    for (auto& fn : calls)
        if (fn) fn();
    // The count of calls, events and delivered responses is what step takes as activity; anything
    // above 0 leads to a redraw.
    size_t handled = calls.size();
    std::vector<InputEvent> events;
    backend_->pollEvents(events);
    // Events posted by the handlers below wait for the next step.
    std::vector<InputEvent> queued;
    queued.swap(queued_);
    events.insert(events.end(), std::make_move_iterator(queued.begin()),
                  std::make_move_iterator(queued.end()));
    for (const auto& e : events) handleEvent(e);
    handled += events.size();
    handled += http_->deliverCompleted();
    return handled;
}

void Director::handleEvent(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::TouchBegan:
            touch_.touchBegan(e.touchId, e.location);
            break;
        case K::TouchMoved:
            touch_.touchMoved(e.touchId, e.location);
            break;
        case K::TouchEnded:
            touch_.touchEnded(e.touchId, e.location);
            break;
        case K::TouchCancelled:
            touch_.touchCancelled(e.touchId, e.location);
            break;
        case K::BackKey:
            keypad_.dispatchBack();
            break;
        case K::TextInput:
            if (textTarget_) textTarget_->insertText(e.text);
            break;
        case K::TextEditing:
            if (textTarget_) textTarget_->setComposition(e.text);
            break;
        case K::TextBackspace:
            // Without a text field being edited, backspace acts as the back key.
            if (textTarget_)
                textTarget_->deleteBackward();
            else
                keypad_.dispatchBack();
            break;
        case K::TextReturn:
            if (textTarget_) textTarget_->returnPressed();
            break;
        case K::Quit:
            quit_ = true;
            break;
        case K::EnterBackground:
            enterBackground();
            break;
        case K::EnterForeground:
            enterForeground();
            break;
        case K::WindowChanged:
            break;  // handling any event draws the next frame
        case K::Key: {
            // A copy: a listener may add or remove listeners.
            const auto listeners = keyListeners_;
            // Newest listener first; the first one that returns true keeps the key from the older
            // ones.
            for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
                if (it->second && it->second(e.text)) break;
            break;
        }
    }
}

void Director::addKeyListener(const void* owner, KeyListener fn) {
    // One listener per owner: adding again replaces the old one and moves the owner to the end,
    // where it is asked first.
    removeKeyListener(owner);
    keyListeners_.emplace_back(owner, std::move(fn));
}

void Director::removeKeyListener(const void* owner) {
    std::erase_if(keyListeners_, [owner](const auto& l) { return l.first == owner; });
}

void Director::enterBackground() {
    // Repeated events are ignored, so the handler hears each change once.
    if (background_) return;
    background_ = true;
    touch_.cancelAll();
    if (lifecycle_) lifecycle_(true);
}

void Director::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (lifecycle_) lifecycle_(false);
}

void Director::collectRunning(Node* root) {
    // The list is reused while both the root and the tree version are unchanged, so any change to
    // the tree must alter treeVersion().
    if (root && root == walkRoot_ && treeVersion() == walkVersion_) return;
    walk_.clear();
    walkRoot_ = root;
    walkVersion_ = treeVersion();
    if (!root) return;
    // Pre-order, iteratively: a snapshot, so call-backs may change the tree while it is walked.
    walk_.push_back(root);
    // The list grows while it is read, hence the index instead of iterators. Nodes come level by
    // level: a root with children A and B gives root, A, B, then A's children, then B's.
    for (size_t i = 0; i < walk_.size(); ++i) {
        Node* n = walk_[i];
        for (size_t c = 0; c < n->childCount(); ++c) walk_.push_back(n->childAt(c));
    }
}

int Director::runTimers(float dt) {
    int fired = scheduler_.tick(dt);
    // Collected after the global scheduler has run, so nodes its call-backs added are included in
    // this step.
    collectRunning(running_.get());
    due_.clear();
    for (Node* n : walk_)
        if (!n->timers().empty()) due_.push_back(n);
    // A node removed by an earlier call-back in this phase is parked, not destroyed: the pointer
    // stays valid and isRunning() tells it is gone.
    for (Node* n : due_)
        if (n->isRunning()) fired += n->timers().tick(dt);
    return fired;
}

Director::Ran Director::runActions(float dt) {
    collectRunning(running_.get());
    due_.clear();
    Ran ran = Ran::nothing;
    for (Node* n : walk_) {
        if (!n->hasActions()) continue;
        due_.push_back(n);
        // One node with a finite action settles the answer: later endless ones cannot turn it back
        // to onlyEndless.
        ran = n->hasOnlyEndlessActions() && ran != Ran::finite ? Ran::onlyEndless : Ran::finite;
    }
    for (Node* n : due_)
        if (n->isRunning()) n->stepActions(dt);
    return ran;
}

bool Director::endOfFrame() {
    // Read before the move empties next_. Switching comes before the destruction, so the old scene
    // parked by switchTo can go in the same step.
    const bool switching = next_ != nullptr;
    if (next_) switchTo(std::move(next_));
    return destroyRemovedNodes() > 0 || switching;
}

void Director::drawFrame() {
    const auto started = std::chrono::steady_clock::now();
    drawScene();
    backend_->endFrame();
    drawTimes_.add(std::chrono::steady_clock::now() - started);
}

void Director::drawScene() {
    backend_->beginFrame(config_.clearColor);
    {
        RenderContext ctx(*backend_);
        if (running_) running_->visit(ctx, Affine{}, 255);
        if (transition_.active) {
            // The cover's opacity rises from 0 to 1 in the first half and falls back in the
            // second. For a 1 second fade, both 0.25 and 0.75 give 0.5, which rounds to alpha 128.
            // The quad is drawn after the scene and so lies over it.
            double half = transition_.duration / 2;
            double a = transition_.elapsed < half ? transition_.elapsed / half
                                                  : 1 - (transition_.elapsed - half) / half;
            a = a < 0 ? 0 : a > 1 ? 1 : a;
            Vertex q[4];
            Color3B c = transition_.color;
            makeQuad(q, Affine{}, {0, 0, config_.designSize.width, config_.designSize.height},
                     {c.r, c.g, c.b, uint8_t(a * 255 + 0.5)}, 0, 0, 0, 0);
            ctx.drawQuad(nullptr, q);
        }
    }
}

// ---- Input helpers -----------------------------------------------------------------------------

void Director::attachTextInput(TextInputTarget* target, const Rect& designRect) {
    textTarget_ = target;
    backend_->setTextInput(true, designRect);
}

void Director::detachTextInput(TextInputTarget* target) {
    // A field that detaches late must not switch off the keyboard of the one that attached after
    // it.
    if (textTarget_ != target) return;
    textTarget_ = nullptr;
    backend_->setTextInput(false, {});
}

// ---- Pictures and messages ---------------------------------------------------------------------

Image Director::capture() {
    if (!backend_->draws()) return {};
    // Read before the frame is shown: a window's back buffer is undefined after presenting.
    drawScene();
    Image img = backend_->capture();
    backend_->endFrame();
    return img;
}

bool Director::saveScreenshot(const std::string& path) {
    if (!backend_->draws()) {
        logWarning("screenshot %s: the null backend draws nothing", path.c_str());
        return false;
    }
    drawScene();
    bool ok = backend_->saveScreenshot(path);
    backend_->endFrame();
    return ok;
}

void Director::showMessageBox(const std::string& title, const std::string& message) {
    // Logged in both cases, before the box opens: SDL's box blocks until the user closes it.
    messages_.push_back(title + ": " + message);
    if (SDL_Window* w = backend_->window()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), w);
        return;
    }
    logInfo("message box: %s: %s", title.c_str(), message.c_str());
}

}  // namespace engine
