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
#include "game/EatTipView.h"
#include "game/EffectLayer.h"
#include "game/GameState.h"
#include "game/InMatchMenu.h"
#include "game/JackpotOffer.h"
#include "game/MatchDisplays.h"
#include "game/MatchMusic.h"
#include "game/MatchPresenter.h"
#include "game/MatchSound.h"
#include "game/OpponentSeat.h"
#include "game/PaeNode.h"
#include "game/ResultScreen.h"
#include "game/SaveFailedNotice.h"
#include "platform/G.h"
#include "platform/HostBridge.h"
#include "player/AIPlayer.h"
#include "player/MatchMoney.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/Settlement.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

// Index: the live screen | building | the chain | starting a match | settlement and the result hook |
// input | settings

namespace {
GameRoomScene*& gGameRoomObject = GameState::state.room;  // in GameState::state
}  // namespace

// ================================================================================ the live screen ====

GameRoomScene* GameRoomScene::current() {
    return gGameRoomObject;
}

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
    : _options(options),
      _flow(options.seed != 0 ? options.seed : static_cast<long>(std::time(nullptr))),
      _table(MatchView(_flow.h)),
      _seat(std::make_unique<OpponentSeat>(MatchView(_flow.h))) {
    gGameRoomObject = this;
    // Popups that open over a match as well as over the menus (the settings) leave the board undimmed.
    G::playMode = 1;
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
    showResult = [](GameRoomScene& room) { ResultScreen::show(room); };
    InMatchMenu::install(*this);
    onMatchEnd = options.onMatchEnd;
}

GameRoomScene::~GameRoomScene() {
    if (gGameRoomObject == this) {
        gGameRoomObject = nullptr;
        G::playMode = 0;
    }
}

bool GameRoomScene::isHumanTurn() const {
    return _inMatch && _flow.h.now == 0;
}
bool GameRoomScene::isBusy() const {
    return !_presenter || _presenter->isBusy();
}
bool GameRoomScene::isWaitingForCard() const {
    return _presenter && _presenter->isWaitingForCard();
}
engine::Node* GameRoomScene::openDialog() const {
    return _presenter ? _presenter->openDialog() : nullptr;
}
float GameRoomScene::speed() const {
    return _presenter ? _presenter->speed() : 1.4f;
}

void GameRoomScene::onEnter() {
    Layer::onEnter();
    // Keys go where clicks go: nowhere while a host menu is open or the match is not on.
    Director::get()->addKeyListener(this, [this](const std::string& key) {
        if (!HostBridge::isEventProcess() || !_inMatch || !_presenter) return false;
        if (key == "a") {
            setAutoPlay(!Player::autoOnOff);
            return true;
        }
        return !Player::autoOnOff && _presenter->onKey(key);
    });
    // Both start once the screen is up: the first deal, and the stack cycling for the screen's life.
    scheduleOnce(
        "initGame", [this](float) { initGame(); }, 0);
    schedule(
        "switchBoardPae",
        [this](float) {
            // Once a second, while the human is choosing, every stack shows its next card on top.
            if (_inMatch && _presenter->isWaitingForCard() && !_presenter->isBusy()) _table.cycleStacks();
        },
        1.0f);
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

    // The seat first: at the same level as the figures and under the board layer, so it never covers them.
    _seat->build(*this, 1);
    _table.build(*this, _touchLevel);
    _effectLayer = addChild(EffectLayer::create(), 5);
    _effectLayer->setMatch(MatchView(_flow.h));
    _effectLayer->setStage(this);
    _effectLayer->onMissionShown = [this] { _table.displays().updateMissionView(); };
    _table.buildDisplays();

    MatchPresenter::Policy policy;
    policy.autoAnswer = _options.autoAnswer;
    policy.autoPlay = _options.autoPlay;
    policy.autoLevel = _options.autoLevel;
    MatchPresenter::Links links;
    links.next = [this](const FlowReport& r) { afterReport(r); };
    links.videoOffer = [this](int purpose, std::function<void()> resume) {
        return JackpotOffer::offer(*this, purpose, std::move(resume));
    };
    links.beforeStep = [this](FlowStep next) {
        if (onStep) onStep(next);
    };
    links.afterStep = [this](const FlowReport* r) {
        _seat->follow(r && r->step == FlowStep::StartTurn, r ? r->player : 0);
    };
    _presenter =
        std::make_unique<MatchPresenter>(*this, _flow, _table, *_effectLayer, policy, std::move(links));
    _presenter->seatAt(_seat.get());
}

// ====================================================================================== the chain ====

void GameRoomScene::afterReport(const FlowReport& r) {
    if (r.next == FlowStep::Done) {
        // A drawn deal; the one after ten cycles also re-computes the stake.
        finishDeal(r.step != FlowStep::PreStage);
        return;
    }
    runNext(r.next);
}

