/*
 * Shows one turn on the table: each process step takes one _flow.step(), which returns the card
 * moves, finds the nodes of those cards, animates them and continues from the call-back of the
 * last animation. afterReport and runNext close the loop by turning the report's next step into
 * the next call. The human's turn halts in processStartTurn until playHandPos gives the flow its
 * answer; _waitingForCard and _busy keep clicks out the rest of the time. _thrownNode and
 * _throwSlot carry the played card from processThrow to processCheckThrow. A step taken twice, or
 * not at all, would leave the screen and the flow apart.
 */
#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "game/EffectLayer.h"
#include "game/GameRoomScene.h"
#include "game/JackpotOffer.h"
#include "game/MatchDisplays.h"
#include "game/PaeNode.h"
#include "player/Player.h"

using namespace engine;
namespace BL = BoardLayout;

// One turn, step by step. Each step runs the flow's step of the same name and continues from the
// call-back of its last animation.
// Index: dispatch | start of a turn and the hint | the human's card | throw | flip | capture | pi |
// mission | end of the turn

// ======================================================================================= dispatch ====

void GameRoomScene::runNext(FlowStep next) {
    // Steps with nothing to animate get back here within the same call stack; the others arrive
    // from an action's call-back on a later frame.
    switch (next) {
        case FlowStep::PreStage: processPreStage(); break;
        case FlowStep::StartTurn: processStartTurn(); break;
        case FlowStep::Throw: break;  // a card is chosen first (processThrow takes it)
        case FlowStep::CheckThrow: processCheckThrow(); break;
        case FlowStep::JokerEnd: processJokerEnd(); break;
        case FlowStep::ThrowEvent: processThrowEvent(); break;
        case FlowStep::OpenGiri: processOpenGiri(); break;
        case FlowStep::GiriEvent: processGiriEvent(); break;
        case FlowStep::Eat: processEat(); break;
        case FlowStep::TakePis: processTakePis(); break;
        case FlowStep::CheckMission: processCheckMission(); break;
        case FlowStep::JokboEvent: processJokboEvent(); break;
        case FlowStep::Card9P: process9P(); break;
        case FlowStep::EndTurn: processEndTurn(); break;
        case FlowStep::Result: processResult(); break;
        case FlowStep::Done: finishDeal(false); break;
    }
}

// _lastEnd changes only on a real reason, so it outlasts later reports that carry None. _eventCode
// also keeps its value through reports without an event, except at CheckThrow and OpenGiri, where
// even H2E_NONE is stored and so wipes the code of the card before.
void GameRoomScene::noteEnd(const FlowReport& r) {
    if (r.end != EndReason::None) _lastEnd = r.end;
    if (r.eventCode != H2E_NONE || r.step == FlowStep::CheckThrow || r.step == FlowStep::OpenGiri)
        _eventCode = r.eventCode;
}

void GameRoomScene::afterReport(const FlowReport& r) {
    // Done is caught here, ahead of runNext, because the report still tells which step ended the
    // deal: PreStage passes false to finishDeal, any other step passes true.
    if (r.next == FlowStep::Done) {
        // A drawn deal; the one after ten cycles also re-computes the stake.
        finishDeal(r.step != FlowStep::PreStage);
        return;
    }
    runNext(r.next);
}

// ==================================================================== start of a turn and the hint ====

void GameRoomScene::processStartTurn() {
    _busy = false;
    _inTurn = true;
    _displays->updateScoreView();
    _displays->updateMoneyView();
    updateEatArea();
    // Read before clearHint() nulls the pointer. It keeps the turn sound from playing again when
    // this step runs while a hint is still up.
    const bool hadHint = _hintHandNode != nullptr;
    clearHint();

    const FlowReport& r = _flow.step();
    noteEnd(r);
    if (r.question == Question::None) {
        // The computer has chosen inside the flow; its card is the one that left its hand.
        PaeNode* node = findPaeInPot(_oppHandPot, _flow.h.throwPae[0]);
        processThrow(node);
        return;
    }
    // A copy, because the answer comes later, from a click or from AutoThrowPae, which hands this
    // report to _autoAnswer.
    _questionReport = std::make_shared<FlowReport>(r);
    if (!hadHint) sound("turn");
    // The whole hand is marked once; a card drawn later as a replacement is marked on its own in
    // processCheckThrow.
    if (!_handRegistered) {
        for (PaeNode* n : _handPot) n->setMyPae(true);
        _handRegistered = true;
    }
    updateHandPaePos();
    updateHandPae();
    // This flag and the hint both come before AutoThrowPae: without the flag it would return at
    // once, and a hint shown after it would mark a card that has already been played.
    _waitingForCard = true;
    showHint();
    if (Player::autoOnOff == 1 || _options.autoPlay) AutoThrowPae();
}

