/*
 * Closes a match on screen: it settles the winner's score, shows the money that moved and leads
 * the player on to the next match, a revival or the quit question. init does the settling and
 * builds the nodes, and onEnter starts an animation that runs through playResult and levelUpAni to
 * actionEnd. _busy is set for that time and makes confirm, pushes and leaving do nothing. Every
 * way to the next match ends in disappear, which removes the popup and then calls the
 * startNextMatch hook. Host callbacks that arrive later find the popup through current().
 */
#include "popups/ResultPopup.h"

#include "popups/ScoreReport.h"

// Index: creation | entering and the result animation | the opponent's ruin | buttons and the
// confirm flow | pushes | revival | leaving | the detail popup

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AtlasLabel.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "platform/HostBridge.h"
#include "platform/HostCallbacks.h"
#include "platform/util/OddUtil.h"
#include "player/AIPlayer.h"
#include "player/Ladder.h"
#include "player/MatchMoney.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "popups/AutoDeadPopup.h"
#include "popups/DetailPopup.h"
#include "popups/DialogAnswer.h"
#include "popups/NoticePopup.h"
#include "popups/QuitQuestion.h"
#include "rules/H2.h"
#include "rules/SatMath.h"
#include "widgets/OOButton.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

ResultPopup*& ResultPopup::_current = PopupsState::state.result;
ResultPopup::Tally& ResultPopup::tally = PopupsState::state.resultTally;

namespace {

constexpr const char* kFont = "Roboto-Medium.ttf";
constexpr Color3B kBlue{0, 153, 204};
constexpr Color3B kGrey{174, 175, 175};

Size winSize() {
    return Director::get() ? Director::get()->winSize() : Size{480, 800};
}

// A number label of the result panel: right-aligned in its box, white with a thin white outline.
Label* panelNumber(Node* panel, const std::string& text, Vec2 at) {
    // `at` is the right end of the number at half its height, so longer figures grow to the left.
    auto l = Label::create(text, kFont, 28, {165, 35}, TextHAlign::Right, TextVAlign::Center);
    if (!l) return nullptr;
    l->enableStroke(colors::white, 1.0f);
    l->setAnchorPoint({1, 0.5f});
    l->setPosition(at);
    return panel->addChild(std::move(l));
}

// The layers of the result screen, bottom to top. The detail popup sits above the opponent's ruin
// image, which stays on screen (shrunk to a corner) once its animation is over; the notices go over
// everything.
constexpr int kRuinImageZ = 10;
constexpr int kDetailZ = 20;
constexpr int kVideoOfferZ = 20;
constexpr int kNoticeZ = 30;

std::string badgeImage() {
    return "result/x" + std::to_string(Ladder::pushBadge()) + ".png";
}

}  // namespace

// ======================================================================================= creation ====

std::unique_ptr<ResultPopup> ResultPopup::create(H2& match, Hooks hooks) {
    auto p = std::make_unique<ResultPopup>(match, std::move(hooks));
    if (!p->init()) return nullptr;
    return p;
}

ResultPopup::ResultPopup(H2& match, Hooks hooks) : _h(match), _hooks(std::move(hooks)) {}

ResultPopup::~ResultPopup() {
    // The test matters when another result screen has registered itself since: its pointer must
    // survive the end of this one.
    if (_current == this) _current = nullptr;
}

