// example-toolkit: every widget and popup of the toolkit on one screen.
//
//   example-toolkit                     a window to click through (Escape is the back key)
//   example-toolkit --screenshot F.png  no window: draws three frames side by side into F.png:
//                                       the widgets; stacked popups with the loading indicator over
//                                       them; the desktop host's item list
//   --res DIR                           the generated resources (default: the build's res/)
//   --data-dir DIR                      where the desktop host keeps its device id

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "PopupGallery.h"
#include "WidgetGallery.h"
#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "platform/HostBridge.h"
#include "platform/HostCallbacks.h"
#include "platform/desktop/DesktopHost.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "popups/DetailPopup.h"
#include "popups/NoticePopup.h"
#include "widgets/OOLoadingIndicator.h"
#include "widgets/OOPopupManager.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Options {
    std::string screenshot;
    std::string res = MATGO_RES_DIR;
    std::string dataDir;
};

const char* kUsage =
    "usage: example-toolkit [--screenshot FILE] [--res DIR] [--data-dir DIR] [--version] [--help]\n";

// The exit code when the program ends here (--help, --version, a bad argument), else nothing.
std::optional<int> parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0;
        if (a == "--screenshot" && hasValue)
            o.screenshot = argv[++i];
        else if (a == "--res" && hasValue)
            o.res = argv[++i];
        else if (a == "--data-dir" && hasValue)
            o.dataDir = argv[++i];
        else if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("example-toolkit %s\n", MATGO_VERSION);
            return 0;
        } else {
            std::fprintf(stderr, "example-toolkit: %s %s\n%s", a.c_str(),
                         a == "--screenshot" || a == "--res" || a == "--data-dir" ? "needs a value"
                                                                                  : "is not an option",
                         kUsage);
            return 2;
        }
    }
    return std::nullopt;
}

// The scene's back key goes to the popup stack first, then to the host, as the game's screens do.
class GalleryLayer : public Layer {
  public:
    void keyBackClicked() override {
        if (!OOPopupManager::back()) HostBridge::onBackPressed();
    }
};

void steps(Director& d, int n) {
    for (int i = 0; i < n; ++i) d.step(kFrame);
}

// Captures of the same height side by side in one PNG.
bool saveSideBySide(const std::vector<Image>& frames, const std::string& path) {
    int w = 0;
    const int h = frames.empty() ? 0 : frames[0].height;
    for (const Image& f : frames) {
        if (f.rgba.empty() || f.height != h) return false;
        w += f.width;
    }
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    int x0 = 0;
    for (const Image& f : frames) {
        for (int y = 0; y < h; ++y)
            std::copy_n(&f.rgba[size_t(y) * size_t(f.width) * 4], size_t(f.width) * 4,
                        &px[(size_t(y) * size_t(w) + size_t(x0)) * 4]);
        x0 += f.width;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (auto exitCode = parse(argc, argv, opt)) return *exitCode;
    const bool shot = !opt.screenshot.empty();

    std::unique_ptr<Backend> backend;
    if (shot)
        backend = createOffscreenBackend({480, 800});
    else
        backend = createWindowBackend("Matgo toolkit", {480, 800}, 480, 800);
    if (!backend) {
        std::fprintf(stderr, "example-toolkit: no %s (try --screenshot FILE)\n",
                     shot ? "offscreen surface" : "window");
        return 1;
    }
    auto director = Director::create(std::move(backend));
    director->files().setResourceRoots({opt.res});
    director->files().setSearchPaths({"images/", "fonts/", "sounds/", "texts/"});
    if (!opt.dataDir.empty()) Prefs::setDataPath(opt.dataDir);

    DesktopSettings settings;
    settings.loadFile(Prefs::getDataPath());
    DesktopHost host(settings, Prefs::getDataPath());
    HostBridge::install(&host);
    attachHostCallbacks();
    hostCallbacks().menuClick = [](int n) { logInfo("gallery: host menu choice %d", n); };

    auto sceneOwner = Scene::create();
    Scene* scene = sceneOwner.get();
    director->runWithScene(std::move(sceneOwner));
    auto* keys = scene->addChild(std::make_unique<GalleryLayer>());
    keys->setKeypadEnabled(true);

    GalleryActions actions;
    actions.notice = [scene] {
        openNotice(scene, "알림", "팝업은 화면 위에 쌓이고\n뒤로 가기는 맨 위의 것만 닫습니다.");
    };
    actions.detail = [scene] { openDetail(scene, true); };
    actions.stack = [scene] {
        openNotice(scene, "첫째 팝업", "아래에 깔린 팝업입니다.");
        openDetail(scene, false);
    };
    actions.loading = [scene] { runLoading(scene, 2.0f); };
    actions.hostMenu = [] { HostBridge::showMenu(0); };
    WidgetGallery gallery;
    buildWidgetGallery(gallery, scene, actions);

    if (!shot) {
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        while (!director->shouldQuit()) {
            director->step(kFrame);
            double spent = double(SDL_GetPerformanceCounter() - last) / freq;
            if (spent < kFrame) SDL_Delay(Uint32((kFrame - spent) * 1000));
            last = SDL_GetPerformanceCounter();
        }
        HostBridge::install(nullptr);
        return 0;
    }

    // Left: the widgets, with the list scrolled a little so its bar shows.
    steps(*director, 30);
    gallery.list->setContentOffset({0, gallery.list->contentOffset().y + 90});
    steps(*director, 20);
    Image left = director->capture();

    // Right: two stacked popups moved apart so both panels show, and the spinner over them.
    NoticePopup* notice = openNotice(scene, "첫째 팝업", "먼저 열린 알림 팝업\n(위의 팝업이 닫히면 응답)");
    DetailPopup* detail = openDetail(scene, false);
    steps(*director, 30);  // the entrances end at scale 1
    if (notice) notice->panel()->setPositionY(650);
    if (detail) detail->panel()->setPositionY(220);
    // The spinner turns about the middle of its layer; lifted a little it sits between the panels.
    if (OOLoadingIndicator* spinner = OOLoadingIndicator::run("common/indicator1.png", scene, 1, 1))
        spinner->setPositionY(70);
    steps(*director, 40);
    Image middle = director->capture();

    // Then the desktop host's item list over the game, as the skill button opens it.
    OOLoadingIndicator::stop();
    while (OOPopup* p = OOPopupManager::top()) p->removeFromParent();
    steps(*director, 2);
    Player::takePiCnt = 3;
    Player::takeKwangCnt = 0;
    Player::takeAllCnt = 1;
    HostBridge::showItem();
    steps(*director, 2);
    Image right = director->capture();

    bool ok = saveSideBySide({left, middle, right}, opt.screenshot);
    auto missing = director->files().missingResources();
    for (const auto& m : missing) std::fprintf(stderr, "missing resource: %s\n", m.c_str());
    HostBridge::install(nullptr);
    if (!ok) {
        std::fprintf(stderr, "example-toolkit: could not write %s\n", opt.screenshot.c_str());
        return 1;
    }
    std::printf("wrote %s (missing resources: %zu)\n", opt.screenshot.c_str(), missing.size());
    return missing.empty() ? 0 : 1;
}
