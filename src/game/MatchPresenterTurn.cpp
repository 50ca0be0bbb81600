/*
 * Plays one turn on the table, from the request for a card to the go-or-stop check, matching each
 * report of the flow with card movement, sound and effects. The human's choice, whether clicked or
 * automatic, passes through playHandPos, while the computer's goes straight from processStartTurn
 * to processThrow. The throw steps leave _thrownNode, _throwSlot and _checkThrowReport behind for
 * the bomb and shake animations. _waitingForCard and _busy decide when a click counts, so a step
 * that starts movement sets _busy first. Reports used inside call-backs are held by shared pointer
 * because the animations outlive the method that started them.
 */
#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "game/EffectLayer.h"
#include "game/MatchDisplays.h"
#include "game/MatchPresenter.h"
#include "game/MatchSound.h"
#include "game/OpponentSeat.h"
#include "game/PaeNode.h"
#include "game/TableView.h"
#include "player/Player.h"

using namespace engine;
namespace BL = BoardLayout;

// One turn, step by step. Each step runs the flow's step of the same name and continues from the
// call-back of its last animation.
// Index: start of a turn and the hint | the human's card | throw | flip | capture | pi |
// mission | end of the turn

// ==================================================================== start of a turn and the hint ====

void MatchPresenter::processStartTurn() {
    _busy = false;
    _table.setInTurn(true);
    _table.displays().updateScoreView();
    _table.displays().updateMoneyView();
    _table.updateEatArea();
    // A turn that starts again (after a skill, or for a fresh hint) is no new turn: no turn sound.
    const bool hadHint = _table.hintHandNode() != nullptr;
    // hadHint has to be read before this call, since the hint node is the only sign that the same
    // turn is starting again.
    _table.clearHint();

    const FlowReport& r = step();
    noteEnd(r);
    // With no question the flow has already picked the computer's card, so the turn goes on at
    // once; otherwise it stops here until playHandPos runs.
    if (r.question == Question::None) {
        // The computer has chosen inside the flow; its card is the one that left its hand.
        PaeNode* node = _table.findPaeInPot(_table.oppHandPot(), _flow.h.throwPae[0]);
        processThrow(node);
        return;
    }
    // A copy is kept because AutoThrowPae needs the whole report to work out its answer;
    // playHandPos drops it once a card is chosen.
    _questionReport = std::make_shared<FlowReport>(r);
    if (!hadHint) MatchSound::play("turn");
    if (!_handRegistered) {
        // The whole hand is marked only once. After that the mark follows single cards:
        // processThrow takes it off the played card and processCheckThrow puts it on a
        // replacement.
        for (PaeNode* n : _table.handPot()) n->setMyPae(true);
        _handRegistered = true;
    }
    // The hand stands in order before a card is chosen (a slide still under way goes on; a card
    // cannot be tapped before it rests in its slot).
    _table.closeUpHand(S(0.1f));
    _table.updateHandPae();
    _waitingForCard = true;
    showHint();
    // This has to come last: AutoThrowPae returns at once unless _waitingForCard and
    // _questionReport are both set, and it may play the card before this call returns.
    if (Player::autoOnOff == 1 || _policy.autoPlay) AutoThrowPae();
}

void MatchPresenter::showHint() {
    const MatchFlow::Hint hint = _flow.hint();
    _table.showHint(hint.handPos, hint.boardSlot);
}

// ================================================================================ the human's card ====

void MatchPresenter::onHandClicked(PaeNode* node) {
    // A click is dropped, not queued, while a card is moving, an effect is playing, the hand is
    // still settling or it is the other side's turn.
    if (!_waitingForCard || _busy || _effects.isPlaying() || _flow.h.now != 0 || _table.handSettling())
        return;
    const H2& h = _flow.h;
    const Vec2 at = node->position();
    // Only the first 10 - throwCnt places are tested: after three throws that is places 0 to 6.
    // Both the card number and the position must agree, so a card that has not reached its own
    // place gives no match.
    for (int i = 0; i < 10 - h.throwCnt; ++i) {
        // A card still on its way into the hand cannot be played yet.
        if (h.playerPaes[0][i] == node->paeNo() && BL::handRect(i).contains(at.x, at.y - 20)) {
            playHandPos(i);
            return;
        }
    }
}

void MatchPresenter::AutoThrowPae() {
    if (!_waitingForCard || !_questionReport) return;
    const int pos = _autoAnswer->answer(*_questionReport);
    // An answer outside 0 to 9, or a place holding 99 (no card), leaves the turn waiting, so the
    // human can still click.
    if (pos < 0 || pos >= 10 || _flow.h.playerPaes[0][pos] == 99) return;
    playHandPos(pos);
}