// Besides building the screen this counts the win or loss and saves the ranking data, so it has to
// run once for a match. Both failures for a missing picture come before the score and the counters
// are changed.
bool ResultPopup::init() {
    if (!OOPopup::init()) return false;
    Prefs::mustResumeBGM = true;
    if (Director* d = Director::get()) d->audio().setMusicVolume(Prefs::bgmVolume);
    _current = this;
    _revived = false;
    // The back key takes the same path as the out button, including the revival of a ruined
    // player.
    setBackHandler([this] { disappear(DISAPPEAR_OUT); });

    const Size win = winSize();
    // 0 is the player and 1 the opponent; the same index picks the side in score, goCount and
    // doubles.
    const int w = _h.winner;
    addChild(ColorLayer::create({0, 0, 0, 150}, win.width, win.height));

    // The opponent's money on its band.
    auto band = Sprite::create("result/band.png");
    if (!band) return false;
    band->setAnchorPoint({0, 0});
    band->setPosition(0, 0.7f * win.height - 40);
    Sprite* bandNode = addChild(std::move(band));
    if (auto opp = AtlasLabel::create(OddUtil::getKMoney(AIPlayer::money, true, false), "result/num_opp.png",
                                      15, 30, '*')) {
        opp->setAnchorPoint({1, 0.5f});
        opp->setPosition(420, bandNode->contentSize().height / 2);
        bandNode->addChild(std::move(opp));
    }

    auto panel = Sprite::create("result/panel.png");
    if (!panel) return false;
    panel->setAnchorPoint({0.5f, 1});
    // The panel hangs by its top edge from the band's lower edge and overlaps it by one unit. On a
    // screen 800 high the band starts at 520 and the panel's top is at 521.
    panel->setPosition(240, bandNode->position().y + 1);
    // Because the anchor is at the top, the stretch to 1.3 pulls the panel downwards and the
    // bounce brings it back up, while its top edge stays under the band.
    panel->runAction(Sequence::create(DelayTime::create(0.1f), ScaleTo::create(0.2f, 1, 1.3f),
                                      EaseBounceOut(ScaleTo::create(0.3f, 1, 1))));
    _panel = addChild(std::move(panel));

    // A win by bbuk piles shows its fixed points: 21 for three in a row, 7 for a third one.
    _h.score[w][0] = static_cast<int>(MatchMoney::bbukWinPoints(_h.score[w][0], _h.bbuckCount[w]));
    // The score must be settled above before this line, because the total and the figures below
    // read it. With 7 points, 2 goes and doubles of 4 the total is (7 + 2) * 4 = 36. The sum is
    // widened to 64 bits before the multiplication.
    _h.totalScore = mulSat(int64_t{_h.score[w][0]} + _h.goCount[w], _h.doubles[w]);

    panelNumber(_panel, OddUtil::getK3Price(int64_t{_h.score[w][0]} + _h.goCount[w], true), {151, 196});
    panelNumber(_panel, OddUtil::getK3Price(_h.totalScore, true), {290, 140});
    panelNumber(_panel, std::to_string(_h.doubles[w]), {290, 196});
    panelNumber(_panel, OddUtil::getK3Price(Player::boardMoney, true), {290, 100});

    // The money that moved, which is less than the score is worth when the loser could not pay it all.
    if (auto label = AtlasLabel::create(OddUtil::getKMoney(MatchMoney::lastTransfer, true, false),
                                        "result/num_l.png", 18, 37, '*')) {
        label->setAnchorPoint({1, 0.5f});
        label->setPosition(310, 35);
        AtlasLabel* l = _panel->addChild(std::move(label));
        _moneyLabel = l;
        if (auto sign = Sprite::create(w == 0 ? "result/plus.png" : "result/minus.png")) {
            // The sign's picture has empty margins either side of it; overlapping the label by a few
            // pixels sets it as close to the figure as a digit stands to the next.
            sign->setAnchorPoint({1, 0.5f});
            // The label ends at x = 310 and grows leftwards, so the sign's place follows from its
            // width: a label 90 wide puts the sign's right edge at 310 - 90 + 5 = 225.
            sign->setPosition(l->position().x - l->contentSize().width + 5, 35);
            _panel->addChild(std::move(sign));
        }
    }
    if (auto img = Sprite::create(w == 0 ? "result/win.png" : "result/lose.png")) {
        img->setPosition(415, 150);
        // Hidden until playResult shows it as the first visible step of its animation.
        img->setVisible(false);
        _winLose = _panel->addChild(std::move(img));
    }
    if (auto img = Sprite::create("result/break2.png")) {
        img->setPosition(240, 400);
        img->setScale(0);
        img->setVisible(false);
        // Made for every match but left hidden at scale 0; levelUpAni brings it out when the
        // opponent has no money left.
        _oppBreak = addChild(std::move(img), kRuinImageZ);
    }
    const bool ruined = Player::isBreak();
    if (ruined) {
        if (auto img = Sprite::create("result/break.png")) {
            img->setPosition(265, 105);
            _myBreak = _panel->addChild(std::move(img));
        }
    }
    const int level = OOPriorityManager::genPriority(false);
    if (auto out = OOButton::create("result/btn_out.png", level)) {
        const Size s = out->contentSize();
        out->setPosition(s.width / 2 + 10, win.height - 575 - s.height / 2);
        out->onClicked([this] { disappear(DISAPPEAR_OUT); });
        // A ruined player gets the button as well, but hidden, because runRevival makes it visible
        // afterwards.
        out->setVisible(!ruined);
        _outButton = addChild(std::move(out));
    }
    createConfirmButton();
    // A push is offered only while both sides still have money to play on with.
    if (!ruined && AIPlayer::money > 0) createPushButton();

    // The player's money on a band of its own along the bottom, as the opponent's lies on its band:
    // the table's lower right corner holds the mission cards and the corner mark, and a bare label
    // there lies on them.
    if (auto myBand = Sprite::create("result/band.png")) {
        myBand->setAnchorPoint({0, 0});
        myBand->setPosition(0, 12);
        _myBand = addChild(std::move(myBand));
        if (auto mine = AtlasLabel::create(OddUtil::getKMoney(Player::money, true, false),
                                           "result/num_my.png", 17, 32, '*')) {
            mine->setAnchorPoint({1, 0.5f});
            mine->setPosition(420, _myBand->contentSize().height / 2);
            // Kept so that runRevival can write the new amount into it.
            _myMoney = _myBand->addChild(std::move(mine));
        }
    }
    createDetailButton();

    if (w == 0)
        ++Player::winCount;
    else
        ++Player::loseCount;
    // Has to follow the settling of totalScore above, since that value is passed on.
    Player::saveRankingInfo(w, _h.totalScore, MatchMoney::lastTransfer);
    HostBridge::setLevelInfo();
    return true;
}

