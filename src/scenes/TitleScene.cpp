/*
 * Shows the logo while a half-second timer drives the start-up, then hands over to the match
 * scene. scene() stores the match options first, because switchScene() later calls
 * MatchStart::scene() without passing any. tick() loads the records before the switch.
 */
#include "scenes/TitleScene.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "platform/HostBridge.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/Startup.h"
#include "scenes/MatchStart.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

std::unique_ptr<Scene> TitleScene::scene(const GameRoomScene::Options& options) {
    MatchStart::setOptions(options);
    auto s = Scene::create();
    s->addChild(std::make_unique<TitleScene>());
    return s;
}

TitleScene::TitleScene() {
    setTouchPriority(OOPriorityManager::genPriority(true));
    setTouchEnabled(true);
    OOButton::_commonClickSound = Prefs::sound == 1 ? "bgm/button_1.ogg" : "";
    if (Sprite* logo = addChild(Sprite::create("title/logo_2.png"))) logo->setPosition(240, 400);
    schedule(
        "tick", [this](float dt) { tick(dt); }, 0.5f);
}

void TitleScene::tick(float) {
    ++_ticks;
    if (_ticks == 1) {
        // Settings, player and opponent, with the first-run defaults and the saves.
        Startup::loadRecords();
        // Set again because loading the records can change the sound setting the constructor read.
        OOButton::_commonClickSound = Prefs::sound == 1 ? "bgm/button_1.ogg" : "";
    }
    if (_ticks == 4) startFetchInfos();
}

void TitleScene::startFetchInfos() {
    switchScene();
}

void TitleScene::switchScene() {
    // Stops the timer first, so no further tick arrives once the replacement is requested.
    unschedule("tick");
    Player::isSkillButton = HostBridge::isTestSkillButtonShow();
    Director::get()->replaceScene(MatchStart::scene());
}