void MatchPresenter::throwCard(PaeNode* node, int slot, bool bonus, std::function<void()> then,
                               bool fromHand) {
    // Set before the motion starts, so no click gets through while the card is in the air.
    _busy = true;
    _motions.throwPae(node, slot, bonus, _eventCode, std::move(then), fromHand);
}

void MatchPresenter::playHandPos(int pos) {
    // The node is looked up before the flow is answered, because the search goes by the card
    // number that the hand holds at pos right now.
    PaeNode* node = _table.findPaeInPot(_table.handPot(), _flow.h.playerPaes[0][pos]);
    // Waiting ends and the stored question is dropped before answer() is called, so a second click
    // or another AutoThrowPae stops at its first check.
    _table.clearHint();
    _waitingForCard = false;
    _questionReport.reset();
    const FlowReport& r = answer(pos);
    if (r.next != FlowStep::Throw) return;  // refused; the question stays open
    processThrow(node);
}

// ========================================================================================== throw ====

void MatchPresenter::processThrow(PaeNode* node) {
    if (node && node->isMyPae()) node->setMyPae(false);
    const FlowReport& r = step();
    noteEnd(r);
    // The first move names the board slot the card is headed for; a report without moves falls
    // back to slot 0.
    const int slot = r.moveCount > 0 ? r.moves[0].slot : 0;
    // Kept in members because processCheckThrow, runBomb and runShake use the same card and slot
    // after this method has returned.
    _thrownNode = node;
    _throwSlot = slot;
    _busy = true;
    const int card = node ? node->paeNo() : 99;
    // A card of month 13 and card 51 fly first and are checked on landing. Any other card is
    // checked before it moves, because the result decides whether it gets the plain throw or the
    // bomb or shake animation. A missing node counts as 99 and also goes straight to the check.
    if (node && (_flow.h.month(card) == 13 || card == 51)) {
        throwCard(node, slot, true, [this] { processCheckThrow(); });
        return;
    }
    processCheckThrow();
}

void MatchPresenter::processCheckThrow() {
    auto r = std::make_shared<FlowReport>(step());
    noteEnd(*r);
    // runBomb reads the moves of this report to find the other cards that leave the hand with the
    // thrown one.
    _checkThrowReport = r;
    const int now = _flow.h.now;
    const int card = _thrownNode ? _thrownNode->paeNo() : 99;

    if (card != 99 && _flow.h.month(card) == 13) {
        // A bonus card: captured at once, a replacement comes from the pile, one pi may be taken.
        _motions.flyToPile(_thrownNode, now, S(0.1f), [this, now] { _table.arrangeEatPots(now); });
        // The moves may come in any order, so they are told apart by their zones: pile to hand is
        // the replacement and its hand slot, captured to captured is the pi taken. 99 in piCard
        // means none is taken.
        PaeNode* replacement = nullptr;
        int pos = _flow.h.throwPaePos;
        int piCard = 99;
        for (int i = 0; i < r->moveCount; ++i) {
            const CardMove& m = r->moves[i];
            if (m.from == Zone::Pile && m.to == Zone::Hand) {
                replacement = _table.findPaeInPot(_table.giriPot(), m.card);
                pos = m.slot;
            }
            if (m.from == Zone::Captured && m.to == Zone::Captured) piCard = m.card;
        }
        // Runs once the replacement has arrived, or right away if there is none. Each path through
        // it ends in one call of processJokerEnd, without which the turn would stall.
        auto takePi = [this, now, piCard, r] {
            if (piCard == 99) {
                processJokerEnd();
                return;
            }
            // processTakeOnePi: one pi from the opponent's pile.
            MatchSound::play("pae_eat");
            PaeNode* pi = nullptr;
            // The report gives only the card number, so the opponent's four captured piles are
            // searched until one has it.
            for (int k = 0; k < 4 && !pi; ++k) pi = _table.findPaeInPot(_table.eatPot(1 - now, k), piCard);
            if (!pi) {
                processJokerEnd();
                return;
            }
            _motions.flyToPile(pi, now, S(0.1f), [this, now] {
                _table.arrangeEatPots(0);
                _table.arrangeEatPots(1);
                (void)now;
                processJokerEnd();
            });
        };
        if (!replacement) {
            takePi();
            return;
        }
        // The node joins the hand before it flies, so it already belongs there when
        // processJokerEnd closes up the hand.
        _table.sendPae(_table.handOf(now), replacement);
        if (now == 0) replacement->setMyPae(true);
        // The computer's replacement flies into its fan; its back shows once it is there.
        OpponentSeat* seat = now == 1 ? _motions.seat() : nullptr;
        if (seat) seat->leaveFan(1);
        const Vec2 dest = now == 0 ? BL::handRestPos(pos) : Vec2{350, BL::kOppHandY};
        replacement->stopAllActions();
        replacement->setZOrder(_table.nextZ() + 400);
        FiniteActionList seq;
        seq.push_back(replacement->showShadow());
        seq.push_back(replacement->giriUpAction());
        seq.push_back(CallFunc::create([] { MatchSound::play("pae_move"); }));
        seq.push_back(ScaleBy::create(S(0.05f), 3));
        // The human's replacement turns over here, in mid-flight. Without a seat the computer's
        // turns over only after it has landed, and with a seat intoFan brings it in.
        if (now == 0) {
            seq.push_back(Spawn::create(replacement->flipAction2(S(0.1f), true),
                                        Sequence::create(DelayTime::create(S(0.1f)), CallFunc::create([] {
                                                             MatchSound::play("pae_move");
                                                         }))));
        }
        seq.push_back(DelayTime::create(S(0.05f)));
        if (seat) {
            seq.push_back(
                _motions.intoFan(replacement, _motions.fanIndexOf(pos), seat->backsShown() + 1, S(0.05f)));
            seq.push_back(DelayTime::create(S(0.1f)));
        } else {
            seq.push_back(Spawn::create(MoveTo::create(S(0.05f), dest),
                                        ScaleTo::create(S(0.05f), BL::kTableScaleX, BL::kTableScaleY)));
            if (now == 1) seq.push_back(replacement->flipAction(S(0.1f), true));
        }
        seq.push_back(replacement->hideShadow());
        seq.push_back(replacement->showShadowBack());
        seq.push_back(CallFunc::create(takePi));
        replacement->runAction(Sequence::create(std::move(seq)));
        return;
    }
    if (card == 51) {
        // The blank card left by a bomb is thrown and disappears; nothing lands on the board.
        if (_thrownNode) _table.sendPae(_table.gonePot(), _thrownNode);
        processOpenGiri();
        return;
    }
    // For codes 7 and 8 the card must not be thrown here: processThrowEvent hands it to runBomb or
    // runShake, which move it themselves.
    if (r->eventCode == 7 || r->eventCode == 8) {
        processThrowEvent();
        return;
    }
    throwCard(_thrownNode, _throwSlot, false, [this] { processThrowEvent(); });
}