// ====================================================================== entering and the animation ====

void ResultPopup::onEnter() {
    OOPopup::onEnter();
    // Blocks the buttons until actionEnd; every path of the animation has to reach that function,
    // or the screen stays locked.
    _busy = true;
    // The subdued animation is for one case, a ruined player facing an opponent who still has
    // money.
    if (AIPlayer::money > 0 && Player::isBreak()) {
        playResult(false);
        if (_myBreak) {
            // Four pulses of 0.3 s. Growing by 1.1 and then by 1 / 1.1 restores the size, so the
            // picture ends as it began.
            _myBreak->runAction(Sequence::create(
                DelayTime::create(0.1f),
                Repeat::create(
                    Sequence::create(ScaleBy::create(0.15f, 1.1f), ScaleBy::create(0.15f, 1 / 1.1f)), 4)));
        }
    } else {
        playResult(true);
    }
    Prefs::savePlayerSetting();
    ScoreReport::send();
    if (Player::isShowAd) HostBridge::showad();
}

void ResultPopup::playSound(const char* name) {
    // With sound switched off or no Director running this does nothing. The name becomes a path,
    // so "revive" plays bgm/revive.ogg.
    if (Prefs::sound && Director::get())
        Director::get()->audio().playEffect(std::string("bgm/") + name + ".ogg");
}