// Marks the suggested hand card and, when there is one, the board card it goes with. The value 99
// stands for no position or no slot. Each lookup that fails ends the method, so a hand mark may
// stand without a board mark.
void GameRoomScene::showHint() {
    const MatchFlow::Hint hint = _flow.hint();
    if (hint.handPos == 99) return;
    const int card = _flow.h.playerPaes[0][hint.handPos];
    _hintHandNode = findPaeInPot(_handPot, card);
    if (!_hintHandNode) return;
    // One pulse is 0.4 s down to opacity 128 and 0.4 s back to 255, repeated until the mark is
    // removed. Each call builds a new action, as each mark needs its own.
    auto pulse = [] {
        return RepeatForever::create(Sequence::create(FadeTo::create(0.4f, 128), FadeTo::create(0.4f, 255)));
    };
    if (auto mark = Sprite::create("game/recommand.png")) {
        mark->setPosition(PaeNode::kWidth / 2, PaeNode::kHeight / 2);
        mark->runAction(pulse());
        // As a child of the card the mark moves along with it; tag 0 is how clearHint() finds it
        // again.
        _hintHandNode->addChild(std::move(mark), 20, 0);
    }
    if (hint.boardSlot == 99) return;
    // The last card of the slot is the one on top: three cards give index 2, and an empty slot
    // gives -1, which ends the method.
    const int top = _flow.h.boardSlotCount(hint.boardSlot) - 1;
    if (top < 0) return;
    _hintBoardNode = findPaeInPot(_boardPot, _flow.h.boardPaes[hint.boardSlot][top]);
    if (!_hintBoardNode) return;
    if (auto mark = Sprite::create("game/recommand.png")) {
        // This mark is added to the board layer, not to the card, so it has to copy the card's
        // position and rotation, and clearHint() needs its own pointer to remove it.
        mark->setPosition(_hintBoardNode->position());
        mark->setRotation(_hintBoardNode->rotation());
        mark->setScale(0.7f);
        mark->runAction(pulse());
        _hintBoardMark = _boardLayer->addChild(std::move(mark), 200, 1);
    }
}

// Nulls all three pointers after removing the marks, so a second call, or a call without a hint,
// does nothing.
void GameRoomScene::clearHint() {
    if (_hintHandNode) _hintHandNode->removeChildByTag(0);
    if (_hintBoardMark) _hintBoardMark->removeFromParent();
    _hintBoardMark = nullptr;
    _hintHandNode = _hintBoardNode = nullptr;
}

// ================================================================================ the human's card ====

void GameRoomScene::onHandClicked(PaeNode* node) {
    // A click counts only while a card is awaited, nothing is moving, no effect plays and the turn
    // belongs to side 0, the human.
    if (!_waitingForCard || _busy || _effectLayer->isPlaying() || _flow.h.now != 0) return;
    const H2& h = _flow.h;
    const Vec2 at = node->position();
    // The hand shrinks by one with each throw counted: with throwCnt at 3, positions 0 to 6 are
    // searched. The loop turns the clicked node into a hand position, which is what the flow takes
    // as an answer.
    for (int i = 0; i < 10 - h.throwCnt; ++i) {
        // A card still on its way into the hand cannot be played yet.
        if (h.playerPaes[0][i] == node->paeNo() && BL::handRect(i).contains(at.x, at.y - 20)) {
            playHandPos(i);
            return;
        }
    }
}

void GameRoomScene::AutoThrowPae() {
    if (!_waitingForCard || !_questionReport) return;
    const int pos = _autoAnswer->answer(*_questionReport);
    // The range is tested before the array is read. An answer outside 0 to 9, or one that names an
    // empty place (99), plays nothing and leaves the turn waiting for a click.
    if (pos < 0 || pos >= 10 || _flow.h.playerPaes[0][pos] == 99) return;
    playHandPos(pos);
}

