/*
 * Reads the command line, builds the backend, sound and director for the chosen mode, and runs the
 * program to its end. The window mode steps by measured time, while the offscreen and headless
 * modes take a counted number of fixed steps. Folders and the lifecycle handler are set before the
 * program launches, since launching may already load resources. At the end missing resources are
 * logged, and the director goes before SDL does. Exit codes are 0 for success, 1 for a failed
 * start or screenshot, and 2 for a malformed command line.
 */
#include "engine/Application.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/backends/NullBackend.h"
#include "engine/backends/SdlBackend.h"

namespace engine {

std::optional<AppOptions> parseAppOptions(int argc, char** argv, std::string* error) {
    AppOptions o;
    // Takes the next argument and moves i past it, so the main loop does not read the value as an
    // option. A value starting with two dashes counts as absent: "--screenshot --headless" is an
    // error, not a file name.
    auto need = [&](int& i, const char* what) -> const char* {
        if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
            if (error) *error = std::string(what) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    auto number = [&](const char* text, double* out) {
        char* end = nullptr;
        *out = std::strtod(text, &end);
        // A day at most: the run steps through every frame of it.
        if (!end || *end || end == text || !(*out >= 0 && *out <= 86400)) {
            if (error) *error = std::string("not a time in seconds from 0 to 86400: ") + text;
            return false;
        }
        return true;
    };
    // The last mode option wins: --headless followed by --screenshot runs offscreen.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = nullptr;
        if (a == "--headless") {
            o.mode = AppOptions::Mode::Headless;
        } else if (a == "--screenshot") {
            if (!(v = need(i, "--screenshot"))) return std::nullopt;
            o.mode = AppOptions::Mode::Offscreen;
            o.screenshotPath = v;
        } else if (a == "--at") {
            if (!(v = need(i, "--at")) || !number(v, &o.screenshotAt)) return std::nullopt;
        } else if (a == "--seconds") {
            if (!(v = need(i, "--seconds")) || !number(v, &o.seconds)) return std::nullopt;
            // Lets the window mode tell a given limit from the default of 10, which it ignores.
            o.secondsGiven = true;
        } else if (a == "--data-dir") {
            if (!(v = need(i, "--data-dir"))) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--res") {
            if (!(v = need(i, "--res"))) return std::nullopt;
            o.resourceRoots.push_back(v);
        } else {
            o.rest.push_back(a);
        }
    }
    return o;
}

namespace {

std::vector<std::string> defaultRoots() {
    std::vector<std::string> roots;
    // SDL returns the folder with a separator at its end, or null when it is unknown. The string
    // belongs to the caller and is freed with SDL_free.
    if (char* base = SDL_GetBasePath()) {
        roots.push_back(std::string(base) + "../res");
        SDL_free(base);
    }
    roots.push_back("res");
    return roots;
}

// The window loop: one step per animation interval of real time. A long stall (a dragged
// window, a debugger) is not replayed in a burst: dt is capped.
void runWindow(Director& d, double limitSeconds) {
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    // A negative limit means none.
    while (!d.shouldQuit() && (limitSeconds < 0 || d.totalTime() < limitSeconds)) {
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = float(double(now - last) / double(freq));
        // Time is measured from one step's start to the next, so both the step's work and the
        // delay after it count in the next dt.
        last = now;
        if (dt > 0.25f) dt = 0.25f;
        d.step(dt);
        double spent = double(SDL_GetPerformanceCounter() - now) / double(freq);
        double wait = d.animationInterval() - spent;
        // SDL_Delay takes whole milliseconds: a wait of 0.0109 s sleeps 10 ms. Waits of a
        // millisecond or less are skipped.
        if (wait > 0.001) SDL_Delay(Uint32(wait * 1000));
    }
}

}  // namespace

int runApplication(Application& app, const AppOptions& options) {
    std::unique_ptr<Backend> backend;
    // Stays null offscreen, headless, and when no sound device opens.
    std::unique_ptr<AudioEngine> audio;
    switch (options.mode) {
        case AppOptions::Mode::Window:
            backend = SdlBackend::createWindow(options.title, {480, 800}, 480, 800);
            if (!backend) {
                logError("no window could be opened; try --headless or --screenshot FILE");
                return 1;
            }
            audio = MixerAudio::create();
            break;
        case AppOptions::Mode::Offscreen:
            backend = SdlBackend::createOffscreen({480, 800});
            break;
        case AppOptions::Mode::Headless:
            backend = NullBackend::create();
            break;
    }
    if (!backend) return 1;
    auto director = Director::create(std::move(backend), std::move(audio));
    if (!director) return 1;
    director->files().setResourceRoots(options.resourceRoots.empty() ? defaultRoots()
                                                                     : options.resourceRoots);
    if (!options.dataDir.empty()) director->files().setWritablePath(options.dataDir);
    // The handler refers to app and to the local director pointer, so it must not be called after
    // this function returns.
    director->setLifecycleHandler([&](bool background) {
        if (background)
            app.applicationDidEnterBackground(*director);
        else
            app.applicationWillEnterForeground(*director);
    });
    if (!app.applicationDidFinishLaunching(*director)) return 1;

    int rc = 0;
    // Read after launching, so that an interval changed there is taken into account.
    const float dt = director->animationInterval();
    switch (options.mode) {
        case AppOptions::Mode::Window:
            runWindow(*director, options.secondsGiven ? options.seconds : -1);
            break;
        case AppOptions::Mode::Offscreen: {
            // Fixed steps of game time up to the moment asked for: the same picture every run.
            int n = std::max(1, int(options.screenshotAt / dt + 0.5));
            // With an interval of 1/60 s, --at 2 takes 120 steps; --at 0 still takes one, so there
            // is a picture to save.
            for (int i = 0; i < n && !director->shouldQuit(); ++i) director->step(dt);
            if (!director->saveScreenshot(options.screenshotPath)) {
                logError("cannot write the screenshot %s", options.screenshotPath.c_str());
                rc = 1;
            }
            break;
        }
        case AppOptions::Mode::Headless: {
            // Rounded to the nearest step: 10 seconds at 1/60 s make 600 steps, and 0 seconds make
            // none.
            int n = int(options.seconds / dt + 0.5);
            for (int i = 0; i < n && !director->shouldQuit(); ++i) director->step(dt);
            break;
        }
    }
    // Read while the director still exists, since the list comes from its file utilities.
    const auto& missing = director->files().missingResources();
    logInfo("missing resources: %zu", missing.size());
    for (const auto& m : missing) logInfo("  missing: %s", m.c_str());
    // The backend and audio were handed to the director and use SDL, so they must be gone before
    // SDL_Quit.
    director.reset();
    SDL_Quit();
    return rc;
}

int runApplication(Application& app, const std::string& title, int argc, char** argv) {
    std::string error;
    auto options = parseAppOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    // The parser never sets the title, so it is filled in here.
    options->title = title;
    return runApplication(app, *options);
}

}  // namespace engine