// Chooses how the win or lose picture comes in: it flies in spinning, or, for a lost match with
// normal false, swells in place. Whichever way is taken, levelUpAni follows after 1.2 s and
// carries the sequence on.
void ResultPopup::playResult(bool normal) {
    const bool won = _h.winner == 0;
    const bool flyIn = normal || won;
    runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this, flyIn] {
                                   playSound(flyIn ? "win_animation" : "lose_animation");
                               })));
    if (!_winLose) {
        // Without the picture the same 1.2 s are waited, so the sound still has its time and the
        // later steps still run.
        runAction(Sequence::create(DelayTime::create(1.2f), CallFunc::create([this] { levelUpAni(); })));
        return;
    }
    if (flyIn) {
        _winLose->runAction(Sequence::create(
            DelayTime::create(0.1f), Show::create(), Place::create({0, 600}), CallFuncN::create([](Node* n) {
                // Prepares the flight: four times the size and one turn back. The ScaleBy of 0.25
                // and the RotateBy of 360 that follow undo exactly this, and the move ends at
                // (415, 150), where init had placed the picture.
                n->setScale(n->scaleX() * 4);
                n->setRotation(n->rotation() - 360);
            }),
            Spawn::create(ScaleBy::create(0.4f, 0.25f), MoveTo::create(0.4f, {415, 150}),
                          RotateBy::create(0.4f, 360)),
            EaseBounceIn(ScaleBy::create(0.1f, 1.1f)), ScaleBy::create(0.1f, 1 / 1.1f),
            DelayTime::create(0.5f), CallFunc::create([this] { levelUpAni(); })));
    } else {
        // The factors cancel out in pairs, 1.5 with 2/3 and 1.1 with 1 / 1.1, so the picture
        // finishes at its own size.
        _winLose->runAction(Sequence::create(DelayTime::create(0.1f), Show::create(),
                                             ScaleBy::create(0.2f, 1.5f), ScaleBy::create(0.2f, 2.0f / 3.0f),
                                             EaseBounceIn(ScaleBy::create(0.1f, 1.1f)),
                                             ScaleBy::create(0.1f, 1 / 1.1f), DelayTime::create(0.5f),
                                             CallFunc::create([this] { levelUpAni(); })));
    }
}

// ============================================================================== the opponent's ruin ====

void ResultPopup::levelUpAni() {
    // Must be read before processAIBreak below, which deals with the ruined opponent; with money
    // left there is nothing more to show and the buttons open.
    if (AIPlayer::money > 0) {
        actionEnd();
        return;
    }
    if (_oppBreak) {
        // The picture grows to full size, shrinks to 0.8, swells to 0.96 and then moves to the
        // corner at half size. All steps together take 2 s, the same as the wait used when the
        // picture is missing.
        _oppBreak->runAction(Sequence::create(
            Show::create(), Place::create({240, 400}), CallFuncN::create([](Node* n) { n->setScale(0); }),
            EaseBounceIn(ScaleTo::create(0.4f, 1)), EaseBounceOut(ScaleBy::create(0.2f, 0.8f)),
            EaseBounceIn(ScaleBy::create(0.2f, 1.2f)), DelayTime::create(0.2f),
            Spawn::create(MoveTo::create(0.5f, {370, 490}), ScaleTo::create(0.5f, 0.5f)),
            DelayTime::create(0.5f), CallFunc::create([this] { actionEnd(); })));
    } else {
        runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this] { actionEnd(); })));
    }
    // The ladder steps at once, while the animation plays.
    processAIBreak();
    // Saved right after the ladder step, without waiting for the animation to end.
    Prefs::savePlayerSetting();
}

void ResultPopup::processAIBreak() {
    // The hook lets the caller supply the draw, for example a repeatable one; without it
    // std::rand() is used.
    const long draw = _hooks.random ? _hooks.random() : static_cast<long>(std::rand());
    // A negative draw is turned round, so -7 is passed on as 7.
    Ladder::processAIBreak(draw < 0 ? -draw : draw);
    ++tally.newOpponents;
}

void ResultPopup::actionEnd() {
    // The end of the animation is the one point in these methods where the lock is taken off.
    _busy = false;
}

// ================================================================== buttons and the confirm flow ====

void ResultPopup::createConfirmButton() {
    if (auto b = OOButton::create("result/btn_confirm.png", OOPriorityManager::genPriority(false))) {
        const Size s = b->contentSize();
        b->setPosition(s.width / 2 + 140, 265 - s.height / 2 - 40);
        b->onClicked([this] { confirm(); });
        _confirmButton = addChild(std::move(b));
    }
}

