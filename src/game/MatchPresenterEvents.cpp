#include <algorithm>

#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "game/EffectLayer.h"
#include "game/EventVoice.h"
#include "game/MatchDisplays.h"
#include "game/MatchPresenter.h"
#include "game/MatchSound.h"
#include "game/OpponentSeat.h"
#include "game/PaeNode.h"
#include "game/TableView.h"
#include "platform/HostBridge.h"
#include "player/LadderRun.h"
#include "player/Prefs.h"

using namespace engine;
namespace BL = BoardLayout;

// The events of a turn: what the played card and the flipped card set off, the announcements, card 32,
// the effects and payments they carry, and the item skills.
// Index: bonus card end | throw event (bbuk pile, choice, bomb, shake) | flip event | announcements |
// card 32 | effects and payments | skills

// ============================================================================== bonus card end ====

void MatchPresenter::processJokerEnd() {
    auto r = std::make_shared<FlowReport>(step());
    noteEnd(*r);
    // The replacement card slides into its sorted place with the rest of the hand.
    _table.closeUpHand(S(0.1f));
    if (_flow.h.now == 0) _table.updateHandPae();
    playEffects(*r, [this, r] {
        if (r->question != Question::None) {
            askHuman(*r);
            return;
        }
        afterReport(*r);
    });
}

// ==================================================================================== throw event ====

void MatchPresenter::processThrowEvent() {
    auto r = std::make_shared<FlowReport>(step());
    noteEnd(*r);
    auto rest = [this, r] {
        playEffects(*r, [this, r] {
            if (r->question != Question::None) {
                askHuman(*r);
                return;
            }
            afterReport(*r);
        });
    };
    if (r->eventCode == 7) {
        runBomb(rest);
        return;
    }
    if (r->eventCode == 8) {
        runShake(rest);
        return;
    }
    rest();
}

void MatchPresenter::runBomb(std::function<void()> then) {
    const int now = _flow.h.now;
    const int slot = _throwSlot;
    auto& hand = _table.handOf(now);
    std::vector<PaeNode*> cards{_thrownNode};
    if (_checkThrowReport) {
        const FlowReport& c = *_checkThrowReport;
        for (int i = 0; i < c.moveCount; ++i) {
            const CardMove& m = c.moves[i];
            if (m.from == Zone::Hand && m.to == Zone::Board) {
                PaeNode* n = _table.findPaeInPot(hand, m.card);
                if (!n) continue;
                // A blank card takes the bomb card's place in the hand (in the computer's fan, a back).
                PaeNode* blank = _table.newBombBlank();
                blank->setOpen(true);
                blank->setPosition(n->position());
                if (now == 1 && _motions.seat()) blank->setVisible(false);
                hand.push_back(blank);
                if (now == 0) blank->setMyPae(true);
                cards.push_back(n);
            }
        }
    }
    // The bomb goes off as the first card lands; the other two are still on their way.
    auto pending = std::make_shared<std::function<void()>>(std::move(then));
    auto goOff = [pending] {
        auto fn = std::move(*pending);
        *pending = nullptr;
        if (fn) fn();
    };
    // The computer's bomb leaves its fan: the played card from its own back, each of the others from
    // the back its blank has taken (hidden until it sets off, as the fan still shows it), all turned
    // face up as they rise.
    const bool fromFan = now == 1 && _motions.seat();
    const int shown = fromFan ? _motions.seat()->backsShown() : 0;
    const int playedBack = fromFan ? _motions.fanIndexOf(_flow.h.throwPaePos) : 0;
    bool thrown = false;
    for (size_t i = 0; i < cards.size(); ++i) {
        PaeNode* n = cards[i];
        if (!n) continue;
        thrown = true;
        if (n->isMyPae()) n->setMyPae(false);
        _table.sendPae(_table.boardPot(), n);
        const BL::StackPlace p = BL::stackPlace(slot, _table.stackPlaceOf(slot, n->paeNo()));
        n->stopAllActions();
        if (fromFan) {
            if (i == 0)
                _motions.putOnFan(n, playedBack, shown + 1);
            else
                _motions.putOnFan(n, std::min(playedBack + static_cast<int>(i) - 1, shown - 1), shown);
            n->setVisible(i == 0);
        }
        const Vec2 from = n->position();
        const Vec2 quarter = from + (p.pos - from) * 0.25f;
        n->setZOrder(_table.nextZ() + 400);
        auto rise = [&]() -> std::unique_ptr<FiniteTimeAction> {
            if (!fromFan) return Spawn::create(MoveTo::create(S(0.1f), quarter), ScaleBy::create(S(0.1f), 4));
            return Spawn::create(MoveTo::create(S(0.1f), quarter),
                                 ScaleTo::create(S(0.1f), 4 * BL::kTableScaleX, 4 * BL::kTableScaleY),
                                 n->flipAction2(S(0.1f), p.pos.x < from.x));
        };
        FiniteActionList seq;
        seq.push_back(DelayTime::create(S(0.1f) * static_cast<float>(i)));
        if (fromFan) seq.push_back(Show::create());
        seq.push_back(n->showShadow());
        if (i == 0)
            seq.push_back(
                Spawn::create(rise(), Sequence::create(DelayTime::create(S(0.1f)),
                                                       CallFunc::create([] { MatchSound::play("bomb"); }))));
        else
            seq.push_back(rise());
        seq.push_back(
            Spawn::create(RotateTo::create(S(0.07f), p.rotation), MoveTo::create(S(0.07f), p.pos),
                          fromFan ? std::unique_ptr<FiniteTimeAction>(
                                        ScaleTo::create(S(0.07f), BL::kTableScaleX, BL::kTableScaleY))
                                  : std::unique_ptr<FiniteTimeAction>(ScaleBy::create(S(0.07f), 0.25f))));
        seq.push_back(n->hideShadow());
        seq.push_back(CallFunc::create([n, p] { n->setZOrder(p.z); }));
        seq.push_back(n->showShadowBack());
        seq.push_back(DelayTime::create(S(0.01f)));
        seq.push_back(CallFunc::create(goOff));
        n->runAction(Sequence::create(std::move(seq)));
    }
    if (!thrown) goOff();  // no card to throw: nothing to wait for
}