// =========================================================================================== flip ====

void MatchPresenter::processOpenGiri() {
    auto r = std::make_shared<FlowReport>(step());
    noteEnd(*r);
    _busy = true;
    // With nothing to flip, or no node for the flipped card, the report is still passed on, so the
    // turn continues without an animation.
    if (r->moveCount == 0) {
        afterReport(*r);
        return;
    }
    const CardMove m = r->moves[0];
    PaeNode* node = _table.findPaeInPot(_table.giriPot(), m.card);
    if (!node) {
        afterReport(*r);
        return;
    }
    const int now = _flow.h.now;
    _motions.liftFromPile(node, [this, node, m, r, now] {
        if (m.to == Zone::Captured) {
            // A flipped bonus card when the played card found nothing: straight to the pi pile.
            _motions.flyToPile(node, now, S(0.05f), [this, node, r, now] {
                _table.arrangeEatPots(now);
                MatchSound::play("pae_hut");
                node->runAction(Sequence::create(DelayTime::create(S(0.05f)),
                                                 CallFunc::create([this, r] { afterReport(*r); })));
            });
            return;
        }
        _table.sendPae(_table.boardPot(), node);
        // Place 0 is the bottom of the slot, so anything above it means the card lands on others.
        // At place 0 with no further flip due it takes S(0.03f) to land; at place 1 it takes 0.02.
        const int place = _table.stackPlaceOf(m.slot, m.card);
        const BL::StackPlace p = BL::stackPlace(m.slot, place);
        const bool onCards = place > 0;
        const bool bonusOnSlot = r->next == FlowStep::OpenGiri;
        const float d = (bonusOnSlot || onCards) ? 0.02f : S(0.03f);
        // Code 4 gets the strong hit whatever lies below. Otherwise the soft "pae_hut" is for a
        // card landing on an empty slot while giriPae[1] is 99, and "pae_hit" covers the rest.
        const int code = r->eventCode;
        const char* land =
            code == 4 ? "pae_hit_strong" : (_flow.h.giriPae[1] == 99 && !onCards ? "pae_hut" : "pae_hit");
        node->runAction(
            Sequence::create(Spawn::create(MoveTo::create(d, p.pos), RotateTo::create(d, p.rotation),
                                           ScaleTo::create(d, BL::kTableScaleX, BL::kTableScaleY)),
                             node->hideShadow(), node->showShadowBack(), CallFunc::create([node, p, land] {
                                 node->setZOrder(p.z);
                                 MatchSound::play(land);
                             }),
                             node->throwEndEffect(onCards || bonusOnSlot), DelayTime::create(S(0.05f)),
                             CallFunc::create([this, r] { afterReport(*r); })));
    });
}

