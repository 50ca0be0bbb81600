#include "engine/Director.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>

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

TextInputTarget::~TextInputTarget() {
    if (Director* d = Director::get()) d->detachTextInput(this);
}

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
    gDirector = this;
    if (TTF_Init() != 0) logWarning("SDL_ttf: %s", TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    files_ = std::make_unique<FileUtils>();
    textures_ = std::make_unique<TextureCache>(*files_);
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
    running_.reset();
    next_.reset();
    transition_.incoming.reset();
    destroyRemovedNodes();
    http_.reset();
    notifications_.reset();
    frames_cache_.reset();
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
    next_ = std::move(scene);
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float duration, Color3B color) {
    if (!scene) {
        logWarning("replaceScene: no scene");
        return;
    }
    if (duration <= 0 || !running_) {
        replaceScene(std::move(scene));
        return;
    }
    transition_ = {};
    transition_.active = true;
    transition_.duration = duration;
    transition_.color = color;
    transition_.incoming = std::move(scene);
    touch_.cancelAll();
    touch_.setEnabled(false);
}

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
}

// ---- Time --------------------------------------------------------------------------------------

void Director::step(float dt) {
    const auto started = std::chrono::steady_clock::now();
    ++frames_;
    totalTime_ += dt;
    handleInput();
    if (!paused_) {
        runTimers(dt);
        runActions(dt);
    }
    if (transition_.active) {
        transition_.elapsed += dt;
        if (!transition_.swapped && transition_.elapsed * 2 >= transition_.duration) {
            transition_.swapped = true;
            switchTo(std::move(transition_.incoming));
        }
        if (transition_.elapsed >= transition_.duration) {
            transition_.active = false;
            touch_.setEnabled(true);
        }
    }
    endOfFrame();
    if (backend_->draws()) drawFrame();
    stepTimes_.add(std::chrono::steady_clock::now() - started);
}

void Director::runOnMainThread(std::function<void()> fn) {
    std::lock_guard lock(crossThreadMutex_);
    crossThread_.push_back(std::move(fn));
}

void Director::handleInput() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(crossThreadMutex_);
        calls.swap(crossThread_);
    }
    for (auto& fn : calls)
        if (fn) fn();
    std::vector<InputEvent> events;
    backend_->pollEvents(events);
    // Events posted by the handlers below wait for the next step.
    std::vector<InputEvent> queued;
    queued.swap(queued_);
    events.insert(events.end(), std::make_move_iterator(queued.begin()),
                  std::make_move_iterator(queued.end()));
    for (const auto& e : events) handleEvent(e);
    http_->deliverCompleted();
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
    }
}

void Director::enterBackground() {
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
    if (root && root == walkRoot_ && treeVersion() == walkVersion_) return;
    walk_.clear();
    walkRoot_ = root;
    walkVersion_ = treeVersion();
    if (!root) return;
    // Pre-order, iteratively: a snapshot, so call-backs may change the tree while it is walked.
    walk_.push_back(root);
    for (size_t i = 0; i < walk_.size(); ++i) {
        Node* n = walk_[i];
        for (size_t c = 0; c < n->childCount(); ++c) walk_.push_back(n->childAt(c));
    }
}

void Director::runTimers(float dt) {
    scheduler_.tick(dt);
    collectRunning(running_.get());
    due_.clear();
    for (Node* n : walk_)
        if (!n->timers().empty()) due_.push_back(n);
    // A node removed by an earlier call-back in this phase is parked, not destroyed: the pointer
    // stays valid and isRunning() tells it is gone.
    for (Node* n : due_)
        if (n->isRunning()) n->timers().tick(dt);
}

void Director::runActions(float dt) {
    collectRunning(running_.get());
    due_.clear();
    for (Node* n : walk_)
        if (n->hasActions()) due_.push_back(n);
    for (Node* n : due_)
        if (n->isRunning()) n->stepActions(dt);
}

void Director::endOfFrame() {
    if (next_) switchTo(std::move(next_));
    destroyRemovedNodes();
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
    messages_.push_back(title + ": " + message);
    if (SDL_Window* w = backend_->window()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), w);
        return;
    }
    logInfo("message box: %s: %s", title.c_str(), message.c_str());
}

}  // namespace engine
