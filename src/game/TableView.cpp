/*
 * Turns the match state into positions, rotations, z-orders and marks of card sprites. build() has
 * to run first, because it makes the layers and displays that other methods dereference. The board
 * layer then owns the sprites from newPae(), while the vectors hold plain pointers to them.
 * sendPae() files a sprite in a vector, and the board and hand layouts look there for the card
 * numbers the state names. Slides carry tags, so a later layout can tell them from a card's other
 * motions and replace them.
 */
#include "game/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "game/MatchDisplays.h"
#include "game/PaeNode.h"

using namespace engine;
namespace BL = BoardLayout;

// Index: building | sprites and their vectors | layout of board, hand and piles | stack cycling | hint

// ======================================================================================= building ====

TableView::TableView(MatchView match) : _match(match) {}

// Defined here, where MatchDisplays is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TableView::~TableView() = default;

void TableView::build(Node& screen, int touchLevel) {
    _touchLevel = touchLevel;
    _missionNode = screen.addChild(Node::create(), 1);
    _boardLayer = screen.addChild(Node::create(), 2);
    _upperLayer = screen.addChild(Node::create(), 3);
    // Made last, because the displays receive references to the board layer and mission node
    // created above.
    _displays = std::make_unique<MatchDisplays>(_match, screen, *_boardLayer, *_missionNode);
}

void TableView::buildDisplays() {
    _displays->build();
}

// Needs build() to have run. The vectors and hint pointers do not own their nodes, so they are
// emptied together with the layers; a pointer left behind would refer to a destroyed sprite. The
// counters of created sprites are not reset and run on across matches.
void TableView::clear() {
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
    _hintBoardMark = nullptr;
    _hintHandNode = _hintBoardNode = nullptr;
    _zCounter = 0;
    _cycleOffset = 0;
    _inTurn = false;
    _displays->resetForMatch();
}

// ======================================================================= sprites and their vectors ====

PaeNode* TableView::newPae(int card) {
    if (_inTurn) ++_spritesCreatedInTurns;
    auto node = PaeNode::create(card, _touchLevel);
    node->setScale(BL::kTableScaleX, BL::kTableScaleY);
    // onCardTapped is looked up at the tap, so a handler installed or replaced later also serves
    // sprites that already exist. The lambda holds `this`, so the table must outlive any tap on
    // its sprites.
    node->onClicked([this](PaeNode* n) {
        if (onCardTapped) onCardTapped(n);
    });
    return _boardLayer->addChild(std::move(node));
}

PaeNode* TableView::newBombBlank() {
    const bool inTurn = _inTurn;
    // Lowering the flag keeps newPae() from counting this sprite as one created in a turn; the
    // saved value is put back afterwards, so the call also works outside a turn.
    _inTurn = false;  // a bomb's blank cards are the one exception
    PaeNode* blank = newPae(51);
    _inTurn = inTurn;
    ++_bombBlanksCreated;
    return blank;
}

std::vector<PaeNode*>* TableView::potOf(PaeNode* node) {
    auto has = [node](std::vector<PaeNode*>& v) { return std::find(v.begin(), v.end(), node) != v.end(); };
    for (auto* v : {&_giriPot, &_boardPot, &_handPot, &_oppHandPot, &_gonePot})
        if (has(*v)) return v;
    for (auto& side : _eatPots)
        for (auto& pot : side)
            if (has(pot)) return &pot;
    return nullptr;
}

PaeNode* TableView::findPaeInPot(const std::vector<PaeNode*>& pot, int card) const {
    for (PaeNode* n : pot)
        if (n->paeNo() == card) return n;
    return nullptr;
}

// A sprite that is in no vector yet, such as one fresh from newPae(), is simply appended. If `to`
// already holds it, it moves to the end, so no vector gets it twice.
PaeNode* TableView::sendPae(std::vector<PaeNode*>& to, PaeNode* node) {
    if (!node) return nullptr;
    if (auto* from = potOf(node)) from->erase(std::find(from->begin(), from->end(), node));
    to.push_back(node);
    return node;
}

