/*
 * Fades each new page in above the earlier ones, which stay on the layer. A tap after the last
 * page, or the back key, sets _leaving, so neither can ask for a second screen change.
 */
#include "scenes/PrologueScene.h"

#include <cstdio>

#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "player/Player.h"
#include "scenes/StoryKit.h"
#include "widgets/OOButton.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

std::unique_ptr<Scene> PrologueScene::scene() {
    auto s = Scene::create();
    s->addChild(std::make_unique<PrologueScene>());
    return s;
}

std::string PrologueScene::pageImage(int page) {
    char name[64];
    // Any useCharac other than 1 gives the boy's pages.
    std::snprintf(name, sizeof name, "sel_charac/page_%c%d.png", Player::useCharac == 1 ? 'g' : 'b', page);
    return name;
}

PrologueScene::PrologueScene() {
    setTouchPriority(OOPriorityManager::genPriority(true));
    setKeypadEnabled(true);
    if (auto bg = Sprite::create("sel_charac/page_bg.png")) {
        bg->setAnchorPoint({0, 0});
        addChild(std::move(bg));
    }
    showPage(0);
    if (auto next = OOButton::create("sel_charac/btn_next.png", OOPriorityManager::genPriority(false))) {
        next->setAnchorPoint({0, 1});
        // Under the page's lower right corner, inside the screen's right edge.
        next->setPosition(382, 94);
        next->onClicked([this] { nextPage(); });
        _next = addChild(std::move(next), 10);
    }
}

void PrologueScene::showPage(int page) {
    auto p = Sprite::create(pageImage(page));
    // A missing picture adds nothing, but _page has already moved on, so the button still reaches
    // the end.
    if (!p) return;
    p->setPosition(240, 400);
    p->setOpacity(0);
    p->runAction(FadeIn::create(1.0f));
    // Pages 0 to 2 get orders 1 to 3, below the button's 10.
    addChild(std::move(p), 1 + page);
}

void PrologueScene::nextPage() {
    if (_leaving) return;
    // Taps at _page 0 and 1 show pages 1 and 2; the third tap leaves.
    if (_page < kPages - 1) {
        showPage(++_page);
        return;
    }
    _leaving = true;
    StoryKit::go(StoryKit::Screen::Audition, 1.0f);
}

void PrologueScene::keyBackClicked() {
    if (OOPopupManager::back() || _leaving) return;
    _leaving = true;
    StoryKit::go(StoryKit::Screen::Select);
}
