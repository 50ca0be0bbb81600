/*
 * Deals the cards and plays the opening checks, each stage started by the end of the one before.
 * processDistribution() raises _dealStep, lets the flow deal, and has dealFlights() animate the
 * outcome; the callback of the last card, or a timer for the pile, calls processDistribution()
 * again. startMatch() sets the counter to -1, so the steps run from 0 to 8 and then lead to
 * processPreStage(). That repeats itself while the flow names PreStage as next, and finally asks
 * the human or hands the report to the scene's chain.
 */
#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "game/EffectLayer.h"
#include "game/MatchDisplays.h"
#include "game/MatchPresenter.h"
#include "game/MatchSound.h"
#include "game/OpponentSeat.h"
#include "game/PaeNode.h"
#include "game/TableView.h"

using namespace engine;
namespace BL = BoardLayout;

// The start of a match: the nine-step deal, then the opening checks before the first turn.

// ================================================================================ the deal ====

void MatchPresenter::processDistribution() {
    if (_dealStep == 8) {
        processPreStage();
        return;
    }
    ++_dealStep;
    const int step = _dealStep;
    // The flow deals before anything moves, because dealFlights() reads the cards from its state.
    // Steps 7 and 8 only turn cards over and change no hands, so they send no report.
    if (step <= 6) {
        _flow.distribute(step);
        stepped(nullptr);
    }
    dealFlights(step);
}

void MatchPresenter::dealFlights(int step) {
    const H2& h = _flow.h;
    const int first = h.winner, second = 1 - h.winner;
    auto next = [this] { processDistribution(); };

    if (step == 0) {
        MatchSound::play("shuffle");
        // The pile: 23 cards face down, each a little lower than the one above it.
        for (int k = 22; k >= 0; --k) {
            // Built from the bottom up: k = 22 lies 44 lower with z 8, k = 0 on top with z 30.
            // Only the bottom card shows a shadow for the whole pile.
            PaeNode* n = _table.newPae(h.giriPaes[k]);
            n->setPosition(BL::kDeckX, BL::kDeckY - 2.0f * static_cast<float>(k));
            n->setZOrder(30 - k);
            if (k == 22) n->runAction(n->showShadowBack());
            _table.giriPot().push_back(n);
        }
        _stage.scheduleOnce(
            "deal", [next](float) { next(); }, 0.05f);
        return;
    }
    if (step == 7 || step == 8) {
        // Turning the cards over: the board in two waves, then the sorted human hand.
        std::vector<PaeNode*> cards;
        if (step == 7) {
            cards = _table.boardPot();
        } else {
            // The hand is sorted and its nodes placed before the cards turn, so they are revealed
            // in their final order.
            _flow.sortHumanHand();
            _table.updateHandPaePos();
            cards = _table.handPot();
        }
        for (size_t i = 0; i < cards.size(); ++i) {
            PaeNode* n = cards[i];
            float delay;
            bool toRight = true;
            if (step == 7) {
                // Cards with an odd index wait as long as one flip takes, so the second wave
                // starts when the first ends.
                delay = (i % 2 == 1) ? S(0.2f) : 0;
                // Finds the card's slot by its number, so that cards on the left and right halves
                // of the table turn in opposite directions.
                for (int s = 0; s < 12; ++s)
                    if (h.boardPaes[s][0] == n->paeNo()) toRight = BL::slotOrigin(s).x >= 240;
            } else {
                // Cards 0 and 5 start together, and so on along both rows; card 9 starts last,
                // after 4 * 0.1 * 0.45 = 0.18 seconds.
                delay = static_cast<float>(i % 5) * 0.1f * _dealSpeed;
            }
            FiniteActionList seq;
            seq.push_back(DelayTime::create(delay));
            seq.push_back(n->flipAction2(S(0.2f), !toRight));
            // The last card carries the call to the next step. In a deal of eight board or ten
            // hand cards its delay is the longest, so no other card is still turning.
            if (i + 1 == cards.size()) seq.push_back(CallFunc::create(next));
            n->runAction(Sequence::create(std::move(seq)));
        }
        // With no card there is no callback, so the deal is moved on directly.
        if (cards.empty()) next();
        return;
    }

    // Steps 1..6: cards fly from the pile to the board or into a hand.
    const bool board = step == 1 || step == 4;
    const int who = (step == 2 || step == 5) ? second : first;
    // Later batches lie above earlier ones. The highest z is 6 * 10 + 4 = 64, below the 100 the
    // counter is set to after step 6.
    const int zBase = step * 10;
    // The computer's cards fly into the fan at its seat, each back showing as its card arrives.
    OpponentSeat* seat = !board && who == 1 ? _motions.seat() : nullptr;
    if (seat) seat->leaveFan(5);
    for (int i = 0; i < (board ? 4 : 5); ++i) {
        int card;
        Vec2 to;
        if (board) {
            // Step 1 fills slots 0 to 3, step 4 slots 4 to 7.
            const int slot = (step == 1 ? 0 : 4) + i;
            card = h.boardPaes[slot][0];
            to = BL::stackPlace(slot, 0).pos;
        } else {
            const int pos = (step <= 3 ? 0 : 5) + i;
            card = h.playerPaes[who][pos];
            // The first five cards fly to slots 5 to 9 and the next five to slots 0 to 4, whatever
            // their place in the hand array: in step 3, card 2 goes to slot 7.
            const int handSlot = step <= 3 ? 5 + i : i;
            to = BL::handRestPos(handSlot);
            if (who == 1) to.y = BL::kDeckY + 370;
        }
        PaeNode* n = _table.newPae(card);
        n->setPosition(BL::kDeckX, BL::kDeckY);
        n->setZOrder(zBase + i);
        (board ? _table.boardPot() : _table.handOf(who)).push_back(n);
        // Cards of a batch leave one after another: the fifth hand card waits 4 * 0.15 * 0.45 =
        // 0.27 seconds.
        const float delay = static_cast<float>(i) * (board ? 0.1f : 0.15f) * _dealSpeed;
        const float flight = (board ? 0.2f : (who == 1 ? 0.4f : 0.3f)) * _dealSpeed;
        FiniteActionList seq;
        seq.push_back(DelayTime::create(delay));
        if (board) seq.push_back(n->showShadowBack());
        if (seat) {
            const int held = (step <= 3 ? 0 : 5) + i;  // cards in the computer's hand before this one
            seq.push_back(_motions.intoFan(n, held, held + 1, flight));
        } else {
            seq.push_back(MoveTo::create(flight, to));
        }
        seq.push_back(CallFunc::create([] { MatchSound::play("pae_2"); }));
        if (seat)
            seq.push_back(DelayTime::create(0.05f * _dealSpeed));
        else if (!board && who == 1)
            seq.push_back(n->flipAction(0.05f * _dealSpeed, true));
        // The last card starts last and flies as long as the others, so its arrival ends the step.
        // The z counter must be set before `next`, which already starts the following step.
        if (i == (board ? 3 : 4)) {
            if (step == 6) seq.push_back(CallFunc::create([this] { _table.setZCounter(100); }));
            seq.push_back(CallFunc::create(next));
        }
        n->runAction(Sequence::create(std::move(seq)));
    }
}

