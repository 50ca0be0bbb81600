#include "App.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "ResourceRoot.h"
#include "engine/Audio.h"
#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "net/WWW.h"
#include "platform/HostBridge.h"
#include "platform/HostCallbacks.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopSettings.h"
#include "platform/desktop/WindowSizeFile.h"
#include "player/AIPlayer.h"
#include "player/DataFolder.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/SaveHealth.h"
#include "player/Startup.h"
#include "popups/ResultPopup.h"
#include "popups/ShopPopup.h"
#include "scenes/MatchStart.h"
#include "scenes/StartScreen.h"
#include "scenes/StoryKit.h"
#include "scenes/TitleScene.h"
#include "server/GameServer.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// An idle window still looks up now and then (a host call-back from another thread, a finished
// download), so one wait is at most this long.
constexpr double kLongestWait = 0.25;

const char* endName(EndReason r) {
    return endReasonName(r);
}

}  // namespace

void App::configure(Director& director, const std::string& dataDir) {
    FileUtils& files = director.files();
    files.setResourceRoots({resourceRoot()});
    files.setSearchPaths({"images/", "fonts/", "sounds/", "texts/", "pref/"});
    // One folder for the player's records and for whatever the engine writes.
    const std::string folder = DataFolder::fromEnvironment(dataDir);
    files.setWritablePath(folder);
    Prefs::setDataPath(folder);
    director.setAnimationInterval(kFrame);
}

void App::applicationDidEnterBackground() {
    Director* d = Director::get();
    d->pause();
    Prefs::bgmVolume = d->audio().musicVolume();
    d->audio().pauseMusic();
    d->audio().pauseAllEffects();
}

void App::applicationWillEnterForeground() {
    Director* d = Director::get();
    d->resume();
    if (Prefs::mustResumeBGM) d->audio().resumeMusic();
    d->audio().setMusicVolume(Prefs::bgmVolume);
    d->audio().resumeAllEffects();
}

