/*
 * Builds the whole versus screen in the constructor, then lets one delayed action and the player's
 * touches drive it. onBandsArrived() opens the gate that touchBegan() checks and starts either the
 * talk or the VS animation. During the talk an accepted touch moves _step on and swaps the
 * speaker; after the last line it starts the animation, whose final action sets _ready so that the
 * next touch opens the match. _leaving is shared by the touch and back-key exits, so only one of
 * them replaces the scene. The sprite members are plain pointers to child nodes and stay null when
 * a picture could not be created.
 */
#include "scenes/VsScene.h"

#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AtlasLabel.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "platform/util/OddUtil.h"
#include "player/AIPlayer.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "scenes/StoryKit.h"
#include "scenes/StoryRules.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace {

constexpr float kW = 480, kH = 800;
constexpr float kOppFoot = kH / 2;  // the opponent portrait stands on the middle line, its bands under it

// Indexed by StoryRules::vsStage(), which yields 0..4, so the table needs all five entries. Stages
// 2 and 3 share a picture and are told apart by the extra caption the constructor hangs below it.
const char* const kStageTitles[] = {"vs/tommorrow_star.png", "vs/hit_song.png", "vs/super_star.png",
                                    "vs/super_star.png", "vs/top_star.png"};

std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// An overlay of a portrait (eyes, mouth): the same size and place, hidden until it plays.
Sprite* overlay(Sprite* face, const std::string& file) {
    if (!face) return nullptr;
    auto s = Sprite::create(file);
    if (!s) return nullptr;
    // With its anchor at the lower left corner and no position set, the overlay covers the face
    // from the same corner, and as a child it follows the face's scale.
    s->setAnchorPoint({0, 0});
    s->setVisible(false);
    return face->addChild(std::move(s), 1);
}

// One round lasts before + 0.2 + after seconds. The opponent (5, 3) and the player (3, 5) both
// take 8.2 seconds, so their blinks stay about two seconds apart instead of drifting together.
void blinkForever(Sprite* eyes, float before, float after) {
    if (!eyes) return;
    eyes->runAction(RepeatForever::create(Sequence::create(DelayTime::create(before), Show::create(),
                                                           DelayTime::create(0.2f), Hide::create(),
                                                           DelayTime::create(after))));
}

std::unique_ptr<AtlasLabel> moneyLabel(int64_t money) {
    return AtlasLabel::create(OddUtil::getKMoney(money, true, false), "result/num_m.png", 15, 28, '*');
}

// A speech band closes: flattened to nothing in 0.1 s, then hidden.
std::unique_ptr<FiniteTimeAction> closing(Node* band) {
    // The current horizontal scale is read when the action is built, so the opponent's band keeps
    // its 0.85 width and the player's its 1 while the height shrinks. The band must not be null.
    return Sequence::create(ScaleTo::create(0.1f, band->scaleX(), 0), Hide::create());
}

// A band that slides from `from` to `to` with an exponential ease, after `delay`.
void slideIn(Node* band, Vec2 from, Vec2 to, float delay) {
    // Placed at once, not after the delay, so the band waits at its starting point outside the
    // screen.
    band->setPosition(from);
    band->runAction(Sequence::create(DelayTime::create(delay), EaseExponentialOut(MoveTo::create(0.6f, to))));
}

}  // namespace

std::unique_ptr<Scene> VsScene::scene() {
    auto s = Scene::create();
    s->addChild(std::make_unique<VsScene>());
    return s;
}

