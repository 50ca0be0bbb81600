/*
 * Keeps the card sprites sorted into pot vectors and places or animates them to match the match
 * state in _flow.h. A throw or a flight to a pile first moves the sprite to its new vector with
 * sendPae, then works out the target, so pile sizes already count the moving card. The arrange and
 * update functions set positions at once, while the throw, lift and flight run action sequences
 * that hand control back through the caller's then.
 */
#include <algorithm>

#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "game/GameRoomScene.h"
#include "game/MatchDisplays.h"
#include "game/PaeNode.h"

using namespace engine;
namespace BL = BoardLayout;

// Card sprites: which vector holds each sprite, where every card lies, and the reusable motions.
// Index: vectors | layout of board, hand and piles | the throw | the lift off the pile | stack cycling

// ======================================================================================== vectors ====

PaeNode* GameRoomScene::newPae(int card) {
    if (_inTurn) ++_spritesCreatedInTurns;
    auto node = PaeNode::create(card, _touchLevel);
    node->setScale(BL::kTableScaleX, BL::kTableScaleY);
    node->onClicked([this](PaeNode* n) { onHandClicked(n); });
    // The board layer owns the sprite; the returned pointer is in no pot yet, so the caller has to
    // file it.
    return _boardLayer->addChild(std::move(node));
}

// Searches by pointer, not card number, and returns null for a sprite that is in no vector, as a
// new one is.
std::vector<PaeNode*>* GameRoomScene::potOf(PaeNode* node) {
    auto has = [node](std::vector<PaeNode*>& v) { return std::find(v.begin(), v.end(), node) != v.end(); };
    for (auto* v : {&_giriPot, &_boardPot, &_handPot, &_oppHandPot, &_gonePot})
        if (has(*v)) return v;
    for (auto& side : _eatPots)
        for (auto& pot : side)
            if (has(pot)) return &pot;
    return nullptr;
}

PaeNode* GameRoomScene::findPaeInPot(const std::vector<PaeNode*>& pot, int card) const {
    for (PaeNode* n : pot)
        if (n->paeNo() == card) return n;
    return nullptr;
}

// _gonePot is left out, so a card whose sprite was sent there gives null.
PaeNode* GameRoomScene::findPaeAnywhere(int card) {
    for (auto* v : {&_giriPot, &_boardPot, &_handPot, &_oppHandPot})
        if (PaeNode* n = findPaeInPot(*v, card)) return n;
    for (auto& side : _eatPots)
        for (auto& pot : side)
            if (PaeNode* n = findPaeInPot(pot, card)) return n;
    return nullptr;
}

// Only the vectors change; the sprite keeps its parent and position. A sprite in no pot is simply
// appended, and one already in the target moves to its end.
PaeNode* GameRoomScene::sendPae(std::vector<PaeNode*>& to, PaeNode* node) {
    if (!node) return nullptr;
    if (auto* from = potOf(node)) from->erase(std::find(from->begin(), from->end(), node));
    to.push_back(node);
    return node;
}

std::vector<PaeNode*>& GameRoomScene::eatPotFor(int player, int card) {
    const EatPot k = BL::eatPotOfKind(_flow.h.kind(card));
    // Cards without a capture pile go to _gonePot, so EAT_NONE never indexes _eatPots.
    return k == EAT_NONE ? _gonePot : _eatPots[player][k];
}

// Call this after sendPae: the size must include the arriving card. In a pile of 3 it asks for
// index 2 of 3.
Vec2 GameRoomScene::eatDest(int player, int card) {
    const EatPot k = BL::eatPotOfKind(_flow.h.kind(card));
    const int n = static_cast<int>(_eatPots[player][k == EAT_NONE ? 0 : k].size());
    return {BL::eatPaeX(k, n - 1, n), BL::eatPaeY(player)};
}

// ========================================================================== board, hand and piles ====

void GameRoomScene::arrangeEatPot(std::vector<PaeNode*>& pot, EatPot kind, bool all) {
    const int n = static_cast<int>(pot.size());
    // Without all, the last sprite is left to its own flight while the others close up as if it
    // had landed. With 4 sprites, 0 to 2 are placed using the spacing for 4.
    const int upto = all ? n : n - 1;
    for (int i = 0; i < upto; ++i) pot[i]->setPositionX(BL::eatPaeX(kind, i, n));
}

void GameRoomScene::arrangeEatPots(int player) {
    for (int k = 0; k < 4; ++k) {
        auto& pot = _eatPots[player][k];
        arrangeEatPot(pot, static_cast<EatPot>(k), true);
        // Later cards lie on earlier ones, so a pile reads from left to right.
        for (size_t i = 0; i < pot.size(); ++i) pot[i]->setZOrder(20 + static_cast<int>(i));
    }
    // Must follow the placing above, because the touch areas are measured from the first and last
    // sprite positions.
    updateEatArea();
    // The counts follow the piles at once, so an announcement never shows a stale number.
    if (_displays) _displays->updatePaeNumView();
}