std::vector<PaeNode*>& TableView::eatPotFor(int player, int card) {
    const EatPot k = BL::eatPotOfKind(_match.state().kind(card));
    return k == EAT_NONE ? _gonePot : _eatPots[player][k];
}

// Call this after sendPae(), since the pile size must already include the card: as the third card
// of a pile it gets index 2 of 3. A card of no pile borrows the size of pile 0, which keeps the
// array index valid.
Vec2 TableView::eatDest(int player, int card) const {
    const EatPot k = BL::eatPotOfKind(_match.state().kind(card));
    const int n = static_cast<int>(_eatPots[player][k == EAT_NONE ? 0 : k].size());
    return {BL::eatPaeX(k, n - 1, n), BL::eatPaeY(player)};
}

// ========================================================================== board, hand and piles ====

void TableView::arrangeEatPot(std::vector<PaeNode*>& pot, EatPot kind, bool all) {
    // With `all` false the last card is left alone but still counted in the spacing: in a pile of
    // 5, cards 0 to 3 move to their places for 5, leaving room for the one arriving.
    const int n = static_cast<int>(pot.size());
    const int upto = all ? n : n - 1;
    for (int i = 0; i < upto; ++i) {
        PaeNode* c = pot[i];
        const float x = BL::eatPaeX(kind, i, n);
        if (std::abs(c->position().x - x) < 0.5f) continue;
        // A card still flying in keeps its flight; the pile is laid again once it has landed.
        const bool sliding = c->getActionByTag(kPileSlideTag) != nullptr;
        // An earlier pile slide may be replaced, so it is allowed for as one running action;
        // anything beyond it means another motion is in charge of the card.
        if (c->numberOfRunningActions() > (sliding ? 1u : 0u)) continue;
        // The pile closes up or spreads by a short slide: a pile that jumps reads as a glitch.
        c->stopActionByTag(kPileSlideTag);
        c->runAction(
            tagged(EaseOut(MoveTo::create(kPileSlideSeconds, {x, c->position().y}), 2), kPileSlideTag));
    }
}

void TableView::arrangeEatPots(int player) {
    for (int k = 0; k < 4; ++k) {
        auto& pot = _eatPots[player][k];
        arrangeEatPot(pot, static_cast<EatPot>(k), true);
        // Later cards lie on earlier ones, so a pile reads from left to right.
        for (size_t i = 0; i < pot.size(); ++i) pot[i]->setZOrder(20 + static_cast<int>(i));
    }
    updateEatArea();
    // The counts follow the piles at once, so an announcement never shows a stale number.
    if (_displays) _displays->updatePaeNumView();
}

void TableView::updateEatArea() {
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 4; ++k) {
            const auto& pot = _eatPots[p][k];
            // The area follows the end cards' positions at the time of the call. An empty pile
            // gets an empty rectangle, as front() and back() need at least one card.
            _eatRects[p][k] = pot.empty() ? OORect{}
                                          : BL::eatArea(static_cast<int>(pot.size()), pot.front()->position(),
                                                        pot.back()->position());
        }
}

// Place 0 is the answer for a slot outside 0 to 11. Otherwise a card already entered keeps its
// recorded place, and 6, the last of the seven, is the fallback when no place is free.
int TableView::stackPlaceOf(int slot, int card) const {
    if (slot < 0 || slot >= 12) return 0;
    const H2& h = _match.state();
    for (int k = 0; k < 7; ++k)
        if (h.boardPaes[slot][k] == card) return k;
    const int free = BL::findBoardPos(h, slot);
    return free >= 0 ? free : 6;
}