void ResultPopup::createPushButton() {
    if (_busy) return;
    // The offer depends on who won; 0 means that there is none, and no button is made. Any other
    // value also names the badge picture, so 2 shows result/push_2.png.
    _pushBadge = Ladder::pushOffer(_h.winner);
    if (_pushBadge == 0) return;
    auto b = OOButton::create("result/btn_push.png", OOPriorityManager::genPriority(false));
    if (!b) return;
    const Size s = b->contentSize();
    b->setPosition(s.width / 2 + 13, winSize().height - 650 - s.height / 2);
    if (auto badge = Sprite::create("result/push_" + std::to_string(_pushBadge) + ".png")) {
        badge->setPosition(s.width / 2, s.height / 2);
        b->addChild(std::move(badge));
    }
    b->onClicked([this] { pushPressed(); });
    _pushButton = addChild(std::move(b));
}

// Tries the cases in a fixed order: a new opponent, a ruined player, the video offer after a loss,
// and last the plain next match. The first that applies ends the call.
void ResultPopup::confirm() {
    if (_busy) return;
    if (Player::everMeet == 1) {
        // Cleared before leaving, so that a later confirm does not take this branch again.
        Player::everMeet = 0;  // the new opponent's first confirm
        disappear(DISAPPEAR_NEW_OPPONENT);
        return;
    }
    if (Player::isBreak()) {
        // The popup stays open after a revival; a further confirm is needed to go on.
        runRevival();
        return;
    }
    // Offered after a lost match if the host has a video ready. A player revived on this screen is
    // not asked, and an empty isVideoAd hook counts as no video.
    if (!_revived && _h.winner == 1 && _hooks.isVideoAd && _hooks.isVideoAd(1)) {
        showComPushVideoPopup();
        return;
    }
    // Sets the stake for the coming match, so it has to happen before disappear, which starts that
    // match through the hook.
    Player::genBoardMoney(true);
    disappear(DISAPPEAR_NEXT_MATCH);
}

// ========================================================================================== pushes ====

void ResultPopup::pushPressed() {
    if (_busy) return;
    NoticePopup* n = addChild(NoticePopup::create(false, false, false), kNoticeZ);
    if (!n) return;
    n->setOnCreate([this, n](Node* panel) {
        const Size ps = panel->contentSize();
        addPanelText(panel, "이판 밀기", 28, {300, 40}, {ps.width / 2, ps.height - 30});
        if (auto title = Sprite::create("popup/title_push_good.png")) {
            title->setAnchorPoint({0.5f, 1});
            title->setPosition(ps.width / 2, ps.height - 60);
            if (auto badge = Sprite::create(badgeImage())) {
                badge->setAnchorPoint({1, 0.5f});
                badge->setPosition(138, 15);
                title->addChild(std::move(badge));
            }
            panel->addChild(std::move(title));
        }
        // The push takes place here, on ok; pressing the push button merely opens the notice.
        addAnswerButton(n, panel, "popup/btn_ok.png", {ps.width / 2, 60}, [this] { pushByPlayer(); });
    });
    OOPopup::runModalEntrance(n);
}

void ResultPopup::pushByPlayer() {
    // Ladder has to be done before disappear, because the next match is started from inside that
    // call.
    Ladder::pushByPlayer();
    ++tally.pushes;
    disappear(DISAPPEAR_NEXT_MATCH);
}

// Reached after a completed video, either when the short notice closes or directly if that notice
// could not be built.
void ResultPopup::pushByComputer() {
    Ladder::pushByComputer();
    ++tally.computerPushes;
    disappear(DISAPPEAR_NEXT_MATCH);
}

void ResultPopup::runPush() {
    Ladder::runPush();  // the match's transfer undone, a fresh stake with the pushes carried
    disappear(DISAPPEAR_NEXT_MATCH);
}