// ======================================================================== before the first turn ====

void MatchPresenter::processPreStage() {
    // The report is copied into shared storage because the callbacks below use it after this
    // method has returned.
    auto r = std::make_shared<FlowReport>(step());
    noteEnd(*r);
    const int first = _flow.h.winner;

    if (r->next == FlowStep::PreStage) {
        // A bonus card on the board goes to the first player; the pile refills its slot.
        _busy = true;
        PaeNode* bonus = nullptr;
        PaeNode* refill = nullptr;
        int slot = 0;
        // Both nodes are looked up while they still lie in their old pots. The slot comes from the
        // pile's move, as the refill is what lands there.
        for (int i = 0; i < r->moveCount; ++i) {
            const CardMove& m = r->moves[i];
            if (m.from == Zone::Board) bonus = _table.findPaeInPot(_table.boardPot(), m.card);
            if (m.from == Zone::Pile) {
                refill = _table.findPaeInPot(_table.giriPot(), m.card);
                slot = m.slot;
            }
        }
        auto again = [this] { processPreStage(); };
        // Nothing waits for the bonus card's flight; the refill's animation alone leads to the
        // next pass.
        if (bonus) _motions.flyToPile(bonus, first, S(0.1f), [this, first] { _table.arrangeEatPots(first); });
        // Without a refill node a short timer repeats the step, or the chain would stop here.
        if (!refill) {
            _stage.scheduleOnce(
                "prestage", [again](float) { again(); }, S(0.1f));
            return;
        }
        // The refill joins the board pot before it flies, so the next pass can find it there if it
        // is a bonus card too.
        _table.sendPae(_table.boardPot(), refill);
        const BL::StackPlace p = BL::stackPlace(slot, 0);
        _motions.liftFromPile(refill, [this, refill, p, again] {
            refill->runAction(Sequence::create(
                EaseExponentialOut(
                    Spawn::create(MoveTo::create(S(0.03f), p.pos), RotateTo::create(S(0.03f), p.rotation),
                                  ScaleTo::create(S(0.03f), BL::kTableScaleX, BL::kTableScaleY))),
                refill->hideShadow(), refill->showShadowBack(),
                CallFunc::create([this, refill, p] { refill->setZOrder(p.z); }), DelayTime::create(S(0.1f)),
                CallFunc::create(again)));
        });
        return;
    }

    // The board is gathered by month; four of a month go to the first player at once.
    int arriving = 0;
    // Counted before any flight starts, so the callbacks can tell which landing is the last. With
    // four cards, three only raise the shared counter and the fourth arranges the captured pile
    // and the board.
    for (int i = 0; i < r->moveCount; ++i)
        if (r->moves[i].from == Zone::Board && r->moves[i].to == Zone::Captured) ++arriving;
    auto landed = std::make_shared<int>(0);
    for (int i = 0; i < r->moveCount; ++i) {
        const CardMove& m = r->moves[i];
        if (m.from != Zone::Board || m.to != Zone::Captured) continue;
        if (PaeNode* n = _table.findPaeInPot(_table.boardPot(), m.card))
            _motions.flyToPile(n, m.player, S(0.2f), [this, landed, arriving, player = m.player] {
                if (++*landed == arriving) {
                    _table.arrangeEatPots(player);
                    _table.updateBoardPot();
                }
            });
    }
    // The board is arranged now, while captured cards are still flying, and once more when they
    // have landed.
    _table.updateBoardPot();
    // Without waiting for those cards: the four-of-a-kind checks, then the mission of the match.
    playEffects(*r, [this, r] {
        // An open question holds the chain until it is answered; otherwise the report goes
        // straight on to the next step.
        if (r->question != Question::None) {
            askHuman(*r);
        } else {
            afterReport(*r);
        }
    });
}