int App::run() {
    // One copy of the game on a data folder at a time; the check comes before any window opens.
    if (!_cl.dataDir.empty()) Prefs::setDataPath(_cl.dataDir);
    if (auto why = Startup::claimDataFolder()) {
        std::fprintf(stderr, "matgo: %s\n", why->c_str());
        return 1;
    }
    const bool offscreen = !_cl.screenshot.empty() || _cl.frameStats;
    if (!_cl.headless && !offscreen) {
        if (std::string why = noDisplayReason(); !why.empty()) {
            std::fprintf(stderr, "matgo: %s; --headless plays without one, --screenshot draws offscreen\n",
                         why.c_str());
            return 2;
        }
    }
    std::unique_ptr<Backend> backend;
    Backend* window = nullptr;  // the window's backend when there is one (owned by the director)
    std::unique_ptr<AudioEngine> audio;
    if (_cl.headless) {
        backend = createNullBackend();
    } else if (offscreen) {
        // --scale draws the picture as a window of that size shows it (1440 x 2400 at 3).
        backend = createOffscreenBackend({480, 800}, _cl.scaleGiven ? _cl.scale : 1.0f);
    } else {
        // The size asked for, else the one the player left the window at, else what fits the screen.
        std::optional<Size> wanted;
        if (_cl.scaleGiven)
            wanted = Size{480 * _cl.scale, 800 * _cl.scale};
        else if (auto last = WindowSizeFile::load(Prefs::getDataPath()))
            wanted = Size{float(last->width), float(last->height)};
        backend = createPlacedWindowBackend("Matgo", {480, 800}, wanted);
        window = backend.get();
        audio = MixerAudio::create();
    }
    if (!backend) {
        std::fprintf(stderr, "matgo: cannot open a %s (try --headless)\n",
                     offscreen ? "drawing surface" : "window");
        return 1;
    }
    DirectorConfig config;
    config.designSize = {480, 800};
    config.animationInterval = kFrame;
    auto director = Director::create(std::move(backend), std::move(audio), config);
    if (!director) return 1;
    configure(*director, _cl.dataDir);
    if (window) {
        if (auto icon = director->files().fullPathForFilename("icons/64x64/matgo.png"))
            window->setIcon(*icon);
        director->setDrawOnlyWhenChanged(true);
    }
    director->setLifecycleHandler([this](bool background) {
        if (background)
            applicationDidEnterBackground();
        else
            applicationWillEnterForeground();
    });

    // The desktop host (menus, item list, simulated store and videos) in a window or offscreen; a
    // headless run has none, so every host call answers as "cannot be reached".
    std::unique_ptr<DesktopHost> host;
    DesktopSettings settings;
    settings.loadFile(Prefs::getDataPath());
    settings.applyArgs(_hostArgs);
    // The game server: the one named in the settings, else the game's own, started on loopback
    // with the first request of an online screen.
    std::unique_ptr<matgo_server::GameServer> ownServer;
    if (!settings.serverUrl.empty() && !WWW::setBaseURL(settings.serverUrl))
        std::fprintf(stderr, "matgo: server_url %s is not an http:// or https:// URL; using the game's own\n",
                     settings.serverUrl.c_str());
    WWW::setServerStarter([&ownServer] {
        std::string error;
        ownServer = matgo_server::GameServer::startLocal(Prefs::getDataPath() + "matgo-server.sqlite", error);
        if (!ownServer)
            std::fprintf(stderr, "matgo: the game's own server did not start: %s\n", error.c_str());
        return ownServer ? ownServer->baseUrl() : std::string();
    });
    if (!_cl.headless) {
        host = std::make_unique<DesktopHost>(settings, Prefs::getDataPath());
        HostBridge::install(host.get());
    }
    attachHostCallbacks();
    // The store's answers are credited whichever screen is up, or none.
    ShopPopup::attachStore();
    // The pause menu's way to the main menu, and the main menu's store answers.
    StoryKit::attach();

    GameRoomScene::Options options;
    options.seed = _cl.seed;
    options.autoAnswer = _cl.autoPlay;
    options.autoPlay = _cl.autoPlay;
    options.speedOverride = _cl.speed;
    options.onMatchEnd = [this](const MatchSummary& s) { _results.push_back(s); };
    // Every way into a match (the title, the versus screen) opens it with these.
    MatchStart::setOptions(options);
    if (_cl.start.empty())
        director->runWithScene(TitleScene::scene(options));
    else
        director->runWithScene(StartScreen::scene(_cl.start));

    const bool realTime = !_cl.headless && !offscreen;
    auto next = std::chrono::steady_clock::now();
    size_t scripted = 0;
    while (!director->shouldQuit() && !finished(*director)) {
        // Scripted input is queued before the step whose clock reaches its time, and is handled
        // at the start of that step, as a real tap would be.
        for (;
             scripted < _cl.script.size() && director->totalTime() + kFrame + 1e-6 >= _cl.script[scripted].at;
             ++scripted) {
            const ScriptedInput& in = _cl.script[scripted];
            if (in.kind == ScriptedInput::Kind::Tap)
                director->postTap({in.x, in.y});
            else
                director->postBackKey();
        }
        if (realTime && waitWhileIdle(*director, scripted)) next = std::chrono::steady_clock::now();
        director->step(kFrame);
        if (!_cl.screenshot.empty() && !_shotTaken && director->totalTime() + 1e-6 >= _cl.at) {
            _shotTaken = true;
            if (!director->saveScreenshot(_cl.screenshot)) {
                std::fprintf(stderr, "matgo: cannot write %s\n", _cl.screenshot.c_str());
                return 1;
            }
            std::printf("screenshot: %s at %.2f s\n", _cl.screenshot.c_str(), director->totalTime());
        }
        if (realTime) {
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
            if (std::chrono::steady_clock::now() > next + std::chrono::milliseconds(250))
                next = std::chrono::steady_clock::now();  // after a stall, do not race to catch up
        }
    }
    if (window) WindowSizeFile::save(Prefs::getDataPath(), windowSizeOf(*window));
    int code = 0;
    if (_cl.headless || offscreen) printSummary(*director);
    // A run without a player is a check: it fails when it could not show or save everything.
    if (_cl.headless) code = headlessVerdict(*director);
    WWW::destroyInstance();
    WWW::setServerStarter(nullptr);
    HostBridge::install(nullptr);
    resetHostCallbacks();
    return code;
}