void GameRoomScene::runNext(FlowStep next) {
    MatchPresenter& p = *_presenter;
    switch (next) {
        case FlowStep::PreStage:
            p.processPreStage();
            break;
        case FlowStep::StartTurn:
            p.processStartTurn();
            break;
        case FlowStep::Throw:
            break;  // a card is chosen first (processThrow takes it)
        case FlowStep::CheckThrow:
            p.processCheckThrow();
            break;
        case FlowStep::JokerEnd:
            p.processJokerEnd();
            break;
        case FlowStep::ThrowEvent:
            p.processThrowEvent();
            break;
        case FlowStep::OpenGiri:
            p.processOpenGiri();
            break;
        case FlowStep::GiriEvent:
            p.processGiriEvent();
            break;
        case FlowStep::Eat:
            p.processEat();
            break;
        case FlowStep::TakePis:
            p.processTakePis();
            break;
        case FlowStep::CheckMission:
            p.processCheckMission();
            break;
        case FlowStep::JokboEvent:
            p.processJokboEvent();
            break;
        case FlowStep::Card9P:
            p.process9P();
            break;
        case FlowStep::EndTurn:
            p.processEndTurn();
            break;
        case FlowStep::Result:
            processResult();
            break;
        case FlowStep::Done:
            finishDeal(false);
            break;
    }
}

// ============================================================================== starting a match ====

void GameRoomScene::initGame() {
    SaveFailedNotice::showOnce(*this);
    MatchMusic::followSoundSwitch();
    // 1. A play is spent, except for the replay of a drawn deal.
    if (_chargePansu) MatchMoney::decPansu();
    _offerJackpotScore = true;

    // 2. The match table: the previous winner plays first, the push counts double the stake.
    MatchFlow::MatchSetup setup;
    setup.firstPlayer = (Player::winner == 1) ? 1 : 0;
    setup.pushCount[0] = Player::pushCount;
    setup.pushCount[1] = AIPlayer::pushCount;
    setup.aiLevel = AIPlayer::matchLevel();
    setup.aiPushCount = AIPlayer::pushCount;
    _flow.startMatch(setup);
    G::playMode = 1;

    // 3. The screen: every sprite of the last match goes with the board layer.
    _table.clear();
    _effectLayer->removeAllChildren();
    _seat->seatOpponent(AIPlayer::id);
    _seat->clearTurn();
    _inMatch = true;
    _table.displays().updateBoardMoneyView();
    _table.displays().updateScoreView();
    _table.displays().updateMoneyView();
    PaeNode::initShare();
    _chargePansu = true;
    _presenter->startMatch();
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
    _presenter->endMatch();
    const FlowReport& r = _presenter->step();
    _seat->clearTurn();
    const H2& h = _flow.h;
    const int winner = r.winner;
    _inMatch = false;

    // The settlement, in the order the records expect: the transfer, who plays first next, the save.
    _table.displays().updateMoneyView();
    _table.displays().updateScoreView();
    {
        Settlement settlement;  // the player's and the opponent's files reach the disk as one
        MatchMoney::calculateMoney(winner, h.totalScore);
        Player::winner = winner;
        Prefs::savePlayerSetting();
    }
    _table.displays().updateMoneyView();

    // Auto play ends with the match (the auto policy of the command line keeps answering).
    if (Player::autoOnOff) setAutoPlay(false);

    ++_matchesFinished;
    const MatchSummary summary = MatchSummary::of(h, _presenter->lastEnd(), _drawnDeals);
    _drawnDeals = 0;
    if (onMatchEnd) onMatchEnd(summary);
    if (showResult) showResult(*this);
}

void GameRoomScene::opponentSpeaks() {
    _seat->talk();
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

bool GameRoomScene::humanMayAct() const {
    return _presenter->humanMayAct();
}

void GameRoomScene::AutoThrowPae() {
    _presenter->AutoThrowPae();
}

bool GameRoomScene::runSkill(int skill) {
    return _presenter->runSkill(skill);
}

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
            if (!skill) MatchSound::play("button_2");
            onMenuButton(skill ? 1 : 0);
        }
        return true;
    }
    if (!humanMayAct()) return true;
    // The capture-pile tip: the human's piles first, then the computer's.
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 4; ++k)
            if (!_table.eatRect(p, k).empty() && _table.eatRect(p, k).contains(at.x, at.y)) {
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
    Director::get()->removeKeyListener(this);
    OOButton::_commonClickSound = Prefs::sound ? "bgm/button_1.ogg" : "";
    Layer::onExit();
}

void GameRoomScene::setAutoPlay(bool on) {
    if (on) {
        if (!humanMayAct()) return;
        Player::autoOnOff = 1;
        if (_autoButton) {
            if (auto t = Director::get()->textures().addImage("game/btn_auto2.png"))
                _autoButton->setTexture(t);
            auto light = Sprite::create("game/auto_light1.png");
            if (light) {
                std::vector<SpriteFrame> frames;
                for (int i = 1; i <= 4; ++i) {
                    char name[40];
                    std::snprintf(name, sizeof name, "game/auto_light%d.png", i);
                    if (auto t = Director::get()->textures().addImage(name))
                        frames.push_back(SpriteFrame::whole(t));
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
    const int setting = _options.speedOverride >= 0 ? _options.speedOverride : Prefs::speed;
    float speed = this->speed();
    if (setting == 0) speed = 5.0f;
    if (setting == 1) speed = 1.4f;
    if (setting == 2) speed = 0.6f;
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
    _table.displays().updateBoardMoneyView();
    _presenter->applySpeed(speed);
}

void GameRoomScene::openEatTip(int player, int pot) {
    auto tip = EatTipView::create(player, _table.eatPot(player, pot));
    if (!tip) return;
    EatTipView* v = addChild(std::move(tip));
    v->setZOrder(4);
}