void GameRoomScene::playHandPos(int pos) {
    // The node is looked up before _flow.answer(pos), while playerPaes still holds the card at
    // that position.
    PaeNode* node = findPaeInPot(_handPot, _flow.h.playerPaes[0][pos]);
    clearHint();
    _waitingForCard = false;
    _questionReport.reset();
    const FlowReport& r = _flow.answer(pos);
    if (r.next != FlowStep::Throw) return;  // refused; the question stays open
    processThrow(node);
}

// ========================================================================================== throw ====

void GameRoomScene::processThrow(PaeNode* node) {
    if (node && node->isMyPae()) node->setMyPae(false);
    const FlowReport& r = _flow.step();
    noteEnd(r);
    // A report without moves has no moves[0] to read, so the slot falls back to 0.
    const int slot = r.moveCount > 0 ? r.moves[0].slot : 0;
    // Kept for processCheckThrow, which may run only after the throw animation has ended.
    _thrownNode = node;
    _throwSlot = slot;
    // Stays set through the animations of the turn; the next processStartTurn clears it.
    _busy = true;
    const int card = node ? node->paeNo() : 99;
    // Month 13 and card 51 do not stay on the board, so their throw is shown before the check. For
    // other cards the check comes first, because its event code decides whether the plain throw is
    // shown at all.
    if (node && (_flow.h.month(card) == 13 || card == 51)) {
        runThrowPae(node, slot, true, [this] { processCheckThrow(); });
        return;
    }
    processCheckThrow();
}

void GameRoomScene::processCheckThrow() {
    // The copy is shared with the call-backs, which run after this method has returned.
    auto r = std::make_shared<FlowReport>(_flow.step());
    noteEnd(*r);
    _checkThrowReport = r;
    const int now = _flow.h.now;
    const int card = _thrownNode ? _thrownNode->paeNo() : 99;

    if (card != 99 && _flow.h.month(card) == 13) {
        // A bonus card: captured at once, a replacement comes from the pile, one pi may be taken.
        flyToPile(_thrownNode, now, S(0.1f), [this, now] { arrangeEatPots(now); });
        PaeNode* replacement = nullptr;
        int pos = _flow.h.throwPaePos;
        int piCard = 99;
        // The moves are told apart by their zones, not by their order. Pile to Hand gives the
        // replacement and its position, Captured to Captured gives the pi; when one is absent, the
        // defaults set above remain.
        for (int i = 0; i < r->moveCount; ++i) {
            const CardMove& m = r->moves[i];
            if (m.from == Zone::Pile && m.to == Zone::Hand) {
                replacement = findPaeInPot(_giriPot, m.card);
                pos = m.slot;
            }
            if (m.from == Zone::Captured && m.to == Zone::Captured) piCard = m.card;
        }
        // Each way through leads to processJokerEnd() once: no pi to take, its node not found, or
        // the pi landed.
        auto takePi = [this, now, piCard, r] {
            if (piCard == 99) {
                processJokerEnd();
                return;
            }
            // processTakeOnePi: one pi from the opponent's pile.
            sound("pae_eat");
            PaeNode* pi = nullptr;
            // The opponent's side is 1 - now, so side 0 looks through the piles of side 1. The
            // search ends at the first match in the four piles.
            for (int k = 0; k < 4 && !pi; ++k) pi = findPaeInPot(_eatPots[1 - now][k], piCard);
            if (!pi) {
                processJokerEnd();
                return;
            }
            flyToPile(pi, now, S(0.1f), [this, now] {
                arrangeEatPots(0);
                arrangeEatPots(1);
                (void)now;
                processJokerEnd();
            });
        };
        if (!replacement) {
            takePi();
            return;
        }
        // The node changes pots before it moves, so that a search of the hand finds it there from
        // now on.
        sendPae(handOf(now), replacement);
        if (now == 0) replacement->setMyPae(true);
        const Vec2 dest = now == 0 ? BL::handRestPos(pos) : Vec2{350, BL::kOppHandY};
        replacement->stopAllActions();
        replacement->setZOrder(nextZ() + 400);
        FiniteActionList seq;
        seq.push_back(replacement->showShadow());
        seq.push_back(replacement->giriUpAction());
        seq.push_back(CallFunc::create([this] { sound("pae_move"); }));
        seq.push_back(ScaleBy::create(S(0.05f), 3));
        // The human's card turns over before it travels, the computer's after it has arrived.
        if (now == 0) {
            seq.push_back(Spawn::create(replacement->flipAction2(S(0.1f), true),
                                        Sequence::create(DelayTime::create(S(0.1f)),
                                                         CallFunc::create([this] { sound("pae_move"); }))));
        }
        seq.push_back(DelayTime::create(S(0.05f)));
        seq.push_back(Spawn::create(MoveTo::create(S(0.05f), dest), ScaleTo::create(S(0.05f), BL::kTableScaleX, BL::kTableScaleY)));
        if (now == 1) seq.push_back(replacement->flipAction(S(0.1f), true));
        seq.push_back(replacement->hideShadow());
        seq.push_back(replacement->showShadowBack());
        seq.push_back(CallFunc::create(takePi));
        replacement->runAction(Sequence::create(std::move(seq)));
        return;
    }
    if (card == 51) {
        // The blank card left by a bomb is thrown and disappears; nothing lands on the board.
        if (_thrownNode) sendPae(_gonePot, _thrownNode);
        processOpenGiri();
        return;
    }
    // With these two codes the event step starts without the plain throw having been shown.
    if (r->eventCode == 7 || r->eventCode == 8) {
        processThrowEvent();
        return;
    }
    runThrowPae(_thrownNode, _throwSlot, false, [this] { processThrowEvent(); });
}