void MatchPresenter::runShake(std::function<void()> then) {
    if (!_thrownNode) {
        then();
        return;
    }
    const int now = _flow.h.now;
    const int month = _flow.h.month(_thrownNode->paeNo());
    auto& hand = _table.handOf(now);
    std::vector<PaeNode*> cards{_thrownNode};
    for (PaeNode* n : hand)
        if (n != _thrownNode && _flow.h.month(n->paeNo()) == month && cards.size() < 3) cards.push_back(n);
    std::sort(cards.begin(), cards.end(), [](PaeNode* a, PaeNode* b) { return a->paeNo() < b->paeNo(); });
    // The computer shows its three cards out of its fan, face up, and puts the two it keeps back.
    OpponentSeat* seat = now == 1 ? _motions.seat() : nullptr;
    const int shown = seat ? seat->backsShown() : 0;
    if (seat) {
        _table.sendPae(_table.boardPot(), _thrownNode);  // it has left the hand; the others still hold
        seat->leaveFan(static_cast<int>(cards.size()) - 1);
    }
    auto left = std::make_shared<int>(static_cast<int>(cards.size()));
    auto after = [this, cards, left, then, seat, shown] {
        if (--*left > 0) return;
        // The played card goes to the board; the two others go back into the hand.
        int back = 0;
        for (PaeNode* n : cards) {
            if (n == _thrownNode) continue;
            if (seat) {
                n->runAction(Spawn::create(n->flipAction2(S(0.15f), true),
                                           _motions.intoFan(n, shown - 2 + back++, shown, S(0.15f))));
                continue;
            }
            const Vec2 home = n->getHome();
            n->runAction(EaseExponentialIn(MoveTo::create(S(0.15f), home)));
        }
        throwCard(
            _thrownNode, _throwSlot, false,
            [this, then] {
                _thrownNode->runAction(_thrownNode->showShadowBack());
                then();
            },
            !seat);
    };
    for (size_t i = 0; i < cards.size(); ++i) {
        PaeNode* n = cards[i];
        n->setHome(n->position());
        Vec2 to;
        const int z = n->zOrder();
        n->stopAllActions();
        if (seat) {
            // Out of the fan, each from a back of its own, the played card from the one it left; shown
            // beside the seat rather than over it.
            const int idx = n == _thrownNode ? _motions.fanIndexOf(_flow.h.throwPaePos)
                                             : std::min(static_cast<int>(i), shown);
            _motions.putOnFan(n, idx, shown + 1);
            to = {190 + 70.0f * static_cast<float>(i), 700};
        } else if (now == 1) {
            n->setPosition(250 + 70.0f * static_cast<float>(i), 900);
            to = {n->position().x, 700};
        } else {
            to = {60 + 91.0f * static_cast<float>(i), 256};
        }
        n->setZOrder(_table.nextZ() + 400);
        FiniteActionList seq;
        seq.push_back(n->showShadow());
        seq.push_back(CallFunc::create([] {
            if (Prefs::vibration) HostBridge::vibrate();
        }));
        if (i == 0)
            seq.push_back(CallFunc::create([this, now] {
                _stage.runAction(Sequence::create(DelayTime::create(S(0.1f)), CallFunc::create([now] {
                                                      MatchSound::play("heun");
                                                      EventVoice::callOut(now == 0, "voice_shake");
                                                  })));
            }));
        if (seat)
            seq.push_back(
                Spawn::create(MoveTo::create(S(0.1f), to),
                              ScaleTo::create(0.1f, 1.3f * BL::kTableScaleX, 1.3f * BL::kTableScaleY),
                              n->flipAction2(std::min(0.1f, S(0.1f)), to.x < 240)));
        else
            seq.push_back(Spawn::create(MoveTo::create(S(0.1f), to), ScaleBy::create(0.1f, 1.3f)));
        for (float a : {-40.0f, 45.0f, -55.0f, 65.0f}) seq.push_back(RotateTo::create(0.085f, a));
        seq.push_back(RotateTo::create(0.063f, 0));
        if (seat)
            seq.push_back(ScaleTo::create(0.1f, BL::kTableScaleX, BL::kTableScaleY));
        else
            seq.push_back(ScaleBy::create(0.1f, 1 / 1.3f));
        seq.push_back(n->hideShadow());
        seq.push_back(CallFunc::create([n, z] { n->setZOrder(z); }));
        seq.push_back(CallFunc::create(after));
        n->runAction(Sequence::create(std::move(seq)));
    }
}

