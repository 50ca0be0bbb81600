#include "engine/AtlasLabel.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "game/MatchPresenter.h"
#include "game/MatchSound.h"
#include "platform/util/OddUtil.h"
#include "player/Player.h"
#include "popups/AutoDeadPopup.h"
#include "popups/GoStopPopup.h"
#include "popups/GukjinQuestion.h"
#include "popups/InMatchText.h"
#include "popups/NoticePopup.h"
#include "popups/SelPaePopup.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"
#include "widgets/OOWidgetUtil.h"

using namespace engine;

// The questions the human is asked during a match, and the notices: each opens its dialog and feeds
// the answer back to the flow. With the auto policy of the command line the dialog still opens (so it
// can be seen), and the policy's answer is given through the dialog's own buttons a moment later.

namespace {
constexpr float kAutoAnswerDelay = 0.6f;
const char* const kAutoAnswerTimer = "autoAnswer";
}  // namespace

void MatchPresenter::askHuman(const FlowReport& r) {
    _busy = false;
    const H2& h = _flow.h;
    const int autoValue = _policy.autoAnswer ? _autoAnswer->answer(r) : -1;
    // The human may answer first (a tap, the back key): answerHuman() then cancels this timer, and
    // the dialog, which closes on its answer, is touched only while it is still the open one.
    auto later = [this](Node* dialog, std::function<void()> fn) {
        _stage.scheduleOnce(
            kAutoAnswerTimer,
            [this, dialog, fn](float) {
                if (_openDialog == dialog) fn();
            },
            kAutoAnswerDelay);
    };
    switch (r.question) {
        case Question::GoStop:
        case Question::President: {
            auto popup = GoStopPopup::create(r.questionValue, h.goCount[0] + 1, h.doubles[0]);
            if (!popup) {
                answerHuman(autoValue >= 0 ? autoValue : 0);
                return;
            }
            popup->onAnswer = [this](GoStopAnswer a) { answerHuman(answerValue(a)); };
            GoStopPopup* p = _stage.addChild(std::move(popup));
            MatchSound::play("gostop");
            OOPopup::runModalEntrance(p, r.step == FlowStep::PreStage ? OOPopup::modalMode : 1);
            _openDialog = p;
            if (autoValue >= 0) later(p, [p, autoValue] { p->answer(goStopAnswer(autoValue)); });
            return;
        }
        case Question::SamePae: {
            const int slot = r.questionSlot;
            auto popup = SelPaePopup::create(&_stage, h.boardPaes[slot][0], h.boardPaes[slot][1]);
            if (!popup) {
                answerHuman(autoValue >= 0 ? autoValue : 1);
                return;
            }
            // The popup names the card taken; the flow wants the index of the card that stays.
            popup->onAnswer = [this](int choice) { answerHuman(choice == 0 ? 1 : 0); };
            SelPaePopup* p = _stage.addChild(std::move(popup));
            OOPopup::runModalEntrance(p, 1);
            _openDialog = p;
            if (autoValue >= 0) later(p, [p, autoValue] { p->answer(autoValue == 0 ? 1 : 0); });
            return;
        }
        case Question::Move9P: {
            auto popup = NoticePopup::create(true, false, false);
            if (!popup) {
                answerHuman(autoValue >= 0 ? autoValue : 0);
                return;
            }
            NoticePopup* p = _stage.addChild(std::move(popup));
            auto done = std::make_shared<bool>(false);
            auto pick = [this, p, done](int v) {
                if (*done) return;
                *done = true;
                p->removeFromParent();
                answerHuman(v);
            };
            p->setOnCreate([p, pick](Node* panel) {
                GukjinQuestion::fill(panel, pick,
                                     [p] { OOWidgetUtil::setAllVisible(p->backdrop(), false, true); });
            });
            MatchSound::play("popup");
            OOPopup::runModalEntrance(p, 1);
            _openDialog = p;
            if (autoValue >= 0) later(p, [pick, autoValue] { pick(autoValue); });
            return;
        }
        case Question::ChooseCard:
        case Question::None:
            break;
    }
}

void MatchPresenter::answerHuman(int value) {
    _openDialog = nullptr;
    _stage.unschedule(kAutoAnswerTimer);
    auto r = std::make_shared<FlowReport>(answer(value));
    noteEnd(*r);
    _busy = true;
    auto go = [this, r] { playEffects(*r, [this, r] { afterReport(*r); }); };
    if (r->moveCount > 0 && r->moves[0].card == 32) {
        runMove9P(0, go);
        return;
    }
    go();
}

void MatchPresenter::showPaymentNotice(const Payment& p, std::function<void()> then) {
    static const char* kImages[5] = {"", "popup/first_bbuk/1bbuk.png", "popup/first_bbuk/2bbuk.png",
                                     "popup/first_bbuk/3bbuk.png", "popup/first_ddadak/title.png"};
    auto popup = AutoDeadPopup::create(1.5f, false, false);
    if (!popup || p.notice < 1 || p.notice > 4) {
        then();
        return;
    }
    const int64_t amount = static_cast<int64_t>(p.multiple) * Player::boardMoney;
    popup->setOnCreate([notice = p.notice, amount](Node* n) {
        Sprite* img = n->addChild(Sprite::create(kImages[notice]));
        if (!img) return;
        img->setPosition(240, 400);
        const Size s = img->contentSize();
        if (auto* num = img->addChild(AtlasLabel::create(OddUtil::getKMoney(amount, true, false),
                                                         "popup/first_bbuk/num.png", 19, 35, '*'))) {
            num->setAnchorPoint({0.5f, 0});
            num->setPosition(s.width / 2, 60);
        }
    });
    popup->onClose = std::move(then);
    AutoDeadPopup* d = _stage.addChild(std::move(popup));
    OOPopup::runModalEntrance(d, 1);
}