// =========================================================================================== flip ====

void GameRoomScene::processOpenGiri() {
    // May run several times in a turn: a report whose next step is OpenGiri leads back here
    // through afterReport, and another card is flipped.
    auto r = std::make_shared<FlowReport>(_flow.step());
    noteEnd(*r);
    _busy = true;
    if (r->moveCount == 0) {
        afterReport(*r);
        return;
    }
    const CardMove m = r->moves[0];
    PaeNode* node = findPaeInPot(_giriPot, m.card);
    if (!node) {
        afterReport(*r);
        return;
    }
    const int now = _flow.h.now;
    liftFromPile(node, [this, node, m, r, now] {
        if (m.to == Zone::Captured) {
            // A flipped bonus card when the played card found nothing: straight to the pi pile.
            flyToPile(node, now, S(0.05f), [this, node, r, now] {
                arrangeEatPots(now);
                sound("pae_hut");
                node->runAction(Sequence::create(DelayTime::create(S(0.05f)),
                                                 CallFunc::create([this, r] { afterReport(*r); })));
            });
            return;
        }
        sendPae(_boardPot, node);
        // Place 0 is an empty slot; a higher place means the card lands on others, which shortens
        // the drop and changes the sound.
        const int place = stackPlaceOf(m.slot, m.card);
        const BL::StackPlace p = BL::stackPlace(m.slot, place);
        const bool onCards = place > 0;
        const bool bonusOnSlot = r->next == FlowStep::OpenGiri;
        // The short drop is a fixed 0.02 s, while the other one follows the game speed through
        // S().
        const float d = (bonusOnSlot || onCards) ? 0.02f : S(0.03f);
        const int code = r->eventCode;
        // Event code 4 has the strong sound whatever lies below. Otherwise the soft pae_hut needs
        // both an empty place and no second flipped card (99); a card landing at place 1 gives
        // pae_hit.
        const char* land = code == 4 ? "pae_hit_strong" : (_flow.h.giriPae[1] == 99 && !onCards ? "pae_hut" : "pae_hit");
        node->runAction(Sequence::create(
            Spawn::create(MoveTo::create(d, p.pos), RotateTo::create(d, p.rotation),
                          ScaleTo::create(d, BL::kTableScaleX, BL::kTableScaleY)),
            node->hideShadow(), node->showShadowBack(), CallFunc::create([this, node, p, land] {
                // The card takes its height in the stack only on landing, not while it is still
                // moving.
                node->setZOrder(p.z);
                sound(land);
            }),
            node->throwEndEffect(onCards || bonusOnSlot), DelayTime::create(S(0.05f)),
            CallFunc::create([this, r] { afterReport(*r); })));
    });
}