void GameRoomScene::updateEatArea() {
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 4; ++k) {
            const auto& pot = _eatPots[p][k];
            _eatRects[p][k] = pot.empty() ? OORect{}
                                          : BL::eatArea(static_cast<int>(pot.size()), pot.front()->position(),
                                                        pot.back()->position());
        }
}

// Looks for the card itself first, then for the first free entry (99), so it works whether or not
// the rules have already put the card on the board. With entries 4, 7, 99, card 7 gives place 1
// and card 9 gives place 2; a full stack gives 6.
int GameRoomScene::stackPlaceOf(int slot, int card) const {
    if (slot < 0 || slot >= 12) return 0;
    for (int k = 0; k < 7; ++k)
        if (_flow.h.boardPaes[slot][k] == card) return k;
    for (int k = 0; k < 7; ++k)
        if (_flow.h.boardPaes[slot][k] == 99) return k;
    return 6;
}

void GameRoomScene::updateBoardPot() {
    const H2& h = _flow.h;
    // Drops any shift left by switchBoardPae, so sprites return to their real places and the next
    // cycle starts afresh.
    _cycleOffset = 0;
    for (int s = 0; s < 12; ++s)
        for (int k = 0; k < 7; ++k) {
            const int c = h.boardPaes[s][k];
            if (c == 99) continue;
            PaeNode* n = findPaeInPot(_boardPot, c);
            if (!n) continue;
            const BL::StackPlace p = BL::stackPlace(s, k);
            n->setPosition(p.pos);
            n->setRotation(p.rotation);
            n->setZOrder(p.z);
        }
}

void GameRoomScene::updateHandPaePos() {
    // Sprite i shows hand card i: after a sort the hand is re-labelled rather than re-ordered.
    const H2& h = _flow.h;
    for (size_t i = 0; i < _handPot.size() && i < 10; ++i) {
        PaeNode* n = _handPot[i];
        // An empty hand entry (99) leaves the sprite's old number in place.
        if (h.playerPaes[0][i] != 99) n->setPaeNo(h.playerPaes[0][i]);
        n->setPosition(BL::handRestPos(static_cast<int>(i)));
        n->setRotation(0);
        n->setScale(BL::kTableScaleX, BL::kTableScaleY);
        n->setZOrder(50 + static_cast<int>(i));
    }
}

// Reads the card from hand entry i, not from the sprite, so sprites must already be labelled by
// updateHandPaePos.
void GameRoomScene::updateHandPae() {
    const H2& h = _flow.h;
    for (size_t i = 0; i < _handPot.size() && i < 10; ++i) {
        PaeNode* n = _handPot[i];
        const int card = h.playerPaes[0][i];
        if (card == 99) continue;
        const int m = h.month(card);
        // The m > 12 test comes first so that such cards never index the month table; month 3
        // reads entry 2.
        const int type = (m > 12 || h.checkWolEat[m - 1] < 1) ? 1 : 0;
        const int code = h.checkPossibleEat[0][i];
        n->setMarkType(type, code == 5 || code == 6 || code == 7);
        bool mission = false;
        // With a selected mission, cards match by exact number; otherwise a whole month matches
        // the first main mission card, where 99 means there is none.
        if (h.selMission != 0) {
            for (const auto& e : h.subMission) mission |= e[0] == card;
        } else if (h.mainMission[0][0] != 99 && m <= 12) {
            mission = h.month(h.mainMission[0][0]) == m;
        }
        n->setMission(mission);
    }
}

// ====================================================================================== the throw ====