void ResultPopup::showComPushVideoPopup() {
    NoticePopup* n = addChild(NoticePopup::create(false, false, true), kVideoOfferZ);
    if (!n) return;
    // Closes whichever popup is on top at that moment, not necessarily this notice, and chooses no
    // answer to the offer.
    n->setBackHandler([] {
        if (OOPopup* top = OOPopupManager::top()) top->close();
    });
    n->setOnCreate([this, n](Node* panel) {
        const Size ps = panel->contentSize();
        addPanelText(panel, "이벤트", 28, {300, 40}, {ps.width / 2, ps.height - 30});
        if (auto body = Label::create("짧은 동영상을 시청하고\n이번판을 무효처리하고\n밀기를 하시겠습니까?",
                                      kFont, 24, {320, 120}, TextHAlign::Center, TextVAlign::Center)) {
            body->setAnchorPoint({0.5f, 1});
            body->setPosition(ps.width / 2, ps.height - 70);
            panel->addChild(std::move(body));
        }
        // Nothing is captured, because the answer may come when this popup has gone. Both
        // callbacks look it up through current() and do nothing if there is none.
        addAnswerButton(n, panel, "popup/btn_yes.png", {132, 60}, [] {
            // The host answers on a later frame: completed, or skipped (then the match goes on as if
            // the offer had been declined).
            hostCallbacks().videoAdCompletedResult = [] {
                if (ResultPopup* r = ResultPopup::current()) r->onVideoAdCompletedSchedule2();
            };
            hostCallbacks().videoAdSkipped = [](int purpose) {
                ResultPopup* r = ResultPopup::current();
                // Acts only on purpose 1, the value passed to showUnityAds below; a video shown
                // for something else is ignored.
                if (purpose != 1 || !r) return;
                Player::genBoardMoney(true);
                r->disappear(DISAPPEAR_NEXT_MATCH);
            };
            // Called last, so both callbacks are in place even if the host answers quickly.
            HostBridge::showUnityAds(1);
        });
        addAnswerButton(n, panel, "popup/btn_no.png", {310, 60}, [this] {
            // Declining leads to the same two steps as a plain confirm: a new stake and the next
            // match.
            Player::genBoardMoney(true);
            disappear(DISAPPEAR_NEXT_MATCH);
        });
    });
    OOPopup::runModalEntrance(n);
}

void ResultPopup::onVideoAdCompletedSchedule2() {
    AutoDeadPopup* a = addChild(AutoDeadPopup::create(2.5f, true, false), kNoticeZ);
    // If the notice cannot be built the push is made at once, so a video watched to the end still
    // counts.
    if (!a) {
        pushByComputer();
        return;
    }
    a->setOnCreate([](Node* popup) {
        const Size win = winSize();
        addPanelText(popup, "이판밀기", 28, {400, 30}, {win.width / 2, win.height / 2 + 100});
        if (auto title = Sprite::create("popup/title_push_opp.png")) {
            title->setPosition(win.width / 2, win.height / 2);
            if (auto badge = Sprite::create(badgeImage())) {
                badge->setAnchorPoint({1, 0.5f});
                badge->setPosition(201, 15);
                title->addChild(std::move(badge));
            }
            popup->addChild(std::move(title));
        }
    });
    // The push waits for the notice to close, since pushByComputer removes this popup, and the
    // notice is its child.
    a->onClose = [this] { pushByComputer(); };
}

// ========================================================================================= revival ====

void ResultPopup::runRevival() {
    playSound("revive");
    // Remembered for the rest of this screen, where it keeps confirm from making the video offer.
    _revived = true;
    ++tally.revivals;
    Ladder::reviveOnResult();
    // Has to come after reviveOnResult, as it shows the money the player holds from then on.
    if (_myMoney) _myMoney->setString(OddUtil::getKMoney(Player::money, true, false));
    if (_outButton) _outButton->setVisible(true);
    NoticePopup* n = addChild(NoticePopup::create(false, false, false), kNoticeZ);
    // The revival is complete by now; without the notice the player just gets no message.
    if (!n) return;
    n->setOnCreate([n](Node* panel) {
        const Size ps = panel->contentSize();
        addPanelText(panel, "안 내", 28, {300, 40}, {ps.width / 2, ps.height - 30});
        addPanelText(panel, "부활하였습니다.", 24, {280, 300}, {ps.width / 2, ps.height / 2 + 20});
        addAnswerButton(n, panel, "popup/btn_ok.png", {ps.width / 2, 60});
    });
    OOPopup::runModalEntrance(n);
}