void TableView::updateBoardPot() {
    const H2& h = _match.state();
    // Cards go back to their recorded places here, so the cycling has to start again from zero
    // too.
    _cycleOffset = 0;
    for (int s = 0; s < 12; ++s)
        for (int k = 0; k < 7; ++k) {
            const int c = h.boardPaes[s][k];
            if (c == 99) continue;
            PaeNode* n = findPaeInPot(_boardPot, c);
            // A card of the match whose sprite is not in the board vector is passed over and keeps
            // its position.
            if (!n) continue;
            const BL::StackPlace p = BL::stackPlace(s, k);
            n->setPosition(p.pos);
            n->setRotation(p.rotation);
            n->setZOrder(p.z);
        }
}

void TableView::updateHandPaePos() {
    // Sprite i shows hand card i: the faces are still hidden, so re-labelling cannot be seen.
    const H2& h = _match.state();
    for (size_t i = 0; i < _handPot.size() && i < 10; ++i) {
        PaeNode* n = _handPot[i];
        if (h.playerPaes[0][i] != 99) n->setPaeNo(h.playerPaes[0][i]);
        restInHandSlot(n, static_cast<int>(i), 0);
    }
}

void TableView::closeUpHand(float seconds) {
    // The sprites follow the hand's order, each keeping its face: re-labelling them would turn
    // one card into another under the player's eyes, with the marks of the old card left on it.
    const H2& h = _match.state();
    std::vector<PaeNode*> rest = _handPot;
    std::vector<PaeNode*> ordered(_handPot.size(), nullptr);
    for (size_t i = 0; i < ordered.size() && i < 10; ++i) {
        const int card = h.playerPaes[0][i];
        auto it = std::find_if(rest.begin(), rest.end(), [card](PaeNode* n) { return n->paeNo() == card; });
        if (card == 99 || it == rest.end()) continue;
        ordered[i] = *it;
        // Each match uses up its sprite, so two cards with the same number get two different
        // sprites. For example, sprites 31, 7, 20 with a hand of 7, 20, 31 are reordered to 7, 20,
        // 31.
        rest.erase(it);
    }
    // A sprite the hand does not hold (never expected) takes a free place with the card shown there.
    for (size_t i = 0; i < ordered.size() && !rest.empty(); ++i) {
        if (ordered[i]) continue;
        ordered[i] = rest.front();
        rest.erase(rest.begin());
        if (i < 10 && h.playerPaes[0][i] != 99) ordered[i]->setPaeNo(h.playerPaes[0][i]);
    }
    // No entry is null by now: `ordered` has as many places as there were sprites, and the loop
    // above put the leftovers into the gaps. The loop below relies on this.
    _handPot = std::move(ordered);
    for (size_t i = 0; i < _handPot.size() && i < 10; ++i)
        restInHandSlot(_handPot[i], static_cast<int>(i), seconds);
}

bool TableView::handSettling() const {
    return std::any_of(_handPot.begin(), _handPot.end(),
                       [](PaeNode* n) { return n->getActionByTag(kHandSlideTag) != nullptr; });
}

void TableView::restInHandSlot(PaeNode* n, int i, float seconds) {
    const Vec2 to = BL::handRestPos(i);
    // An older slide would go on pulling the card to its former slot, so it ends before the new
    // position is set.
    n->stopActionByTag(kHandSlideTag);
    n->setRotation(0);
    n->setScale(BL::kTableScaleX, BL::kTableScaleY);
    n->setZOrder(50 + i);
    const Vec2 at = n->position();
    // A card within half a unit of its slot is set there exactly and gets no slide, so
    // handSettling() does not hold up taps for it.
    if (seconds <= 0 || (std::abs(at.x - to.x) < 0.5f && std::abs(at.y - to.y) < 0.5f)) {
        n->setPosition(to);
        return;
    }
    n->runAction(tagged(EaseOut(MoveTo::create(seconds, to), 2), kHandSlideTag));
}

