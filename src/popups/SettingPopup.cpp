/*
 * Builds a panel with two switches, two background choices and a close button, and writes each
 * change straight into Prefs. Sound changes also go to the audio engine, and a background change
 * moves the check mark. Every setter raises the same changed flag, which onExit reads to decide
 * whether to save.
 */
#include "popups/SettingPopup.h"

#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "platform/G.h"
#include "player/Prefs.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"
#include "widgets/OOToggle.h"

using namespace engine;

namespace {

// Reads the sound preference at the time of the call, so a setter must store the new value first.
void playClick() {
    if (Prefs::sound && Director::get()) Director::get()->audio().playEffect("bgm/button_1.ogg");
}

}  // namespace

std::unique_ptr<SettingPopup> SettingPopup::create(bool fromMainMenu) {
    auto p = std::make_unique<SettingPopup>(fromMainMenu);
    if (!p->init()) return nullptr;
    return p;
}

bool SettingPopup::init() {
    if (!OOPopup::init()) return false;
    useModalExit();
    // The back key closes it as its close button does (with whatever close its opener set).
    setBackHandler([this] { close(); });
    const Size win = Director::get() ? Director::get()->winSize() : Size{480, 800};
    // Over a match the board stays visible; over the menus the screen dims.
    addChild(ColorLayer::create({0, 0, 0, uint8_t(G::playMode == 1 ? 0 : 150)}, win.width, win.height));

    auto bg = Sprite::create("setting/bg.png");
    // Only a missing background image fails the popup here; the switches, check mark and close
    // button are each skipped when they can't be created.
    if (!bg) return false;
    bg->setPosition(win.width / 2, win.height / 2);
    _bg = addChild(std::move(bg));

    const int level = OOPriorityManager::genPriority(false);
    if (auto v = OOToggle::create("setting/on.png", "setting/off.png", Prefs::vibration == 1, level)) {
        v->setAnchorPoint({0.5f, 1});
        v->setPosition(kSwitchX[0], kSwitchTop);
        v->onChanged([this](bool on) { setVibration(on); });
        _vibration = _bg->addChild(std::move(v));
    }
    if (auto s = OOToggle::create("setting/on.png", "setting/off.png", Prefs::sound == 1, level)) {
        s->setAnchorPoint({0.5f, 1});
        s->setPosition(kSwitchX[1], kSwitchTop);
        s->onChanged([this](bool on) { setSound(on); });
        _sound = _bg->addChild(std::move(s));
    }
    if (auto check = Sprite::create("setting/check.png")) {
        check->setAnchorPoint({0, 0});
        check->setScale(0.9f);
        _check = _bg->addChild(std::move(check));
        placeCheckMark();
    }
    if (auto close = OOButton::create("common/btn_close.png", level)) {
        close->setPosition(414, 243);
        close->setClickSound(Prefs::sound ? "bgm/button_2.ogg" : "");
        close->onClicked([this] { this->close(); });
        _bg->addChild(std::move(close));
    }
    return true;
}

// Any stored value other than 1 counts as choice 0. With choice 1 the mark's bottom left corner
// lands at (266 - 2, 43 + 3) = (264, 46).
void SettingPopup::placeCheckMark() {
    if (!_check) return;
    const int b = Prefs::background == 1 ? 1 : 0;
    _check->setPosition(kChoice[b][0] - 2, kChoice[b][1] + 3);
}

void SettingPopup::setVibration(bool on) {
    Prefs::vibration = on ? 1 : 0;
    _changed = true;
    playClick();
    if (on) shakeParent();  // a taste of what the setting does
}

// Three shakes start together but wait 0, 0.2 and 0.4 seconds, so they play one after another with
// strengths 15, 10 and 5. Each offset is that strength times -1 or -2, at first -15 or -30 per
// axis, and is then reversed, so the parent ends where it began.
void SettingPopup::shakeParent() {
    Node* target = parent();
    if (!target) return;
    for (int k = 0; k < 3; ++k) {
        const float a = 15.0f - 5.0f * k;
        const float r1 = (std::rand() % 2) ? -2.0f : -1.0f;
        const float r2 = (std::rand() % 2) ? -2.0f : -1.0f;
        target->runAction(Sequence::create(DelayTime::create(0.2f * k),
                                           EaseBounceOut(MoveBy::create(0.1f, {r1 * a, r2 * a})),
                                           EaseBounceOut(MoveBy::create(0.1f, {-r1 * a, -r2 * a}))));
    }
}

void SettingPopup::setSound(bool on) {
    Prefs::sound = on ? 1 : 0;
    if (Director* d = Director::get()) {
        if (!on) {
            d->audio().setMusicVolume(0);
            d->audio().pauseMusic();
        } else if (_fromMainMenu) {
            // Inside a match the music stays as the match left it.
            d->audio().setMusicVolume(0.3f);
            d->audio().resumeMusic();
        }
    }
    _changed = true;
    OOButton::_commonClickSound = on ? "bgm/button_1.ogg" : "";
    if (on) playClick();
}

// The preference is stored before the mark is placed, because placeCheckMark reads it. Other
// values change nothing.
void SettingPopup::chooseBackground(int which) {
    if (which != 0 && which != 1) return;
    Prefs::background = which;
    placeCheckMark();
    _changed = true;
}

bool SettingPopup::touchBegan(Touch& touch) {
    // The popup takes every touch that reaches it; only the two choice squares do something.
    if (_bg) {
        // The choice rectangles are in the panel's own space, so the touch is converted first.
        // They span x 216 to 264 and 266 to 314, so one touch can't match both: x 270, y 60 picks
        // choice 1.
        const Vec2 at = _bg->convertToNodeSpace(touch.location());
        for (int b = 0; b < 2; ++b) {
            const float* r = kChoice[b];
            if (at.x >= r[0] && at.x <= r[0] + r[2] && at.y >= r[1] && at.y <= r[1] + r[3])
                chooseBackground(b);
        }
    }
    return true;
}

void SettingPopup::onExit() {
    if (_changed) Prefs::saveGameSetting();
    // Clearing the flag keeps a later exit from saving again without a new change.
    _changed = false;
    OOPopup::onExit();
}