// ===================================================================================== flip event ====

void MatchPresenter::processGiriEvent() {
    auto r = std::make_shared<FlowReport>(step());
    noteEnd(*r);
    applyPayment(*r);
    if (r->eventCode == 1 && Prefs::vibration) HostBridge::vibrate();  // every bbuk, paid or not
    playEffects(*r, [this, r] {
        if (r->question != Question::None) {
            MatchSound::play("popup");
            askHuman(*r);
            return;
        }
        afterReport(*r);
    });
}

// ================================================================================== announcements ====

void MatchPresenter::processJokboEvent() {
    auto r = std::make_shared<FlowReport>(step());
    noteEnd(*r);
    playEffects(*r, [this, r] { afterReport(*r); });
}

// ======================================================================================== card 32 ====

void MatchPresenter::process9P() {
    auto r = std::make_shared<FlowReport>(step());
    noteEnd(*r);
    _table.displays().updateScoreView();
    if (r->question == Question::Move9P) {
        askHuman(*r);
        return;
    }
    if (r->moveCount > 0) {
        runMove9P(r->moves[0].player, [this, r] { afterReport(*r); });
        return;
    }
    afterReport(*r);
}

void MatchPresenter::runMove9P(int player, std::function<void()> then) {
    PaeNode* n = _table.findPaeInPot(_table.eatPot(player, EAT_YOL), 32);
    if (!n) {
        then();
        return;
    }
    _motions.flyToPile(n, player, S(0.15f), [this, player, then] {
        _table.arrangeEatPots(player);
        then();
    });
}

// ========================================================================== effects and payments ====

void MatchPresenter::playEffects(const FlowReport& r, std::function<void()> then) {
    playEffectsFrom(std::make_shared<FlowReport>(r), 0, std::move(then));
}

void MatchPresenter::playEffectsFrom(std::shared_ptr<FlowReport> r, int i, std::function<void()> then) {
    if (i >= r->effectCount) {
        then();
        return;
    }
    const EffectCall e = r->effects[i];
    _effects.run(
        e.effect,
        [this, r, i, then] {
            // The money changes hands when the payment shows: with its notice, which follows the
            // event's own effect before anything else, or as the effect ends.
            if (i == 0 && r->hasPayment) _table.displays().updateMoneyView();
            if (i == 0 && r->hasPayment && r->payment.notice != 0) {
                showPaymentNotice(r->payment, [this, r, then] { playEffectsFrom(r, 1, then); });
                return;
            }
            playEffectsFrom(r, i + 1, then);
        },
        e.arg);
}

void MatchPresenter::applyPayment(const FlowReport& r) {
    if (!r.hasPayment) return;
    // The records change (and are saved) at once; the money on the table follows when the payment
    // is shown (playEffectsFrom), so the figure never moves before the player sees why.
    LadderRun::instantPayment(r.payment.payee, r.payment.multiple);
    Prefs::savePlayerSetting();
    if (r.effectCount == 0) _table.displays().updateMoneyView();
}

// ========================================================================================= skills ====

bool MatchPresenter::runSkill(int skill) {
    if (!_waitingForCard || _busy || _effects.isPlaying()) return false;
    if (_links.beforeStep) _links.beforeStep(_flow.nextStep());
    auto r = std::make_shared<FlowReport>(_flow.runSkill(skill));
    stepped(r.get());
    if (r->moveCount == 0) return false;  // nothing to take: the turn keeps waiting for a card
    // The hint stays until the turn starts again: that is the same turn, so it brings no turn sound.
    _waitingForCard = false;
    _questionReport.reset();
    _busy = true;
    auto end = [this, r] {
        _table.arrangeEatPots(0);
        _table.arrangeEatPots(1);
        afterReport(*r);
    };
    // Every card flies at once. Taking one kind ends when its last card lands; taking everything
    // ends a fixed while after the last card set off, however many cards there were.
    const bool takesAll = skill == 3;
    auto left = std::make_shared<int>(r->moveCount);
    for (int i = 0; i < r->moveCount; ++i) {
        PaeNode* n = nullptr;
        for (int k = 0; k < 4 && !n; ++k) n = _table.findPaeInPot(_table.eatPot(1, k), r->moves[i].card);
        if (!n) {
            --*left;
            continue;
        }
        _motions.flyToPile(n, 0, S(0.1f), [left, takesAll, end] {
            if (--*left > 0 || takesAll) return;
            end();
        });
    }
    if (takesAll) {
        _stage.scheduleOnce(
            "skillEnd", [end](float) { end(); }, kTakeAllSeconds);
        return true;
    }
    if (*left == 0) end();
    return true;
}