WindowSizeFile::Size App::windowSizeOf(const Backend& window) {
    const Size s = window.windowedSize();
    return {int(s.width + 0.5f), int(s.height + 0.5f)};
}

// While nothing on screen moves, frames would all look the same: the loop sleeps until input
// arrives or the next timer is due (or scripted input, or the end of the run), lets that time pass
// on the game's clock, and then steps once as usual. Nothing is drawn until something changes.
bool App::waitWhileIdle(Director& director, size_t scripted) const {
    double quiet = director.secondsUntilChange();
    if (scripted < _cl.script.size()) quiet = std::min(quiet, _cl.script[scripted].at - director.totalTime());
    if (_cl.quitAfter > 0) quiet = std::min(quiet, double(_cl.quitAfter) - director.totalTime());
    // The step after the wait moves the clock by one frame itself.
    quiet -= kFrame;
    if (!(quiet > kFrame)) return false;
    const auto before = std::chrono::steady_clock::now();
    director.backend().waitForEvents(std::min(quiet, kLongestWait));
    const double slept = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    director.passIdleTime(std::min(slept, quiet));
    return true;
}

int App::headlessVerdict(Director& d) const {
    int code = 0;
    if (const size_t missing = d.files().missingResources().size(); missing > 0) {
        std::fprintf(stderr, "matgo: %zu resource%s missing\n", missing, missing == 1 ? " was" : "s were");
        code = 1;
    }
    if (!SaveHealth::allSaved()) {
        std::fprintf(stderr, "matgo: the records were not saved: %s\n", SaveHealth::firstFailure().c_str());
        code = 1;
    }
    return code;
}

bool App::finished(Director& d) const {
    if (_cl.matches > 0 && static_cast<int>(_results.size()) >= _cl.matches) return true;
    if (_cl.quitAfter > 0 && d.totalTime() >= _cl.quitAfter) return true;
    if (!_cl.screenshot.empty() && _shotTaken && _cl.quitAfter <= 0 && _cl.matches <= 0) return true;
    return false;
}

void App::printSummary(Director& d) const {
    std::printf("matches played: %zu\n", _results.size());
    int wins[2] = {0, 0};
    for (size_t i = 0; i < _results.size(); ++i) {
        const MatchSummary& s = _results[i];
        if (s.winner == 0 || s.winner == 1) ++wins[s.winner];
        std::printf("match %zu: winner=%s total=%lld reason=%s drawn_deals=%d\n", i + 1,
                    s.winner == 0 ? "human" : "computer", static_cast<long long>(s.totalScore),
                    endName(s.reason), s.drawnDeals);
    }
    std::printf("wins: human=%d computer=%d\n", wins[0], wins[1]);
    const ResultPopup::Tally& t = ResultPopup::tally;
    std::printf(
        "result screens: pushes=%d computer_pushes=%d revivals=%d new_opponents=%d level=%d opponent=%d\n",
        t.pushes, t.computerPushes, t.revivals, t.newOpponents, Player::clearLevel, AIPlayer::id);
    std::printf("game clock: %.1f s\n", d.totalTime());
    const auto& missing = d.files().missingResources();
    std::printf("missing resources: %zu\n", missing.size());
    for (const auto& m : missing) std::printf("  missing: %s\n", m.c_str());
    size_t files = 0, decoded = 0;
    for (const auto& [file, times] : d.textures().decodes()) files += 1, decoded += size_t(times);
    std::printf("images: decoded=%zu files=%zu\n", decoded, files);
    const TimeHistogram& steps = d.stepTimes();
    std::printf("steps: n=%llu mean_us=%.2f\n", static_cast<unsigned long long>(steps.count()),
                steps.meanMicros());
    if (_cl.frameStats) {
        const TimeHistogram& f = d.drawTimes();
        std::printf("frames: n=%llu p50=%.2f p90=%.2f p99=%.2f ms\n",
                    static_cast<unsigned long long>(f.count()), f.percentileMillis(0.5),
                    f.percentileMillis(0.9), f.percentileMillis(0.99));
    }
}