// ========================================================================================= leaving ====

void ResultPopup::showQuitQuestion() {
    openQuitQuestion(this, kNoticeZ, [this] {
        // The hook may be empty, in which case yes does nothing further here.
        if (_hooks.quit) _hooks.quit();
    });
}

// The way out for all buttons. DISAPPEAR_OUT keeps the popup on screen and opens a revival or the
// quit question; the other ways remove it and start the next match.
void ResultPopup::disappear(int way) {
    if (_busy) return;
    const int64_t gain = Player::money - MatchMoney::playerOldMoney;
    // Keeps the record for a single match, whichever way is taken. With 10000 before and 14500 now
    // the gain is 4500, which replaces a record of 3000; a loss gives a negative gain and leaves a
    // record of 0 or more alone.
    if (gain > Player::takeMaxMoney) Player::takeMaxMoney = gain;
    if (way == DISAPPEAR_OUT) {
        // A player without money is revived instead of being asked about quitting.
        if (Player::isBreak() || Player::current().isBroke == 1)
            runRevival();
        else
            showQuitQuestion();
        return;
    }
    if (way == DISAPPEAR_NEW_OPPONENT) {
        // Both sides are saved here because the opponent has changed along with the player's
        // standing.
        Player::save();
        AIPlayer::save();
    }
    // The next match on the same screen. The drawn-match double is used up.
    _h.checkDoubles[0][H2D_DRAWN_MATCH] = _h.checkDoubles[1][H2D_DRAWN_MATCH] = 1;
    if (Player::isShowAd) HostBridge::showad2();
    // Copied to a local because removeFromParent may destroy this popup and its hooks with it; no
    // member may be used after that line.
    auto next = _hooks.startNextMatch;
    _busy = true;  // nothing more from this popup while it goes
    removeFromParent();
    // Called after the removal, so the next match starts without this popup in its scene.
    if (next) next();
}

void ResultPopup::onExit() {
    Prefs::savePlayerSetting();
    // A completed video that is reported after the popup has left must no longer lead to a push.
    hostCallbacks().videoAdCompletedResult = nullptr;
    OOPopup::onExit();
    // Done on leaving the scene and not left to the destructor, as the object may live a little
    // longer. The test again spares a newer result screen.
    if (_current == this) _current = nullptr;
}

// ================================================================================ the detail popup ====

void ResultPopup::createDetailButton() {
    // The button is a child of the panel and moves and stretches with it.
    if (!_panel) return;
    if (auto b = OOButton::create("result/btn_detail.png", OOPriorityManager::genPriority(false))) {
        // Inside the panel, in the corner under the win or lose word and right of the rows' lines, so
        // it is read as the panel's own and does not sit on its frame.
        b->setPosition(_panel->contentSize().width - 60, 50);
        b->onClicked([this] { showDetail(); });
        _detailButton = _panel->addChild(std::move(b));
    }
}

// Names of the left column. Their order must match kCategory in getDetailNumber, and an index
// outside 0 to 8 gives an empty string.
const char* ResultPopup::getDetailString(int i) {
    static const char* kNames[9] = {"광", "피", "청단", "홍단", "초단", "띠", "열끗", "고", "고도리"};
    return i >= 0 && i < 9 ? kNames[i] : "";
}

int ResultPopup::getDetailNumber(int i) const {
    const int w = _h.winner;
    const int* e = _h.eachScore[w];
    // Maps a row of the left column to its index in eachScore. Row 1 reads entry 7 and row 8 reads
    // entry 1; -1 marks row 7, which is not in eachScore and takes the go count instead.
    static const int kCategory[9] = {0, 7, 2, 3, 4, 6, 5, -1, 1};
    if (i < 0 || i >= 9) return 0;
    return kCategory[i] < 0 ? _h.goCount[w] : e[kCategory[i]];
}

