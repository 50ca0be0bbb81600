#include "game/GameRoomScene.h"

#include <cstdio>
#include <ctime>

#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "game/EffectLayer.h"
#include "game/InMatchMenu.h"
#include "game/JackpotOffer.h"
#include "game/ResultScreen.h"
#include "game/SaveFailedNotice.h"
#include "game/MatchDisplays.h"
#include "game/MatchMusic.h"
#include "game/PaeNode.h"
#include "player/AIPlayer.h"
#include "player/MatchMoney.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/Settlement.h"
#include "platform/HostBridge.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

// Index: the live screen | building | starting a match | settlement and the result hook | input | settings

namespace {
GameRoomScene* gGameRoomObject = nullptr;
}  // namespace

// ================================================================================ the live screen ====

GameRoomScene* GameRoomScene::current() { return gGameRoomObject; }

std::unique_ptr<Scene> GameRoomScene::scene(const Options& options) {
    auto s = Scene::create();
    s->addChild(create(options));
    return s;
}

std::unique_ptr<GameRoomScene> GameRoomScene::create(const Options& options) {
    auto room = std::make_unique<GameRoomScene>(options);
    room->createUI();
    room->updateSetting();
    return room;
}

GameRoomScene::GameRoomScene(const Options& options)
    : _options(options), _flow(options.seed != 0 ? options.seed : static_cast<long>(std::time(nullptr))) {
    gGameRoomObject = this;
    _autoAnswer = std::make_unique<AutoAnswer>(_flow, options.autoLevel);
    Prefs::mustResumeBGM = false;
    OOButton::_commonClickSound.clear();
    PaeNode::isEventProcess = [] { return HostBridge::isEventProcess(); };
    // A fresh level for the screen; its cards share it and, registering later, are served first.
    _touchLevel = OOPriorityManager::genPriority(true);
    setTouchPriority(_touchLevel);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setKeypadEnabled(true);
    if (Director* d = Director::get()) {
        d->spriteFrames().addSpriteFramesWithFile("game/effect/ani_sheet_UntitledSheet.plist",
                                                  "game/effect/ani_sheet_UntitledSheet.png");
    }
    if (Player::review == 0) Player::reviewOK = 1;
    _chargePansu = true;
    _busy = true;
    showResult = [](GameRoomScene& room) { ResultScreen::show(room); };
    InMatchMenu::install(*this);
    onMatchEnd = options.onMatchEnd;
}

GameRoomScene::~GameRoomScene() {
    if (gGameRoomObject == this) gGameRoomObject = nullptr;
}

bool GameRoomScene::isHumanTurn() const { return _inMatch && _flow.h.now == 0; }

void GameRoomScene::onEnter() {
    Layer::onEnter();
    // Both start once the screen is up: the first deal, and the stack cycling for the screen's life.
    scheduleOnce("initGame", [this](float) { initGame(); }, 0);
    schedule("switchBoardPae", [this](float dt) { switchBoardPae(dt); }, 1.0f);
}

// ======================================================================================= building ====

void GameRoomScene::createUI() {
    char name[40];
    std::snprintf(name, sizeof name, "game/bg_%d.png", Prefs::background);
    _background = addChild(Sprite::create(name), 0);
    if (_background) {
        _background->setPosition(240, 400);
        std::snprintf(name, sizeof name, "game/bg_%dm.png", Prefs::background);
        _bgMark = _background->addChild(Sprite::create(name));
        if (_bgMark) {
            const Size b = _background->contentSize(), m = _bgMark->contentSize();
            _bgMark->setPosition(b.width - m.width / 2 - 6, m.height / 2 + 6);
        }
        std::snprintf(name, sizeof name, "game/btn_pause_%d.png", Prefs::background);
        _pauseButton = _background->addChild(Sprite::create(name), 1);
        if (_pauseButton) _pauseButton->setPosition(450, 385);
    }
    _skillButton = addChild(Sprite::create("game/btn_skill.png"), 1);
    if (_skillButton) {
        _skillButton->setPosition(240, 403);
        _skillButton->setVisible(Player::isSkillButton);
    }
    _autoButton = addChild(Sprite::create("game/btn_auto1.png"), 1);
    if (_autoButton) _autoButton->setPosition(240, 353);

    _displays = std::make_unique<MatchDisplays>(*this);
    _missionNode = addChild(Node::create(), 1);
    _boardLayer = addChild(Node::create(), 2);
    _upperLayer = addChild(Node::create(), 3);
    _effectLayer = addChild(EffectLayer::create(), 5);
    _effectLayer->setScreen(this);
    _displays->build();
}

