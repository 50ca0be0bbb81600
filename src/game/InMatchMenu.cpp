#include "game/InMatchMenu.h"

#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "game/GameRoomScene.h"
#include "game/MatchMusic.h"
#include "platform/HostBridge.h"
#include "platform/HostCallbacks.h"
#include "player/Prefs.h"
#include "player/SkillItems.h"
#include "popups/QuitQuestion.h"
#include "popups/RankingPopup.h"
#include "popups/SettingPopup.h"
#include "popups/ShopPopup.h"
#include "widgets/OOButton.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace InMatchMenu {

namespace {

std::function<void()>& mainMenuOpener() {
    static std::function<void()> open;
    return open;
}

void askQuit(GameRoomScene& room) {
    // Over everything of the match: the cards, the buttons and the effects lie below it.
    openQuitQuestion(&room, OOPopup::kZOrder, [] {
        if (Director* d = Director::get()) d->end();
    });
}

void openSettings(GameRoomScene& room) {
    SettingPopup* s = room.addChild(SettingPopup::create(false));
    if (!s) return;
    OOPopup::runModalEntrance(s, 1);
    // Closing applies the settings to the match at once, then the popup bows out.
    s->setCloseHandler([&room, s] {
        room.updateSetting();
        MatchMusic::followSoundSwitch();
        s->runAction(Sequence::create(DelayTime::create(0.1f), ScaleTo::create(0.1f, 0.95f),
                                      ScaleTo::create(0.08f, 1.1f), ScaleTo::create(0.08f, 1.0f),
                                      RemoveSelf::create()));
    });
}

}  // namespace

void menuChoice(GameRoomScene& room, int choice) {
    switch (choice) {
        case 2:
            askQuit(room);
            break;
        case 3:
            openSettings(room);
            break;
        case 5:
            RankingPopup::open(&room);
            break;
        case 6:
            HostBridge::sendMessage();
            break;
        case kMenuShop:
            ShopPopup::open(&room);
            break;
        case kMenuMainMenu:
            if (auto open = mainMenuOpener()) open();
            break;
        default:
            break;  // 1 resumes; anything else means nothing
    }
}

void setMainMenuOpener(std::function<void()> open) {
    mainMenuOpener() = std::move(open);
}

void install(GameRoomScene& room) {
    room.onMenuButton = [](int button) {
        if (button == 0)
            HostBridge::showMenu(0);
        else
            HostBridge::showItem();
    };
    room.onBackKey = [] {
        if (!OOPopupManager::back()) HostBridge::onBackPressed();
    };
    // The host answers on a later frame; by then the screen that asked may be gone.
    hostCallbacks().menuClick = [](int choice) {
        if (GameRoomScene* r = GameRoomScene::current()) menuChoice(*r, choice);
    };
    hostCallbacks().itemUse = [](int skill) {
        GameRoomScene* r = GameRoomScene::current();
        if (!r) return;
        // Spent only when it took something: a skill with nothing to take costs nothing.
        if (r->runSkill(skill)) SkillItems::spend(skill);
        Prefs::savePlayerSetting();
    };
}

}  // namespace InMatchMenu
