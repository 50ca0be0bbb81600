#include "game/CardMotions.h"

#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "game/BoardLayout.h"
#include "game/MatchSound.h"
#include "game/OpponentSeat.h"
#include "game/PaeNode.h"
#include "game/TableView.h"

using namespace engine;
namespace BL = BoardLayout;

// Index: the throw | the computer's fan of backs | the lift off the pile | the flight into a pile

// ====================================================================================== the throw ====

void CardMotions::throwPae(PaeNode* node, int slot, bool bonus, int eventCode, std::function<void()> then,
                           bool fromHand) {
    if (!node) {
        // Every card has its sprite; should one be missing, the turn still goes on.
        then();
        return;
    }
    const H2& h = _match.state();
    const int card = node->paeNo();
    _table.sendPae(_table.boardPot(), node);
    if (slot < 0 || slot > 11) slot = 0;
    const int place = _table.stackPlaceOf(slot, card);
    const BL::StackPlace target = BL::stackPlace(slot, place);
    const bool onCards = place > 0;
    node->setZOrder(_table.nextZ() + 400);
    node->stopAllActions();
    // The computer's card leaves from the back it plays, at the same frame as the back leaves the
    // fan (the card left the hand in the step just run): one card, never a back and a card at once.
    const bool fromFan = h.now == 1 && fromHand && _seat;
    if (fromFan) putOnFan(node, fanIndexOf(h.throwPaePos), _seat->backsShown() + 1);
    if (h.now == 1 && fromHand && !_seat) node->setPositionX(240);  // from off the top of the screen
    const Vec2 from = node->position();
    const float dy = target.pos.y - from.y;
    const bool dummy = card == 51;
    const float fall = (onCards && !dummy) ? 0.02f : S(0.03f);
    const char* land =
        bonus ? (onCards ? "pae_hit" : "pae_hut")
              : (eventCode == 4 ? "pae_hit_strong" : (h.throwPae[1] == 99 ? "pae_hut" : "pae_hit"));
    FiniteActionList seq;
    seq.push_back(node->showShadow());
    seq.push_back(CallFunc::create([] { MatchSound::play("pae_move"); }));
    if (fromFan) {
        // Lifted out of the fan to three times the table size, turned face up as it rises, and a
        // quarter of the way towards the board, so the grown card stays on the table's edge.
        seq.push_back(Spawn::create(MoveTo::create(S(0.1f), from + (target.pos - from) * 0.25f),
                                    ScaleTo::create(S(0.1f), 3 * BL::kTableScaleX, 3 * BL::kTableScaleY),
                                    node->flipAction2(S(0.1f), target.pos.x < from.x)));
    } else {
        seq.push_back(
            Spawn::create(MoveTo::create(S(0.1f), {from.x, from.y + dy / 10}), ScaleBy::create(S(0.1f), 3)));
    }
    seq.push_back(DelayTime::create(S(0.05f)));
    if (fromFan)
        seq.push_back(Spawn::create(MoveTo::create(fall, target.pos),
                                    ScaleTo::create(fall, BL::kTableScaleX, BL::kTableScaleY),
                                    RotateTo::create(fall, target.rotation)));
    else
        seq.push_back(Spawn::create(MoveTo::create(fall, target.pos), ScaleBy::create(fall, 1 / 3.0f),
                                    RotateTo::create(fall, target.rotation)));
    seq.push_back(node->hideShadow());
    seq.push_back(node->showShadowBack());
    seq.push_back(node->reZOrder());
    seq.push_back(CallFunc::create([land] { MatchSound::play(land); }));
    seq.push_back(node->throwEndEffect(onCards));
    seq.push_back(CallFunc::create(std::move(then)));
    if (dummy) seq.push_back(Hide::create());
    node->runAction(Sequence::create(std::move(seq)));
}

// ================================================================ the computer's fan of backs ====

int CardMotions::fanIndexOf(int handPos) const {
    const H2& h = _match.state();
    int index = 0;
    for (int i = 0; i < handPos && i < 10; ++i)
        if (h.playerPaes[1][i] != 99) ++index;
    return index;
}

void CardMotions::putOnFan(PaeNode* node, int index, int count) const {
    if (!_seat || !node) return;
    const OpponentSeat::BackPose p = _seat->backPose(index, count);
    node->setOpen(false);
    node->setGiriUp(true);  // the plain back of a card held in the hand, as the fan shows it
    node->setOrbitSquash(1);
    node->setPosition(p.centre);
    node->setRotation(p.rotation);
    node->setScale(p.size.width / PaeNode::kWidth, p.size.height / PaeNode::kHeight);
    node->setVisible(true);
    node->runAction(node->hideShadowBack());
}

std::unique_ptr<FiniteTimeAction> CardMotions::intoFan(PaeNode* node, int index, int count,
                                                       float duration) const {
    if (!_seat) return DelayTime::create(duration);
    const OpponentSeat::BackPose p = _seat->backPose(index, count);
    OpponentSeat* seat = _seat;
    return Sequence::create(Spawn::create(MoveTo::create(duration, p.centre),
                                          ScaleTo::create(duration, p.size.width / PaeNode::kWidth,
                                                          p.size.height / PaeNode::kHeight),
                                          RotateTo::create(duration, p.rotation)),
                            CallFunc::create([node, seat] {
                                node->setVisible(false);
                                node->setOpen(false);
                                seat->leaveFan(-1);
                            }));
}

// ========================================================================= the lift off the pile ====

void CardMotions::liftFromPile(PaeNode* node, std::function<void()> then) {
    node->stopAllActions();
    node->setZOrder(_table.nextZ() + 400);
    node->runAction(Sequence::create(
        node->showShadow(), node->giriUpAction(), CallFunc::create([] { MatchSound::play("pae_move"); }),
        ScaleBy::create(S(0.05f), 3), CallFunc::create([] { MatchSound::play("pae_move"); }),
        node->flipAction2(S(0.1f), true), DelayTime::create(S(0.05f)), CallFunc::create(std::move(then))));
}

// ====================================================================== the flight into a pile ====

void CardMotions::flyToPile(PaeNode* node, int player, float duration, std::function<void()> then) {
    const int card = node->paeNo();
    auto& pot = _table.eatPotFor(player, card);
    _table.sendPae(pot, node);
    const EatPot k = BL::eatPotOfKind(_match.state().kind(card));
    if (k != EAT_NONE) _table.arrangeEatPot(pot, k, false);
    const Vec2 dest = _table.eatDest(player, card);
    node->stopAllActions();
    node->setZOrder(_table.nextZ() + 400);
    TableView& table = _table;
    node->runAction(Sequence::create(
        Spawn::create(
            EaseExponentialOut(MoveTo::create(duration, dest)),
            ScaleTo::create(duration, BL::kTableScaleX * BL::kEatScale, BL::kTableScaleY * BL::kEatScale),
            RotateTo::create(duration, 0)),
        node->hideShadow(), node->hideShadowBack(), CallFunc::create([&table, node, player] {
            node->setZOrder(20 + static_cast<int>(table.eatPotFor(player, node->paeNo()).size()));
        }),
        CallFunc::create(std::move(then))));
}