// ============================================================================== starting a match ====

void GameRoomScene::clearTable() {
    _giriPot.clear();
    _boardPot.clear();
    _handPot.clear();
    _oppHandPot.clear();
    _gonePot.clear();
    for (auto& side : _eatPots)
        for (auto& pot : side) pot.clear();
    for (auto& side : _eatRects)
        for (auto& r : side) r = {};
    _missionNode->removeAllChildren();
    _boardLayer->removeAllChildren();
    _effectLayer->removeAllChildren();
    _hintBoardMark = nullptr;
}

void GameRoomScene::initGame() {
    SaveFailedNotice::showOnce(*this);
    MatchMusic::followSoundSwitch();
    // 1. A play is spent, except for the replay of a drawn deal.
    if (_chargePansu) MatchMoney::decPansu();
    _missionJustDone = false;
    _offerJackpotScore = true;

    // 2. The match table: the previous winner plays first, the push counts double the stake.
    MatchFlow::MatchSetup setup;
    setup.firstPlayer = (Player::winner == 1) ? 1 : 0;
    setup.pushCount[0] = Player::pushCount;
    setup.pushCount[1] = AIPlayer::pushCount;
    setup.aiLevel = AIPlayer::matchLevel();
    setup.aiPushCount = AIPlayer::pushCount;
    _flow.startMatch(setup);
    _lastEnd = EndReason::None;

    // 3. The screen: every sprite of the last match goes with the board layer.
    clearTable();
    _handRegistered = false;
    _thrownNode = _hintHandNode = _hintBoardNode = nullptr;
    _checkThrowReport.reset();
    _busy = false;
    _waitingForCard = false;
    _inTurn = false;
    _zCounter = 0;
    _cycleOffset = 0;
    _inMatch = true;
    _displays->resetForMatch();
    _displays->updateBoardMoneyView();
    _displays->updateScoreView();
    _displays->updateMoneyView();
    PaeNode::initShare();

    _dealStep = -1;
    _chargePansu = true;
    processDistribution();
}

// ============================================================= settlement and the result hook ====

void GameRoomScene::processResult() {
    {
        // The jackpot-score offer, once a match: a human win with no mission completed may take the
        // mission with a video's multiplier before the score is fixed.
        const H2& h0 = _flow.h;
        if (_offerJackpotScore && h0.winner == 0 && !h0.isMissionWho && !_options.autoAnswer) {
            _offerJackpotScore = false;
            if (JackpotOffer::offer(*this, 3, [this] { processResult(); })) return;
        }
    }
    const FlowReport& r = _flow.step();
    const H2& h = _flow.h;
    const int winner = r.winner;
    _inMatch = false;
    _inTurn = false;
    _waitingForCard = false;
    clearHint();

    // The settlement, in the order the records expect: the transfer, who plays first next, the save.
    _displays->updateMoneyView();
    _displays->updateScoreView();
    {
        Settlement settlement;  // the player's and the opponent's files reach the disk as one
        MatchMoney::calculateMoney(winner, h.totalScore);
        Player::winner = winner;
        Prefs::savePlayerSetting();
    }
    _displays->updateMoneyView();

    // Auto play ends with the match (the auto policy of the command line keeps answering).
    if (Player::autoOnOff) setAutoPlay(false);

    ++_matchesFinished;
    const MatchSummary summary = MatchSummary::of(h, _lastEnd, _drawnDeals);
    _drawnDeals = 0;
    if (onMatchEnd) onMatchEnd(summary);
    if (showResult) showResult(*this);
}

void GameRoomScene::finishDeal(bool lastCycleDraw) {
    // A drawn deal: dealt again at once, doubled, and without spending a play.
    ++_drawnDeals;
    _inMatch = false;
    if (lastCycleDraw) Player::genBoardMoney(false);
    _chargePansu = false;
    initGame();
}

// ========================================================================================== input ====

bool GameRoomScene::humanMayAct() const { return _waitingForCard && !_busy && !_effectLayer->isPlaying(); }