VsScene::VsScene() {
    setTouchPriority(OOPriorityManager::genPriority(true));
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // 1. Quiet before the talk.
    if (Director* d = Director::get()) d->audio().stopMusic();
    // 2. The talk is shown once per opponent.
    if (Player::everMeet == 2) {
        _skipTalk = true;
    } else {
        // Recorded before the talk begins, so leaving halfway still counts as having seen it.
        // _skipTalk keeps what the record said on entry, since everMeet reads 2 from here on.
        Player::everMeet = 2;
        Prefs::savePlayerSetting();
    }
    // 3. Background and the stage title.
    if (auto bg = Sprite::create("vs/bg.png")) {
        bg->setAnchorPoint({0, 0});
        addChild(std::move(bg), -20);
    }
    const int stage = StoryRules::vsStage(Player::gameMode, Player::passedCnt);
    if (auto title = Sprite::create(kStageTitles[stage])) {
        title->setAnchorPoint({0.5f, 1});
        title->setPosition(kW / 2, kH - 30);
        _title = addChild(std::move(title), 5);
        const char* extra = stage == 2 ? "vs/pre_stage.png" : stage == 3 ? "vs/main_stage.png" : nullptr;
        if (extra) {
            if (auto e = Sprite::create(extra)) {
                e->setAnchorPoint({0.5f, 1});
                // The title hangs by its top edge at 770, so its height plus 5 gives the caption's
                // top: a title 60 high puts it at 705.
                e->setPosition(kW / 2, _title->position().y - _title->contentSize().height - 5);
                addChild(std::move(e), 4);
            }
        }
    }
    // 4. The opponent, eyes blinking.
    const int n = StoryRules::portraitNumber(AIPlayer::id);
    if (auto face = Sprite::create(numbered("vs/character/%d.png", n))) {
        face->setAnchorPoint({0, 0});
        face->setPosition(0, kOppFoot);
        _oppFace = addChild(std::move(face));
        _oppMouth = overlay(_oppFace, numbered("vs/character/%d_m.png", n));
        _oppEyes = overlay(_oppFace, numbered("vs/character/%d_i.png", n));
        blinkForever(_oppEyes, 5, 3);
    }
    // 5. The player, eyes blinking on another beat.
    const std::string who = Player::useCharac == 1 ? "girl" : "boy";
    if (auto face = Sprite::create(StoryKit::fileName("result/%s.png", who))) {
        face->setAnchorPoint({1, 0});
        face->setPosition(kW, 0.12f * kH);
        face->setScale(0.9f);
        _playerFace = addChild(std::move(face));
        _playerMouth = overlay(_playerFace, StoryKit::fileName("result/%s_m.png", who));
        _playerEyes = overlay(_playerFace, StoryKit::fileName("result/%s_i.png", who));
        blinkForever(_playerEyes, 3, 5);
    }
    // 6. The name and money bands slide in: the opponent's from the left, the player's from the right.
    float last = 0;
    // The delay of the latest band to slide in. It stays at 0 if neither name band could be
    // created, and the wait before the talk is counted from it.
    if (auto band = Sprite::create("vs/opp_name_band.png")) {
        band->setAnchorPoint({0, 1});
        const Size s = band->contentSize();
        if (auto name = Sprite::create(numbered("vs/character/%d_n.png", n))) {
            name->setAnchorPoint({0, 0.5f});
            name->setPosition(20, s.height / 2);
            band->addChild(std::move(name));
        }
        Node* b = addChild(std::move(band), 3);
        // Anchored by its left edge, the band starts one full width left of the screen and ends
        // flush with the border.
        slideIn(b, {-s.width, kOppFoot}, {0, kOppFoot}, 0);
        if (auto money = Sprite::create("vs/money_band.png")) {
            money->setAnchorPoint({0, 1});
            money->setFlipX(true);
            const Size ms = money->contentSize();
            if (auto label = moneyLabel(AIPlayer::money)) {
                label->setAnchorPoint({0, 0.5f});
                label->setPosition(50, ms.height / 2);
                money->addChild(std::move(label));
            }
            Node* m = addChild(std::move(money), 3);
            // The money band sits directly under the name band, so it needs that band's height;
            // this is why it is built inside the same block.
            slideIn(m, {-ms.width, kOppFoot - s.height}, {0, kOppFoot - s.height}, 0.1f);
        }
        last = 0.1f;
    }
    // 96, the same height the player's portrait stands on, so the bands hang from its foot as the
    // opponent's do from the middle line.
    const float playerTop = 0.12f * kH;
    if (auto band = Sprite::create("vs/player_name_band.png")) {
        band->setAnchorPoint({1, 1});
        const Size s = band->contentSize();
        if (auto name = Sprite::create(StoryKit::fileName("audition_clear/%s_n.png", who))) {
            name->setAnchorPoint({0, 0.5f});
            name->setPosition(90, s.height / 2);
            band->addChild(std::move(name));
        }
        Node* b = addChild(std::move(band), 3);
        // Anchored by its right edge, the band needs kW plus its own width to start wholly outside
        // the right border.
        slideIn(b, {kW + s.width, playerTop}, {kW, playerTop}, 0.2f);
        if (auto money = Sprite::create("vs/money_band.png")) {
            money->setAnchorPoint({1, 1});
            const Size ms = money->contentSize();
            if (auto label = moneyLabel(Player::money)) {
                label->setAnchorPoint({1, 0.5f});
                label->setPosition(ms.width - 30, ms.height / 2);
                money->addChild(std::move(label));
            }
            Node* m = addChild(std::move(money), 3);
            slideIn(m, {kW + ms.width, playerTop - s.height}, {kW, playerTop - s.height}, 0.3f);
        }
        last = 0.3f;
    }
    // The speech bands, closed until a line is said.
    if (auto band = Sprite::create("vs/talk_band_r.png")) {
        band->setAnchorPoint({1, 0.5f});
        band->setFlipX(true);  // its tail towards the opponent, who stands to its left
        // A little smaller than its picture, so it stays clear of the opponent's head.
        band->setPosition(kW - 4, kOppFoot + 225);
        band->setVisible(false);
        // Zero height is the closed state; showLine() stretches it open to 0.85.
        band->setScale(0.85f, 0);
        _oppBand = addChild(std::move(band), 6);
    }
    if (auto band = Sprite::create("vs/talk_band.png")) {
        band->setAnchorPoint({0, 0.5f});
        band->setPosition(0, 200);
        band->setVisible(false);
        _playerBand = addChild(std::move(band), 6);
    }
    // 7. The top star's line.
    _topStarDraw = std::rand() % StoryRules::kTopStarLines;
    // 8. Once the last band is in: the talk, or at once the VS animation.
    runAction(
        Sequence::create(DelayTime::create(last + 0.6f), CallFunc::create([this] { onBandsArrived(); })));
}

