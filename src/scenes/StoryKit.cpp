/*
 * Moves the game from one story screen to the next and holds the resource-name, sound and notice
 * helpers those screens share. go() asks scene() to build the wanted scene and hands it to the
 * Director, with or without a fade. The sound helpers stay silent unless Prefs::sound is exactly
 * 1. notice() lays split text over a panel opened by openShopNotice, and message() is its
 * one-button form.
 */
#include "scenes/StoryKit.h"

#include <algorithm>
#include <cstdio>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "game/InMatchMenu.h"
#include "platform/G.h"
#include "player/Prefs.h"
#include "popups/NoticePopup.h"
#include "popups/QuitQuestion.h"
#include "scenes/AuditionScene.h"
#include "scenes/MatchStart.h"
#include "scenes/MenuScene.h"
#include "scenes/PrologueScene.h"
#include "scenes/SelCharacterScene.h"
#include "scenes/VsScene.h"

using namespace engine;

namespace StoryKit {

std::unique_ptr<Scene> scene(Screen screen) {
    // The story screens are not the match: popups opened on them (the settings) dim what is behind.
    if (screen != Screen::Match) G::playMode = 0;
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
    // The switch names every enumerator, so only a value cast from outside the enum gets here.
    return nullptr;
}

// The new scene is built as the argument, so it is complete, and G::playMode is already cleared
// for a story screen, before replaceScene starts. Without a Director neither happens.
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

std::string fileName(const char* pattern, int n) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

std::string fileName(const char* pattern, const std::string& text) {
    char name[128];
    // The %s needs a C string; a std::string cannot pass through printf's variable arguments.
    // Results longer than 127 characters are cut.
    std::snprintf(name, sizeof name, pattern, text.c_str());
    return name;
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

// Empty text gives one empty line and a trailing break adds an empty last one, so the result is
// never empty and notice() can divide by its size.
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
    NoticePopup* n = openShopNotice(parent, titleImage.empty() ? title : "", {}, std::move(buttons));
    if (!n || !n->panel()) return n;
    Node* panel = n->panel();
    const Size ps = panel->contentSize();
    if (!titleImage.empty()) {
        if (auto t = Sprite::create(titleImage)) {
            t->setPosition(ps.width / 2, ps.height - 45);
            panel->addChild(std::move(t));
        }
    }
    // The lines share the room between the title and the buttons: up to 44 points apart, closer
    // (and a little smaller) when there are many, so four lines still clear both.
    const std::vector<std::string> lines = splitLines(text);
    const float top = ps.height - 78, bottom = 96;
    // On a panel 300 high, four lines share 222 - 96 = 126 points: gap 31.5, size 20, with the
    // first line at 159 + 31.5 * 1.5 = 206.25 and the last at 111.75.
    const float gap = std::min(44.0f, (top - bottom) / float(lines.size()));
    const float size = gap < 40 ? 20.0f : 22.0f;
    const float middle = (top + bottom) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float y = middle + gap * (float(lines.size() - 1) / 2 - float(i));
        addPanelText(panel, lines[i], size, {410, gap}, {ps.width / 2, y});
    }
    return n;
}

NoticePopup* message(Node* parent, const std::string& text, std::function<void()> then) {
    return notice(parent, "", "", text, {{"popup/btn_ok.png", std::move(then)}});
}

}  // namespace StoryKit
