#include "scenes/StartScreen.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "platform/HostBridge.h"
#include "player/Prefs.h"
#include "player/Startup.h"
#include "popups/GiftPopup.h"
#include "popups/InfoEditPopup.h"
#include "popups/RankingPopup.h"
#include "popups/ShopPansu.h"
#include "popups/ShopPopup.h"
#include "scenes/StoryKit.h"
#include "widgets/OOButton.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace {

// The backdrop under the screen: it reopens the screen on a tap while nothing is open, and hands
// the back key to the popups first, then to the host (which asks whether to quit).
class StartBackdrop : public Layer {
  public:
    explicit StartBackdrop(std::function<void(Node*)> openScreen) : _open(std::move(openScreen)) {
        setTouchPriority(OOPriorityManager::genPriority(true));
        setTouchEnabled(true);
        setKeypadEnabled(true);
        if (Sprite* bg = addChild(Sprite::create("main/bg.png"))) bg->setPosition(240, 400);
    }
    void openScreen() { _open(parent()); }
    bool touchBegan(Touch&) override { return OOPopupManager::isEmpty(); }
    void touchEnded(Touch&) override {
        if (OOPopupManager::isEmpty()) openScreen();
    }
    void keyBackClicked() override {
        if (!OOPopupManager::back()) HostBridge::onBackPressed();
    }

  private:
    std::function<void(Node*)> _open;
};

// The story screens open as themselves, on the records of the data folder.
std::optional<StoryKit::Screen> storyScreen(const std::string& name) {
    if (name == "menu") return StoryKit::Screen::Menu;
    if (name == "select") return StoryKit::Screen::Select;
    if (name == "prologue") return StoryKit::Screen::Prologue;
    if (name == "audition") return StoryKit::Screen::Audition;
    if (name == "vs") return StoryKit::Screen::Versus;
    return std::nullopt;
}

std::function<void(Node*)> opener(const std::string& name) {
    if (name == "shop") return [](Node* parent) { ShopPopup::open(parent); };
    if (name == "pansu") return [](Node* parent) { ShopPansu::open(parent); };
    if (name == "ranking") return [](Node* parent) { RankingPopup::open(parent); };
    if (name == "gift") return [](Node* parent) { GiftPopup::open(parent); };
    if (name == "profile") return [](Node* parent) { InfoEditPopup::open(parent); };
    return nullptr;
}

}  // namespace

namespace StartScreen {

const std::vector<std::string>& names() {
    static const std::vector<std::string> all{"shop", "pansu",  "ranking",  "gift",     "profile",
                                              "menu", "select", "prologue", "audition", "vs"};
    return all;
}

bool isKnown(const std::string& name) {
    return std::find(names().begin(), names().end(), name) != names().end();
}

std::unique_ptr<Scene> scene(const std::string& name) {
    const auto story = storyScreen(name);
    auto open = opener(name);
    if (!open && !story) return nullptr;
    // What the title does on its first tick: settings, player and opponent, first-run defaults.
    Startup::loadRecords();
    OOButton::_commonClickSound = Prefs::sound == 1 ? "bgm/button_1.ogg" : "";
    if (story) return StoryKit::scene(*story);
    auto s = Scene::create();
    auto* backdrop = s->addChild(std::make_unique<StartBackdrop>(std::move(open)));
    backdrop->openScreen();
    return s;
}

}  // namespace StartScreen