// Runs 0.6 seconds, the length of one slide, after the last band's delay: 0.3 + 0.6 = 0.9 seconds
// when both sides are present. Until then touchBegan() ignores touches.
void VsScene::onBandsArrived() {
    _bandsArrived = true;
    if (Prefs::sound == 1) {
        if (Director* d = Director::get()) {
            d->audio().setMusicVolume(0.3f);
            d->audio().playMusic("bgm/talk_bgm.ogg", true);
        }
    }
    if (_skipTalk)
        startVSEffect();
    else
        runOppTalk();
}

// ===================================================================================== the talk ====

void VsScene::showLine(bool opponent, const std::string& file) {
    Sprite* band = opponent ? _oppBand : _playerBand;
    Sprite* other = opponent ? _playerBand : _oppBand;
    // A reference to the member itself, so the assignments below update _oppLine or _playerLine.
    Sprite*& line = opponent ? _oppLine : _playerLine;
    // Noted before the band is checked, so the list grows even when there is no band or picture to
    // show.
    _linesShown.push_back(file);
    if (other && other->isVisible()) other->runAction(closing(other));
    if (!band) return;
    if (line) line->removeFromParent();
    // Cleared before the new picture is tried; if that fails, the member must not keep pointing at
    // the removed one.
    line = nullptr;
    if (auto picture = Sprite::create(file)) {
        const Size bs = band->contentSize();
        // The opponent's bubble is drawn mirrored: its body lies right of the middle, past its tail.
        picture->setPosition(bs.width / 2 + (opponent ? 10 : 0), bs.height / 2);
        line = band->addChild(std::move(picture));
    }
    // Drops a closing that is still running; its final Hide would otherwise make the reopened band
    // vanish.
    band->stopAllActions();
    if (opponent) {
        band->setVisible(true);
        band->setScale(0.85f, 0);
        band->runAction(ScaleTo::create(0.1f, 0.85f, 0.85f));
    } else {
        // An earlier closing left the height at 0, so the full scale is restored before the band
        // slides in from the left.
        band->setScale(1, 1);
        band->setVisible(true);
        band->setPosition(-band->contentSize().width, 200);
        band->runAction(EaseExponentialOut(MoveTo::create(0.2f, {0, 200})));
    }
}

void VsScene::talk(Sprite* mouth) {
    if (!mouth) return;
    // Two quick openings and then a half-second pause, 0.8 seconds a round. It repeats until
    // stopMouths() ends it, which touchBegan() calls before the next line starts.
    mouth->runAction(RepeatForever::create(
        Sequence::create(Show::create(), DelayTime::create(0.1f), Hide::create(), DelayTime::create(0.1f),
                         Show::create(), DelayTime::create(0.1f), Hide::create(), DelayTime::create(0.5f))));
}