bool GameRoomScene::touchBegan(Touch& touch) {
    const Vec2 at = touch.location();
    auto hit = [&at](Node* n) { return n && n->isVisible() && n->worldBoundingBox().containsPoint(at); };
    if (!HostBridge::isEventProcess()) return true;
    if (hit(_autoButton)) {
        setAutoPlay(!Player::autoOnOff);
        return true;
    }
    if (hit(_pauseButton) || hit(_skillButton)) {
        // During auto play both buttons only switch it off.
        if (Player::autoOnOff) {
            setAutoPlay(false);
        } else if (humanMayAct() && onMenuButton) {
            const bool skill = hit(_skillButton);
            if (!skill && Prefs::sound) Director::get()->audio().playEffect("bgm/button_2.ogg");
            onMenuButton(skill ? 1 : 0);
        }
        return true;
    }
    if (!humanMayAct()) return true;
    // The capture-pile tip: the human's piles first, then the computer's.
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 4; ++k)
            if (!_eatRects[p][k].empty() && _eatRects[p][k].contains(at.x, at.y)) {
                openEatTip(p, k);
                return true;
            }
    return true;
}

void GameRoomScene::keyBackClicked() {
    if (!humanMayAct() || Player::autoOnOff) return;
    if (onBackKey) onBackKey();
}

void GameRoomScene::onExit() {
    OOButton::_commonClickSound = Prefs::sound ? "bgm/button_1.ogg" : "";
    Layer::onExit();
}

void GameRoomScene::setAutoPlay(bool on) {
    if (on) {
        if (!_waitingForCard || _busy || _effectLayer->isPlaying()) return;
        Player::autoOnOff = 1;
        if (_autoButton) {
            if (auto t = Director::get()->textures().addImage("game/btn_auto2.png")) _autoButton->setTexture(t);
            auto light = Sprite::create("game/auto_light1.png");
            if (light) {
                std::vector<SpriteFrame> frames;
                for (int i = 1; i <= 4; ++i) {
                    char name[40];
                    std::snprintf(name, sizeof name, "game/auto_light%d.png", i);
                    if (auto t = Director::get()->textures().addImage(name)) frames.push_back(SpriteFrame::whole(t));
                }
                const Size b = _autoButton->contentSize();
                light->setPosition(b.width / 2, b.height / 2);
                Animation anim;
                anim.frames = frames;
                anim.delayPerUnit = 0.2f;
                if (auto a = Animate::create(anim)) light->runAction(RepeatForever::create(std::move(a)));
                _autoButton->addChild(std::move(light), 1, 3);
            }
        }
        AutoThrowPae();
        return;
    }
    Player::autoOnOff = 0;
    if (_autoButton) {
        if (auto t = Director::get()->textures().addImage("game/btn_auto1.png")) _autoButton->setTexture(t);
        _autoButton->removeChildByTag(3);
    }
}

// ======================================================================================= settings ====

void GameRoomScene::updateSetting() {
    int speed = _options.speedOverride >= 0 ? _options.speedOverride : Prefs::speed;
    if (speed == 0) _speed = 5.0f;
    if (speed == 1) _speed = 1.4f;
    if (speed == 2) _speed = 0.6f;
    char name[40];
    std::snprintf(name, sizeof name, "game/bg_%d.png", Prefs::background);
    if (_background)
        if (auto t = Director::get()->textures().addImage(name)) _background->setTexture(t);
    std::snprintf(name, sizeof name, "game/bg_%dm.png", Prefs::background);
    if (_bgMark)
        if (auto t = Director::get()->textures().addImage(name)) _bgMark->setTexture(t);
    std::snprintf(name, sizeof name, "game/btn_pause_%d.png", Prefs::background);
    if (_pauseButton)
        if (auto t = Director::get()->textures().addImage(name)) _pauseButton->setTexture(t);
    if (_displays) _displays->updateBoardMoneyView();
    // A human turn showing its hint starts again, so the hint is computed afresh.
    if (_waitingForCard && _hintHandNode && !_busy) {
        clearHint();
        showHint();
    }
}

void GameRoomScene::sound(const char* name) {
    if (!Prefs::sound) return;
    Director::get()->audio().playEffect(std::string("bgm/") + name + ".ogg");
}

void GameRoomScene::voice(const char* name) {
    if (!Prefs::sound) return;
    Director::get()->audio().playEffect(std::string("effect/") + name + (Player::useCharac ? "_W" : "_M") + ".ogg");
}