void TableView::updateHandPae() {
    const H2& h = _match.state();
    for (size_t i = 0; i < _handPot.size() && i < 10; ++i) {
        PaeNode* n = _handPot[i];
        const int card = h.playerPaes[0][i];
        if (card == 99) continue;
        const int m = h.month(card);
        // The test for months above 12 comes first because it guards the index: month 3 reads
        // checkWolEat[2], while month 13 would read entry 12. A count of 1 or more gives type 0,
        // anything else type 1.
        const int type = (m > 12 || h.checkWolEat[m - 1] < 1) ? 1 : 0;
        const int code = h.checkPossibleEat[0][i];
        n->setMarkType(type, code == 5 || code == 6 || code == 7);
        bool mission = false;
        // With a mission selected, a card counts if it heads one of the subMission entries;
        // otherwise sharing the month of the first main mission card is enough.
        if (h.selMission != 0) {
            for (const auto& e : h.subMission) mission |= e[0] == card;
        } else if (h.mainMission[0][0] != 99 && m <= 12) {
            mission = h.month(h.mainMission[0][0]) == m;
        }
        n->setMission(mission);
    }
}

// ================================================================================= stack cycling ====

void TableView::cycleStacks() {
    ++_cycleOffset;
    const H2& h = _match.state();
    for (int s = 0; s < 12; ++s) {
        const int k = h.boardSlotCount(s);
        if (k < 2) continue;
        for (int m = 0; m < k; ++m) {
            PaeNode* n = findPaeInPot(_boardPot, h.boardPaes[s][m]);
            if (!n) continue;
            // Each call moves a card one place up and the top one to place 0. In a stack of 3 with
            // offset 1, cards 0, 1, 2 take places 1, 2, 0, so card 1 is on top; after three calls
            // all are back. Only sprites move; the match keeps its order.
            const int place = (m + _cycleOffset) % k;
            const BL::StackPlace p = BL::stackPlace(s, place);
            n->setPosition(p.pos);
            n->setRotation(p.rotation);
            n->setZOrder(p.z);
        }
    }
}

// ======================================================================================== the hint ====

void TableView::showHint(int handPos, int boardSlot) {
    // Call clearHint() before showing another hint, because the pointers to the old marks are
    // overwritten here. A hint without a usable board slot still marks the hand card.
    const H2& h = _match.state();
    if (handPos < 0 || handPos >= 10) return;
    _hintHandNode = findPaeInPot(_handPot, h.playerPaes[0][handPos]);
    if (!_hintHandNode) return;
    auto pulse = [] {
        return RepeatForever::create(Sequence::create(FadeTo::create(0.4f, 128), FadeTo::create(0.4f, 255)));
    };
    if (auto mark = Sprite::create("game/recommand.png")) {
        mark->setPosition(PaeNode::kWidth / 2, PaeNode::kHeight / 2);
        mark->runAction(pulse());
        // As a child of the card, this mark moves with it; tag 0 is how clearHint() finds it.
        _hintHandNode->addChild(std::move(mark), 20, 0);
    }
    if (boardSlot < 0 || boardSlot >= 12) return;
    const int top = h.boardSlotCount(boardSlot) - 1;
    if (top < 0) return;
    _hintBoardNode = findPaeInPot(_boardPot, h.boardPaes[boardSlot][top]);
    if (!_hintBoardNode) return;
    if (auto mark = Sprite::create("game/recommand.png")) {
        mark->setPosition(_hintBoardNode->position());
        mark->setRotation(_hintBoardNode->rotation());
        mark->setScale(0.7f);
        mark->runAction(pulse());
        // This mark lies on the board layer at z 200 instead of inside the card, so it copies the
        // card's position and rotation once and does not follow later moves.
        _hintBoardMark = _boardLayer->addChild(std::move(mark), 200, 1);
    }
}

// Works with no hint or half a hint showing, since each mark is checked separately. The hand card
// must still exist, as its mark is removed through it.
void TableView::clearHint() {
    if (_hintHandNode) _hintHandNode->removeChildByTag(0);
    if (_hintBoardMark) _hintBoardMark->removeFromParent();
    _hintBoardMark = nullptr;
    _hintHandNode = _hintBoardNode = nullptr;
}
