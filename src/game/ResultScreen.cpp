#include "game/ResultScreen.h"

#include "engine/Director.h"
#include "game/GameRoomScene.h"
#include "platform/HostBridge.h"
#include "popups/ResultPopup.h"
#include "widgets/OOPopupManager.h"

namespace ResultScreen {

void playAutomatically(ResultPopup* p, bool pushes);

void show(GameRoomScene& room) {
    ResultPopup::Hooks hooks;
    hooks.startNextMatch = [&room] { room.initGame(); };
    // Auto play declines the computer's push for a video (nobody would watch it).
    const bool autoPlay = room.options().autoAnswer;
    hooks.isVideoAd = [autoPlay](int purpose) { return !autoPlay && HostBridge::isVideoAd(purpose); };
    hooks.quit = [] {
        if (engine::Director* d = engine::Director::get()) d->end();
    };
    // Who plays first against a new opponent is the screen's draw, never the match table's, so the
    // table's stream stays the one a headless run of the same seed uses.
    hooks.random = [&room] { return room.screenRandom(); };
    auto popup = ResultPopup::create(room.flow().h, std::move(hooks));
    if (!popup) {
        // Without its images the result cannot be shown; the next match still has to come.
        room.initGame();
        return;
    }
    popup->setPosition(0, 0);
    ResultPopup* p = room.addChild(std::move(popup));
    OOPopup::runModalEntrance(p);
    if (room.options().autoAnswer) playAutomatically(p, room.options().autoPush);
}

void playAutomatically(ResultPopup* p, bool pushes) {
    // Auto play on the result screen, once its animation is over: a notice on top (the revival's)
    // is acknowledged; a push is taken when none is running yet (badge 2), so a replay is never
    // pushed again; otherwise the confirm button (which also revives a ruined player and greets a new
    // opponent).
    p->schedule(
        "auto",
        [p, pushes](float) {
            if (p->busy()) return;
            OOPopup* top = OOPopupManager::top();
            if (top && top != p) {
                top->close();
                return;
            }
            if (pushes && p->pushButton() && p->pushBadge() == 2) {
                p->pushByPlayer();
                return;
            }
            p->confirm();
        },
        0.5f);
}

}  // namespace ResultScreen
