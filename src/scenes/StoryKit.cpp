#include "scenes/StoryKit.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "game/InMatchMenu.h"
#include "player/Prefs.h"
#include "popups/NoticePopup.h"
#include "scenes/AuditionScene.h"
#include "scenes/MatchStart.h"
#include "scenes/MenuScene.h"
#include "scenes/PrologueScene.h"
#include "scenes/SelCharacterScene.h"
#include "scenes/VsScene.h"

using namespace engine;

namespace StoryKit {

std::unique_ptr<Scene> scene(Screen screen) {
    switch (screen) {
        case Screen::Menu:
            return MenuScene::scene();
        case Screen::Select:
            return SelCharacterScene::scene();
        case Screen::Prologue:
            return PrologueScene::scene();
        case Screen::Audition:
            return AuditionScene::scene();
        case Screen::Versus:
            return VsScene::scene();
        case Screen::Match:
            return MatchStart::scene();
    }
    return nullptr;
}

void go(Screen screen, float fade) {
    Director* d = Director::get();
    if (!d) return;
    if (fade > 0)
        d->replaceScene(scene(screen), fade);
    else
        d->replaceScene(scene(screen));
}

void attach() {
    InMatchMenu::setMainMenuOpener([] { go(Screen::Menu); });
    MenuScene::attachStore();
}

void playSound(const std::string& name) {
    if (Prefs::sound != 1) return;
    if (Director* d = Director::get()) d->audio().playEffect("bgm/" + name + ".ogg");
}

void playVoice(const std::string& name, bool girl) {
    if (Prefs::sound != 1) return;
    if (Director* d = Director::get())
        d->audio().playEffect("effect/" + name + (girl ? "_W" : "_M") + ".ogg");
}

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

}  // namespace

NoticePopup* notice(Node* parent, const std::string& titleImage, const std::string& title,
                    const std::string& text, std::vector<ShopNoticeButton> buttons) {
    NoticePopup* n =
        openShopNotice(parent, titleImage.empty() ? title : "", splitLines(text), std::move(buttons));
    if (n && !titleImage.empty() && n->panel()) {
        if (auto t = Sprite::create(titleImage)) {
            const Size ps = n->panel()->contentSize();
            t->setPosition(ps.width / 2, ps.height - 45);
            n->panel()->addChild(std::move(t));
        }
    }
    return n;
}

NoticePopup* message(Node* parent, const std::string& text, std::function<void()> then) {
    return notice(parent, "", "", text, {{"popup/btn_ok.png", std::move(then)}});
}

}  // namespace StoryKit