// ======================================================================================== capture ====

void GameRoomScene::processEat() {
    auto r = std::make_shared<FlowReport>(_flow.step());
    noteEnd(*r);
    const int now = _flow.h.now;
    std::vector<PaeNode*> moving;
    // Only nodes that were found are counted, because a card without a node would never land and
    // the counter below would never reach zero.
    for (int i = 0; i < r->moveCount; ++i)
        if (PaeNode* n = findPaeInPot(_boardPot, r->moves[i].card)) moving.push_back(n);
    if (moving.empty()) {
        playEffects(*r, [this, r] { afterReport(*r); });
        return;
    }
    sound("pae_eat");
    // All flights share one counter. With four cards it goes 3, 2, 1, 0, and only the last landing
    // arranges the pile and continues, so the flow advances once.
    auto left = std::make_shared<int>(static_cast<int>(moving.size()));
    for (PaeNode* n : moving) {
        flyToPile(n, now, S(0.1f), [this, n, left, r, now] {
            n->runAction(Sequence::create(DelayTime::create(S(0.1f)), CallFunc::create([this, left, r, now] {
                if (--*left > 0) return;
                arrangeEatPots(now);
                playEffects(*r, [this, r] { afterReport(*r); });
            })));
        });
    }
}

// ============================================================================================= pi ====

void GameRoomScene::processTakePis() {
    auto r = std::make_shared<FlowReport>(_flow.step());
    noteEnd(*r);
    const int now = _flow.h.now;
    updateHandPaePos();
    updateBoardPot();
    std::vector<PaeNode*> moving;
    // Each card is looked for in all four piles of the opponent; one that is not there adds no
    // flight.
    for (int i = 0; i < r->moveCount; ++i)
        for (int k = 0; k < 4; ++k)
            if (PaeNode* n = findPaeInPot(_eatPots[1 - now][k], r->moves[i].card)) moving.push_back(n);
    if (moving.empty()) {
        afterReport(*r);
        return;
    }
    auto left = std::make_shared<int>(static_cast<int>(moving.size()));
    for (PaeNode* n : moving) {
        n->runAction(Sequence::create(DelayTime::create(S(0.1f)), CallFunc::create([this, n, left, r, now] {
            flyToPile(n, now, S(0.1f), [this, left, r] {
                if (--*left > 0) return;
                // Both sides are laid out again, since one has lost cards and the other has gained
                // them.
                arrangeEatPots(0);
                arrangeEatPots(1);
                afterReport(*r);
            });
        })));
    }
}

// ======================================================================================== mission ====

void GameRoomScene::processCheckMission() {
    auto r = std::make_shared<FlowReport>(_flow.step());
    noteEnd(*r);
    _displays->updateMissionView();
    if (!r->missionCompleted) {
        afterReport(*r);
        return;
    }
    sound("mission_success");
    // Read and cleared by processEndTurn. It is set before the animation starts, because the
    // call-back is what leads there.
    _missionJustDone = true;
    _displays->stampAnimation([this, r] { afterReport(*r); });
}

// ================================================================================ end of the turn ====

void GameRoomScene::processEndTurn() {
    arrangeEatPots(0);
    arrangeEatPots(1);
    // The offer's resume calls this method again. The flag is cleared first, so the second pass
    // goes on to _flow.step() instead of offering once more.
    if (_missionJustDone) {
        // The jackpot-mission offer: a video may multiply the mission just completed; the turn waits.
        _missionJustDone = false;
        // Auto play declines video offers: they would wait for someone to watch.
        if (!_options.autoAnswer && JackpotOffer::offer(*this, 2, [this] { processEndTurn(); })) return;
    }
    // Reached only when no offer is pending, so waiting for a video does not advance the flow.
    auto r = std::make_shared<FlowReport>(_flow.step());
    noteEnd(*r);
    _displays->updateScoreView();
    // The chain stops here without afterReport; the turn goes on from the human's answer.
    if (r->question == Question::GoStop) {
        askHuman(*r);
        return;
    }
    playEffects(*r, [this, r] { afterReport(*r); });
}