void VsScene::stopMouths() {
    for (Sprite* m : {_oppMouth, _playerMouth}) {
        if (!m) continue;
        m->stopAllActions();
        // The round may be cut while the mouth is showing, so it is hidden explicitly.
        m->setVisible(false);
    }
}

// At steps 0, 2 and 4 a passedCnt of 7 gives opponent pictures 22, 23 and 24. In the endless
// passes the picture depends only on the draw made in the constructor.
void VsScene::runOppTalk() {
    const bool topStar = Player::gameMode != 0;
    const std::string file =
        topStar ? numbered("vs/talk/top_star/%d.png", StoryRules::topStarLine(_topStarDraw))
                : numbered("vs/talk/opp/%d.png", StoryRules::opponentLine(Player::passedCnt, _step));
    showLine(true, file);
    talk(_oppMouth);
}

void VsScene::runPlayerTalk() {
    // At steps 1 and 3 a passedCnt of 7 gives player pictures 15 and 16.
    showLine(false, numbered("vs/talk/player/%d.png", StoryRules::playerLine(Player::passedCnt, _step)));
    talk(_playerMouth);
}

// ================================================================================ the VS effect ====

void VsScene::startVSEffect() {
    // The counter rises on every call, even one that does nothing more. touchBegan() also reads it
    // to know that the talk is over.
    if (_vsEffects++ > 0) return;
    if (Director* d = Director::get()) d->audio().stopMusic();
    StoryKit::playSound("vs");
    if (auto light = Sprite::create("vs/ani/light.png")) {
        light->setPosition(kW / 2, 335);
        light->setOpacity(0);
        light->runAction(FadeIn::create(0.8f));
        // Turns 60 degrees every 1.9 seconds, a full circle in 11.4, alongside the fade.
        light->runAction(RepeatForever::create(RotateBy::create(1.9f, 60)));
        addChild(std::move(light), 10);
    }
    if (auto vs = Sprite::create("vs/ani/vs.png")) {
        vs->setPosition(kW / 2, 350);
        vs->setScale(5);
        vs->setOpacity(0);
        // Spins in from five times its size to 0.9, settles at 1, and after 0.3 + 0.1 + 0.1 = 0.5
        // seconds lets the next touch open the match.
        vs->runAction(Sequence::create(
            Spawn::create(FadeIn::create(0.3f), RotateBy::create(0.3f, 360), ScaleTo::create(0.3f, 0.9f)),
            ScaleTo::create(0.1f, 1), DelayTime::create(0.1f), CallFunc::create([this] { _ready = true; })));
        addChild(std::move(vs), 11);
    }
}

// ==================================================================================== touches ====

bool VsScene::touchBegan(Touch&) {
    // Every path returns true, including those that ignore the touch. The order of the checks
    // matters: bands at rest first, then the way out, then the talk.
    if (_leaving || !_bandsArrived) return true;
    for (Sprite* band : {_oppBand, _playerBand})
        if (band && band->hasActions()) return true;  // a speech band still opening or closing
    if (_ready) {
        openMatch();
        return true;
    }
    stopMouths();
    if (_vsEffects > 0) return true;  // the VS animation is on its way
    // The endless passes have a single line, so the first touch after it goes straight to the
    // animation.
    if (Player::gameMode != 0) {
        if (_oppBand && _oppBand->isVisible()) _oppBand->runAction(closing(_oppBand));
        startVSEffect();
        return true;
    }
    // Four touches lead from step 0 to step 4, odd steps being the player's; the fifth falls
    // through to the closing below.
    if (_step < kLastStep) {
        ++_step;
        if (_step % 2 == 1)
            runPlayerTalk();
        else
            runOppTalk();
        return true;
    }
    // Step 4 is the opponent's line, so its band is the one still open.
    if (_oppBand) _oppBand->runAction(closing(_oppBand));
    startVSEffect();
    return true;
}

void VsScene::openMatch() {
    if (_leaving) return;
    _leaving = true;
    _ready = false;
    StoryKit::go(StoryKit::Screen::Match);
}

// A true result from OOPopupManager::back() ends the key press here. Otherwise the key leads to
// the character selection, even while the bands are still sliding in and touches are ignored.
void VsScene::keyBackClicked() {
    if (OOPopupManager::back() || _leaving) return;
    _leaving = true;
    StoryKit::go(StoryKit::Screen::Select);
}