// ======================================================================================== capture ====

void MatchPresenter::processEat() {
    auto r = std::make_shared<FlowReport>(step());
    noteEnd(*r);
    const int now = _flow.h.now;
    std::vector<PaeNode*> moving;
    for (int i = 0; i < r->moveCount; ++i)
        if (PaeNode* n = _table.findPaeInPot(_table.boardPot(), r->moves[i].card)) moving.push_back(n);
    // When no captured card has a node on the board, the effects of the report are still played
    // before the turn moves on.
    if (moving.empty()) {
        playEffects(*r, [this, r] { afterReport(*r); });
        return;
    }
    MatchSound::play("pae_eat");
    // Counts the nodes found, not the moves reported; a card without a node would never land and
    // the count would never reach zero. With three cards it goes 3, 2, 1, 0, and only the last
    // landing arranges the piles and starts the effects.
    auto left = std::make_shared<int>(static_cast<int>(moving.size()));
    for (PaeNode* n : moving) {
        _motions.flyToPile(n, now, S(0.1f), [this, n, left, r, now] {
            n->runAction(Sequence::create(DelayTime::create(S(0.1f)), CallFunc::create([this, left, r, now] {
                                              if (--*left > 0) return;
                                              _table.arrangeEatPots(now);
                                              playEffects(*r, [this, r] { afterReport(*r); });
                                          })));
        });
    }
}

// ============================================================================================= pi ====

void MatchPresenter::processTakePis() {
    auto r = std::make_shared<FlowReport>(step());
    noteEnd(*r);
    const int now = _flow.h.now;
    // The hand closes up over the played card's place as the pi changes hands.
    _table.closeUpHand(S(0.1f));
    _table.updateBoardPot();
    std::vector<PaeNode*> moving;
    // Each move is looked for in all four of the opponent's piles, and cards that are not found
    // are left out of the wait.
    for (int i = 0; i < r->moveCount; ++i)
        for (int k = 0; k < 4; ++k)
            if (PaeNode* n = _table.findPaeInPot(_table.eatPot(1 - now, k), r->moves[i].card))
                moving.push_back(n);
    if (moving.empty()) {
        afterReport(*r);
        return;
    }
    auto left = std::make_shared<int>(static_cast<int>(moving.size()));
    for (PaeNode* n : moving) {
        n->runAction(Sequence::create(DelayTime::create(S(0.1f)), CallFunc::create([this, n, left, r, now] {
                                          _motions.flyToPile(n, now, S(0.1f), [this, left, r] {
                                              if (--*left > 0) return;
                                              // Both sides are arranged, since one pile has lost
                                              // cards and the other has gained them.
                                              _table.arrangeEatPots(0);
                                              _table.arrangeEatPots(1);
                                              afterReport(*r);
                                          });
                                      })));
    }
}

// ======================================================================================== mission ====

void MatchPresenter::processCheckMission() {
    auto r = std::make_shared<FlowReport>(step());
    noteEnd(*r);
    _table.displays().updateMissionView();
    if (!r->missionCompleted) {
        afterReport(*r);
        return;
    }
    MatchSound::play("mission_success");
    // Remembered for processEndTurn, which makes the video offer only after a mission completed in
    // this turn.
    _missionJustDone = true;
    _table.displays().stampAnimation([this, r] { afterReport(*r); });
}

// ================================================================================ end of the turn ====

void MatchPresenter::processEndTurn() {
    _table.arrangeEatPots(0);
    _table.arrangeEatPots(1);
    // The flag is cleared before the offer because the offer's call-back enters this method again;
    // left set, it would bring up the offer a second time. While an accepted offer is pending the
    // flow has not been stepped, so the end-of-turn step runs only on that second entry.
    if (_missionJustDone) {
        // The jackpot-mission offer: a video may multiply the mission just completed; the turn waits.
        _missionJustDone = false;
        // Auto play declines video offers: they would wait for someone to watch.
        if (!_policy.autoAnswer && _links.videoOffer && _links.videoOffer(2, [this] { processEndTurn(); }))
            return;
    }
    auto r = std::make_shared<FlowReport>(step());
    noteEnd(*r);
    _table.displays().updateScoreView();
    // For go or stop the turn pauses in the dialog, and answerHuman picks it up again with the
    // report that follows the answer.
    if (r->question == Question::GoStop) {
        askHuman(*r);
        return;
    }
    playEffects(*r, [this, r] { afterReport(*r); });
}