void GameRoomScene::runThrowPae(PaeNode* node, int slot, bool bonus, std::function<void()> then) {
    if (!node) {
        // Every card has its sprite; should one be missing, the turn still goes on.
        then();
        return;
    }
    const H2& h = _flow.h;
    const int card = node->paeNo();
    sendPae(_boardPot, node);
    // An out-of-range slot falls back to 0 before it reaches the layout lookup.
    if (slot < 0 || slot > 11) slot = 0;
    const int place = stackPlaceOf(slot, card);
    const BL::StackPlace target = BL::stackPlace(slot, place);
    const bool onCards = place > 0;
    // Not cleared in this function; while it is set, switchBoardPae leaves the stacks alone.
    _busy = true;
    node->setZOrder(nextZ() + 400);
    node->stopAllActions();
    // Has to precede the reading of from, since both legs of the motion start from that x.
    if (h.now == 1) node->setPositionX(240);  // the computer's card comes from off the top of the screen
    const Vec2 from = node->position();
    const float dy = target.pos.y - from.y;
    const bool dummy = card == 51;
    const float fall = (onCards && !dummy) ? 0.02f : S(0.03f);
    const char* land = bonus ? (onCards ? "pae_hit" : "pae_hut")
                             : (_eventCode == 4 ? "pae_hit_strong" : (h.throwPae[1] == 99 ? "pae_hut" : "pae_hit"));
    FiniteActionList seq;
    seq.push_back(node->showShadow());
    seq.push_back(CallFunc::create([this] { sound("pae_move"); }));
    // The first leg covers a tenth of the height: from y 900 to 400 it stops at 850. It triples
    // the scale, and the fall's 1/3 brings it back.
    seq.push_back(Spawn::create(MoveTo::create(S(0.1f), {from.x, from.y + dy / 10}), ScaleBy::create(S(0.1f), 3)));
    seq.push_back(DelayTime::create(S(0.05f)));
    seq.push_back(Spawn::create(MoveTo::create(fall, target.pos), ScaleBy::create(fall, 1 / 3.0f),
                                RotateTo::create(fall, target.rotation)));
    seq.push_back(node->hideShadow());
    seq.push_back(node->showShadowBack());
    seq.push_back(node->reZOrder());
    seq.push_back(CallFunc::create([this, land] { sound(land); }));
    seq.push_back(node->throwEndEffect(onCards));
    seq.push_back(CallFunc::create(std::move(then)));
    // The dummy card is hidden only after then has been called.
    if (dummy) seq.push_back(Hide::create());
    node->runAction(Sequence::create(std::move(seq)));
}

// Leaves the sprite in its current vector; filing it elsewhere is up to the caller. Unlike
// runThrowPae, it needs a non-null node.
void GameRoomScene::liftFromPile(PaeNode* node, std::function<void()> then) {
    node->stopAllActions();
    node->setZOrder(nextZ() + 400);
    node->runAction(Sequence::create(node->showShadow(), node->giriUpAction(),
                                     CallFunc::create([this] { sound("pae_move"); }), ScaleBy::create(S(0.05f), 3),
                                     CallFunc::create([this] { sound("pae_move"); }), node->flipAction2(S(0.1f), true),
                                     DelayTime::create(S(0.05f)), CallFunc::create(std::move(then))));
}

void GameRoomScene::flyToPile(PaeNode* node, int player, float duration, std::function<void()> then) {
    const int card = node->paeNo();
    auto& pot = eatPotFor(player, card);
    sendPae(pot, node);
    const EatPot k = BL::eatPotOfKind(_flow.h.kind(card));
    // Runs after sendPae, so the settled cards make room while the new one is still flying.
    if (k != EAT_NONE) arrangeEatPot(pot, k, false);
    const Vec2 dest = eatDest(player, card);
    node->stopAllActions();
    node->setZOrder(nextZ() + 400);
    node->runAction(Sequence::create(
        Spawn::create(EaseExponentialOut(MoveTo::create(duration, dest)),
                      ScaleTo::create(duration, BL::kTableScaleX * BL::kEatScale, BL::kTableScaleY * BL::kEatScale),
                      RotateTo::create(duration, 0)),
        node->hideShadow(), node->hideShadowBack(), CallFunc::create([this, node, player] {
            // The pile is counted again on landing, as it may have changed in flight. In a pile of
            // 5 the card gets z 25, above the 20 to 23 of the earlier cards; arrangeEatPots later
            // settles it at 24.
            node->setZOrder(20 + static_cast<int>(eatPotFor(player, node->paeNo()).size()));
        }),
        CallFunc::create(std::move(then))));
}

// ================================================================================= stack cycling ====

void GameRoomScene::switchBoardPae(float) {
    // Once a second, while the human is choosing, every stack shows its next card on top.
    if (!_waitingForCard || _busy || !_inMatch) return;
    ++_cycleOffset;
    const H2& h = _flow.h;
    for (int s = 0; s < 12; ++s) {
        const int k = h.boardSlotCount(s);
        // Single cards have nothing to cycle, and empty slots would make the modulo below divide
        // by zero.
        if (k < 2) continue;
        for (int m = 0; m < k; ++m) {
            PaeNode* n = findPaeInPot(_boardPot, h.boardPaes[s][m]);
            if (!n) continue;
            // Only the sprites rotate; boardPaes stays as it is. With 3 cards and offset 1, places
            // 0, 1, 2 become 1, 2, 0, and offset 3 brings them home.
            const int place = (m + _cycleOffset) % k;
            const BL::StackPlace p = BL::stackPlace(s, place);
            n->setPosition(p.pos);
            n->setRotation(p.rotation);
            n->setZOrder(p.z);
        }
    }
}