// Names of the right column, in the order of the cases in getDetail2Number; a change to one needs
// the same change in the other.
const char* ResultPopup::getDetail2String(int i) {
    static const char* kNames[9] = {"고", "미션", "흔들기", "나가리", "광박", "피박", "고박", "멍박", "밀기"};
    return i >= 0 && i < 9 ? kNames[i] : "";
}

int64_t ResultPopup::getDetail2Number(int i) const {
    // The winner's factors as the rules multiply them into the doubles the money was paid on.
    const DoubleFactors f = _h.doubleFactors(_h.winner);
    switch (i) {
        case 0:
            return f.go;
        case 1:
            return f.mission();
        case 2:
            return f.shake;
        case 3:
            return f.nagari;
        case 4:
            return f.gwangbak;
        case 5:
            return f.pibak;
        case 6:
            return f.gobak;
        case 7:
            return f.meongbak;
        case 8:
            return f.push;
        default:
            // An index outside the nine rows gives 0, which showDetail would draw unlit.
            return 0;
    }
}

OOPopup* ResultPopup::showDetail() {
    DetailPopup* d = addChild(DetailPopup::create(false, false, false), kDetailZ);
    if (!d) return nullptr;
    d->setOnCreate([this, d](Node* panel) {
        const Size ps = panel->contentSize();
        // The cast drops a half unit so that the rows start on a whole number: a panel 705 high
        // gives 352 + 200 = 552.
        const float y0 = static_cast<float>(static_cast<int>(ps.height / 2) + 200);
        // Name and value share one box 160 wide, the name at its left side and the value at its
        // right.
        auto row = [&](float x, float y, const char* name, const std::string& value, bool lit) {
            const Color3B c = lit ? kBlue : kGrey;
            addPanelText(panel, name, 25, {160, 30}, {x, y}, c, TextHAlign::Left);
            addPanelText(panel, value, 25, {160, 30}, {x, y}, c, TextHAlign::Right);
        };
        for (int i = 0; i < 9; ++i) {
            // Rows are 40 apart, so the ninth stands at y0 - 320 and leaves room for the two lines
            // of the sum at y0 - 365 and y0 - 400.
            const float y = y0 - 40.0f * i;
            const int v = getDetailNumber(i);
            // A category without points shows the bare unit in grey; 3 points show as "3점" in
            // blue.
            row(ps.width / 4 + 10, y, getDetailString(i), v > 0 ? std::to_string(v) + "점" : "점", v >= 1);
            const int64_t d2 = getDetail2Number(i);
            // A factor of 1 changes nothing in the product, so it is drawn like an absent one;
            // from 2 upwards the number appears and the row is lit.
            row(3 * ps.width / 4 - 10, y, getDetail2String(i), d2 > 1 ? std::to_string(d2) + "배" : "배",
                d2 >= 2);
        }
        const int w = _h.winner;
        char line[96];
        // Writes out the sum from the values that init settled, such as "9점 x 4배", and the next
        // line gives "= 총 36점". The cast is needed because %lld expects long long, which int64_t
        // need not be. snprintf cuts off at the buffer's size.
        std::snprintf(line, sizeof line, "%d점 x %lld배", _h.score[w][0] + _h.goCount[w],
                      static_cast<long long>(_h.doubles[w]));
        // The panel is dark: the working of the sum is written light on it.
        addPanelText(panel, line, 20, {320, 30}, {200, y0 - 365}, colors::white, TextHAlign::Left);
        std::snprintf(line, sizeof line, "= 총 %lld점", static_cast<long long>(_h.totalScore));
        addPanelText(panel, line, 30, {320, 35}, {200, y0 - 400}, kBlue, TextHAlign::Left);
        // Inside the frame, right of the sum written at the foot of the panel.
        addAnswerButton(d, panel, "result/btn_ok.png", {ps.width / 2 + 115, 58});
    });
    OOPopup::runModalEntrance(d);
    return d;
}
