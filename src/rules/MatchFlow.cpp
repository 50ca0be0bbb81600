#include "rules/MatchFlow.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "rules/GoStopAnswer.h"
#include "rules/RulesAssert.h"
#include "rules/SatMath.h"

// Index: setup | step dispatch and answers | opening | the turn (start, throw, flip, capture, pi,
// missions, announcements, card 32, end) | result | invariants

MatchFlow::MatchFlow(long seed) : rand(seed), play(h, rand), ai(h, rand) {}

// ========================================================================================== setup ====

void MatchFlow::startMatch(const MatchSetup& setup) {
    h.winner = h.now = setup.firstPlayer;
    h.isEndByPresident = false;
    play.init();
    play.setMission();
    play.shuffleH2();
    h.checkDoubles[0][H2D_PUSHES] = setup.pushCount[0];
    h.checkDoubles[1][H2D_PUSHES] = setup.pushCount[1];
    h.calcDouble();
    ai.level = setup.aiLevel;
    ai.pushCount = setup.aiPushCount;
    _next = FlowStep::PreStage;
    _pending = Question::None;
    _skillTurn = false;
    _scoresFresh = false;
    _inFlight = false;
    _scoredValid = false;
    _doubledValid = false;
    _checkedValid[0] = _checkedValid[1] = false;
    _eventCode = H2E_NONE;
    _tally = FlowTally{};
    _end = EndReason::None;
}

void MatchFlow::dealAll() {
    for (int step = 0; step <= 6; ++step) play.distributeH2(step);
    play.sortHumanHand();
}

void MatchFlow::clearDrawnMatchDouble() {
    h.checkDoubles[0][H2D_DRAWN_MATCH] = h.checkDoubles[1][H2D_DRAWN_MATCH] = 1;
}

// ======================================================================= step dispatch and answers ====

FlowReport& MatchFlow::begin(FlowStep step) {
    // The fields in front of the lists, in one copy: the move and effect lists are only valid up to
    // their counts, and clearing them on every step would cost more than the step itself.
    static constexpr FlowReport kFresh{};
    FlowReport& r = _report;
    constexpr size_t kHead = offsetof(FlowReport, moves);
    std::memcpy(static_cast<void*>(&r), &kFresh, kHead);
    r.step = r.next = step;
    r.player = h.now;
    return r;
}

void MatchFlow::dispatch(FlowReport& r) {
    switch (r.step) {
        case FlowStep::PreStage:
            stepPreStage(r);
            break;
        case FlowStep::StartTurn:
            stepStartTurn(r);
            break;
        case FlowStep::Throw:
            stepThrow(r);
            break;
        case FlowStep::CheckThrow:
            stepCheckThrow(r);
            break;
        case FlowStep::JokerEnd:
            stepJokerEnd(r);
            break;
        case FlowStep::ThrowEvent:
            stepThrowEvent(r);
            break;
        case FlowStep::OpenGiri:
            stepOpenGiri(r);
            break;
        case FlowStep::GiriEvent:
            stepGiriEvent(r);
            break;
        case FlowStep::Eat:
            stepEat(r);
            break;
        case FlowStep::TakePis:
            stepTakePis(r);
            break;
        case FlowStep::CheckMission:
            stepCheckMission(r);
            break;
        case FlowStep::JokboEvent:
            stepJokboEvent(r);
            break;
        case FlowStep::Card9P:
            stepCard9P(r);
            break;
        case FlowStep::EndTurn:
            stepEndTurn(r);
            break;
        case FlowStep::Result:
            stepResult(r);
            break;
        case FlowStep::Done:
            break;
    }
}

const FlowReport& MatchFlow::step() {
    if (!RULES_ASSERT(_pending == Question::None, "answer the pending question first")) return _report;
    ++_tally.steps;
    FlowReport& r = begin(_next);
    dispatch(r);
    if (r.question != Question::None) {
        _pending = r.question;
        _askedBy = r.step;
        r.questionPlayer = 0;
    }
    _next = r.next;
    return r;
}

template <void (MatchFlow::*Body)(FlowReport&)>
bool MatchFlow::chain(FlowStep s, FlowReport*& r, FlowStep& next) {
    // The step is a template argument, so each link of the chain calls its step directly: a call
    // through a pointer would be one jump with a dozen targets, which the processor guesses badly.
    ++_tally.steps;
    r = &begin(s);
    (this->*Body)(*r);
    next = r->next;
    return r->question == Question::None;
}

const FlowReport& MatchFlow::run() {
    if (!RULES_ASSERT(_pending == Question::None, "answer the pending question first")) return _report;
    // The steps of step(), one after the other, with the next one kept at hand rather than in _next.
    // A turn runs its steps in one fixed order, so the chain below goes straight on to the usual next
    // step (a well-predicted test) and comes back to the switch only where a turn branches off: a
    // bonus card, a repeated flip, a drawn match or a result. The next turn and the next announcement
    // jump straight back to their links. A jump through the table is rare instead of one a step,
    // which the processor mostly guessed wrong.
    FlowStep next = _next;
    FlowReport* r = &_report;
    for (;;) {
        switch (next) {
            case FlowStep::Done:
                _next = next;
                return *r;
            case FlowStep::StartTurn:
            startTurn:
                if (!chain<&MatchFlow::stepStartTurn>(FlowStep::StartTurn, r, next)) break;
                if (next != FlowStep::Throw) continue;
                [[fallthrough]];
            case FlowStep::Throw:
                if (!chain<&MatchFlow::stepThrow>(FlowStep::Throw, r, next)) break;
                if (next != FlowStep::CheckThrow) continue;
                [[fallthrough]];
            case FlowStep::CheckThrow:
                if (!chain<&MatchFlow::stepCheckThrow>(FlowStep::CheckThrow, r, next)) break;
                if (next != FlowStep::ThrowEvent) continue;
                [[fallthrough]];
            case FlowStep::ThrowEvent:
                if (!chain<&MatchFlow::stepThrowEvent>(FlowStep::ThrowEvent, r, next)) break;
                if (next != FlowStep::OpenGiri) continue;
                [[fallthrough]];
            case FlowStep::OpenGiri:
                if (!chain<&MatchFlow::stepOpenGiri>(FlowStep::OpenGiri, r, next)) break;
                if (next != FlowStep::GiriEvent) continue;
                [[fallthrough]];
            case FlowStep::GiriEvent:
                if (!chain<&MatchFlow::stepGiriEvent>(FlowStep::GiriEvent, r, next)) break;
                if (next != FlowStep::Eat) continue;
                [[fallthrough]];
            case FlowStep::Eat:
                if (!chain<&MatchFlow::stepEat>(FlowStep::Eat, r, next)) break;
                if (next != FlowStep::TakePis) continue;
                [[fallthrough]];
            case FlowStep::TakePis:
                if (!chain<&MatchFlow::stepTakePis>(FlowStep::TakePis, r, next)) break;
                if (next != FlowStep::CheckMission) continue;
                [[fallthrough]];
            case FlowStep::CheckMission:
                if (!chain<&MatchFlow::stepCheckMission>(FlowStep::CheckMission, r, next)) break;
                if (next != FlowStep::JokboEvent) continue;
                [[fallthrough]];
            case FlowStep::JokboEvent:
            jokboEvent:
                if (!chain<&MatchFlow::stepJokboEvent>(FlowStep::JokboEvent, r, next)) break;
                if (next == FlowStep::JokboEvent) goto jokboEvent;
                if (next != FlowStep::Card9P) continue;
                [[fallthrough]];
            case FlowStep::Card9P:
                if (!chain<&MatchFlow::stepCard9P>(FlowStep::Card9P, r, next)) break;
                if (next != FlowStep::EndTurn) continue;
                [[fallthrough]];
            case FlowStep::EndTurn:
                if (!chain<&MatchFlow::stepEndTurn>(FlowStep::EndTurn, r, next)) break;
                if (next == FlowStep::StartTurn) goto startTurn;
                continue;
            case FlowStep::PreStage:
            case FlowStep::JokerEnd:
            case FlowStep::Result:
                ++_tally.steps;
                r = &begin(next);
                dispatch(*r);
                next = r->next;
                if (r->question != Question::None) break;
                continue;
        }
        // A question: the driver answers it before the chain goes on.
        _pending = r->question;
        _askedBy = r->step;
        r->questionPlayer = 0;
        _next = next;
        return *r;
    }
}

const FlowReport& MatchFlow::answer(int value) {
    ++_tally.steps;
    FlowReport& r = begin(_askedBy);
    r.next = _next;
    const Question q = _pending;
    _pending = Question::None;
    switch (q) {
        case Question::None:
            break;
        case Question::ChooseCard: {
            const int n = 10 - h.throwCnt;
            if (value < 0 || value >= n || h.playerPaes[0][value] == cards::NONE) {
                // Not a card of the hand: ask again.
                r.question = q;
                r.questionValue = hint().handPos;
                _pending = q;
                return r;
            }
            takeCardOutOfHand(value);
            r.next = FlowStep::Throw;
            break;
        }
        case Question::SamePae:
            *_stayField = value == 0 ? 0 : 1;
            break;
        case Question::GoStop:
            if (goStopAnswer(value) == GoStopAnswer::Go) {
                callGo(r, 0);
                passTurn(r);
            } else {
                r.addEffect(H2E_STOP, 0);
                finishMatch(r, 0, EndReason::Stop);
            }
            break;
        case Question::President:
            if (goStopAnswer(value) == GoStopAnswer::Go) {
                h.goCount[0] += 1;
                h.calcDouble(0);
                h.markGoFirst(h.nowChongtong);
                r.addEffect(H2E_GO, 0);
                if (_presidentAsk) r.addEffect(H2E_MISSION, 0);
                r.next = FlowStep::StartTurn;
            } else {
                h.isEndByPresident = true;
                r.addEffect(H2E_STOP, 0);
                finishMatch(r, 0, EndReason::President);
            }
            break;
        case Question::Move9P:
            if (value != 0) {
                h.owner9P = 100;
                h.move9PFromYol2Pi(0);
                _scoresFresh = false;
                r.addMove(cards::GUKJIN, Zone::Captured, Zone::Captured, 0);
            } else {
                h.owner9P = 101;
            }
            r.next = FlowStep::EndTurn;
            break;
    }
    _next = r.next;
    return r;
}

void MatchFlow::finishMatch(FlowReport& r, int winner, EndReason reason) {
    h.winner = h.now = winner;
    r.end = _end = reason;
    r.winner = winner;
    r.next = FlowStep::Result;
}

void MatchFlow::callGo(FlowReport& r, int player) {
    h.goCount[player] += 1;
    h.calcDouble(player);
    h.markGoFirst(player);
    r.addEffect(H2E_GO, player);
}

void MatchFlow::passTurn(FlowReport& r) {
    if (h.now != h.winner) ++h.throwCnt;
    h.now = 1 - h.now;
    if (h.throwCnt == 10) {
        // Ten cycles without a stop: a drawn match. The next match is dealt at once and doubled.
        h.checkDoubles[0][H2D_DRAWN_MATCH] = h.checkDoubles[1][H2D_DRAWN_MATCH] = 2;
        r.addEffect(H2E_NAGARI, -1);
        r.end = _end = EndReason::Nagari;
        r.next = FlowStep::Done;
        return;
    }
    r.next = FlowStep::StartTurn;
}

void MatchFlow::takeCardOutOfHand(int pos) {
    h.throwPaePos = pos;
    h.throwPae[0] = h.playerPaes[h.now][pos];
    h.playerPaes[h.now][pos] = cards::NONE;
    _inFlight = true;
}

void MatchFlow::scoreBoth() {
    // A turn that changed nobody's captures leaves the points as they were.
    if (_scoredValid && _scoredStamp == h.captureStamp) return;
    h.calcScore();
    _scoredStamp = h.captureStamp;
    _scoredValid = true;
}

namespace {

// Whether two runs of ints are equal: one pass without a branch (the library's memcmp is a call).
template <size_t N>
bool sameInts(const int (&a)[N], const int* b) {
    int differ = 0;
    for (size_t i = 0; i < N; ++i) differ |= a[i] ^ b[i];
    return differ == 0;
}

}  // namespace

void MatchFlow::doubleBoth() {
    // The doubles change only at their events (a shake, a go, a mission, a factor of the points), and
    // the end of every turn asks for them: comparing what they follow from is cheaper than the product.
    DoubleInputs& last = _doubledFrom;
    if (_doubledValid && sameInts(last.factors, &h.checkDoubles[0][0]) && sameInts(last.goCount, h.goCount) &&
        sameInts(last.missionDoubles, h.missionDoubles))
        return;
    h.calcDouble();
    std::memcpy(last.factors, h.checkDoubles, sizeof last.factors);
    std::memcpy(last.goCount, h.goCount, sizeof last.goCount);
    std::memcpy(last.missionDoubles, h.missionDoubles, sizeof last.missionDoubles);
    _doubledValid = true;
}

void MatchFlow::askChoice(FlowReport& r, int slot, int* stayField, FlowStep next) {
    r.next = next;
    const int a = h.boardPaes[slot][0];
    const int b = h.boardPaes[slot][1];
    if (h.kind(a) == h.kind(b)) {
        *stayField = 1;  // two cards alike: nothing to choose, the second one stays
        return;
    }
    if (h.now == 0) {
        _stayField = stayField;
        r.question = Question::SamePae;
        r.questionSlot = slot;
        return;
    }
    *stayField = ai.decideSamePae(slot, 1);
}

MatchFlow::Hint MatchFlow::hint() const {
    Hint result;
    if (h.now != 0) return result;
    // The choice works on move codes of its own: a hint may be asked for at any moment (before the
    // turn's first step, while a question is open, after a skill), and the match's own codes are
    // what the screen shows. The human's choice draws no random number.
    int codes[2][10];
    h.moveCodes(0, codes);
    const int pos = MatgoAI::chooseCard(h, 0, codes);
    const int card = h.playerPaes[0][pos];
    if (card == cards::NONE) return result;
    result.handPos = pos;
    result.boardSlot = h.slotOfMonth(h.month(card));
    return result;
}

const FlowReport& MatchFlow::runSkill(int skill) {
    FlowReport& r = begin(_askedBy);
    r.next = _next;
    if (_pending != Question::ChooseCard || h.now != 0) {
        r.question = _pending;
        return r;
    }
    auto takeAll = [&](auto take) {
        for (int card; (card = take()) != cards::NONE;) r.addMove(card, Zone::Captured, Zone::Captured, 0);
    };
    auto pi = [&] { return h.takeOnePi(0); };
    auto kwang = [&] { return h.takeKwang(0); };
    if (skill == 1) takeAll(pi);
    if (skill == 2) takeAll(kwang);
    if (skill == 3) {
        takeAll(kwang);
        takeAll([&] { return h.takeYol(0, 1); });
        takeAll([&] { return h.takeO(0, 3); });
        takeAll(pi);
    }
    if (r.moveCount == 0) {
        r.question = _pending;  // nothing to take: the turn waits for a card as before
        r.questionValue = hint().handPos;
        return r;
    }
    _pending = Question::None;
    setSkillTurn();
    h.calcScore();
    r.next = _next = FlowStep::CheckMission;
    return r;
}

// ======================================================================================== opening ====

void MatchFlow::stepPreStage(FlowReport& r) {
    const int first = h.winner;
    const int slot = h.findJokerOnBoard();
    if (slot != cards::NONE) {
        // A bonus card dealt to the board goes to the first player and the pile refills its slot; the
        // refill may be a bonus card again, so this step repeats.
        const int bonus = h.boardPaes[slot][0];
        h.eatOne(first, bonus);
        h.setBottom(slot, cards::NONE);
        r.addMove(bonus, Zone::Board, Zone::Captured, first, slot);
        if (h.giriPaeCnt < 23) {
            const int refill = h.giriPaes[h.giriPaeCnt++];
            h.setBottom(slot, refill);
            r.addMove(refill, Zone::Pile, Zone::Board, first, slot);
        }
        r.next = FlowStep::PreStage;
        return;
    }
    int captured[8];
    const int n = play.gatherBoard(captured);
    for (int i = 0; i < n; ++i) r.addMove(captured[i], Zone::Board, Zone::Captured, first);

    const bool human = play.checkPresidentH2(0);
    const bool computer = play.checkPresidentH2(1);
    if (human && computer) {
        showPresident(r, 1);
        showPresident(r, 0);
        h.checkDoubles[0][H2D_DRAWN_MATCH] = h.checkDoubles[1][H2D_DRAWN_MATCH] = 2;
        r.addEffect(H2E_NAGARI, -1);
        r.end = _end = EndReason::Nagari;
        r.next = FlowStep::Done;
        return;
    }
    if (computer) {
        h.nowGostop = true;
        h.nowChongtong = 1;
        if (ai.decidePresident(1)) {
            h.goCount[1] += 1;
            h.calcDouble(1);
            h.markGoFirst(1);
            showPresident(r, 1);
            r.addEffect(H2E_GO, 1);
            r.addEffect(H2E_MISSION, 0);
            r.next = FlowStep::StartTurn;
        } else {
            h.isEndByPresident = true;
            showPresident(r, 1);
            r.addEffect(H2E_STOP, 0);
            finishMatch(r, 1, EndReason::President);
        }
        return;
    }
    if (human) {
        h.nowGostop = true;
        h.nowChongtong = 0;
        showPresident(r, 0);
        r.question = Question::President;
        r.questionValue = 7;
        _presidentAsk = true;
        r.next = FlowStep::StartTurn;
        return;
    }
    r.addEffect(H2E_MISSION, 1);
    r.next = FlowStep::StartTurn;
}

// ======================================================================================= the turn ====

void MatchFlow::stepStartTurn(FlowReport& r) {
    initArray(h.checkBomb, 99);
    h.boardEmptyIdx = cards::NONE;
    // The computer's card choice computes its move codes (H2::findEatPae) itself.
    if (h.now == 1) {
        const int pos = ai.decideThrowPae(1);
        takeCardOutOfHand(pos);
        r.next = FlowStep::Throw;
        return;
    }
    // The human's move codes mark the hand cards that capture nothing (the screen shows them); no
    // card is in play yet. The hinted card is the choice on those same codes. Without hints in the
    // reports nobody looks at either until an answer asks for the hint.
    initArray(h.throwPae, 99);
    r.question = Question::ChooseCard;
    r.next = FlowStep::Throw;
    if (!reportHints) return;  // questionValue stays 99
    h.findEatPae(0);
    r.questionValue = pendingHint();
}

int MatchFlow::pendingHint() const {
    if (!reportHints) return hint().handPos;  // the turn's start wrote no move codes
    const int pos = MatgoAI::chooseCard(h, 0, h.checkPossibleEat);
    return h.playerPaes[0][pos] != cards::NONE ? pos : cards::NONE;
}

void MatchFlow::stepThrow(FlowReport& r) {
    play.checkHandToBoard(h.now);
    const int card = h.throwPae[0];
    const int slot = h.throwPae[1] != cards::NONE ? h.throwPae[1] : h.boardEmptyIdx;
    r.addMove(card, Zone::Hand, Zone::Board, h.now, slot);
    r.next = FlowStep::CheckThrow;
}

void MatchFlow::stepCheckThrow(FlowReport& r) {
    const int now = h.now;
    const int card = h.throwPae[0];
    _inFlight = false;
    if (h.month(card) == cards::MONTH_BONUS) {
        // A bonus card from the hand is captured at once, replaced from the pile, takes one pi from the
        // opponent when there is one, and the same player plays again.
        h.eatOne(now, card);
        r.addMove(card, Zone::Board, Zone::Captured, now);
        if (h.giriPaeCnt < 23) {
            const int replacement = h.giriPaes[h.giriPaeCnt++];
            h.playerPaes[now][h.throwPaePos] = replacement;
            r.addMove(replacement, Zone::Pile, Zone::Hand, now, h.throwPaePos);
        }
        if (h.getPiEatCount(1 - now) > 0) {
            const int pi = h.takeOnePi(now);
            r.addMove(pi, Zone::Captured, Zone::Captured, now);
        }
        r.next = FlowStep::JokerEnd;
        return;
    }
    if (card == cards::DUMMY) {
        r.addMove(card, Zone::Board, Zone::Gone, now);
        r.next = FlowStep::OpenGiri;
        return;
    }
    const int companions[2] = {h.checkBomb[0][1], h.checkBomb[1][1]};
    const int positions[2] = {h.checkBomb[0][0], h.checkBomb[1][0]};
    _eventCode = play.checkThrowHandH2Effect(now);
    r.eventCode = _eventCode;
    if (_eventCode == H2E_BOMB) {
        for (int i = 0; i < 2; ++i) {
            r.addMove(companions[i], Zone::Hand, Zone::Board, now, h.throwPae[1]);
            r.addMove(cards::DUMMY, Zone::Gone, Zone::Hand, now, positions[i]);
        }
    }
    r.next = FlowStep::ThrowEvent;
}

void MatchFlow::stepJokerEnd(FlowReport& r) {
    const int now = h.now;
    H2::sortPaes(h.playerPaes[now], 10);
    r.next = FlowStep::StartTurn;
    if (!play.checkPresidentH2(now)) return;
    h.nowGostop = true;
    if (now == 0) {
        h.nowChongtong = 0;
        showPresident(r, 0);
        r.question = Question::President;
        r.questionValue = h.score[0][0] + h.goCount[0] + 7;
        _presidentAsk = false;
        return;
    }
    if (ai.decidePresident(1)) {
        h.nowChongtong = 1;
        showPresident(r, 1);
        callGo(r, 1);
        return;
    }
    h.isEndByPresident = true;
    showPresident(r, 1);
    r.addEffect(H2E_STOP, 1);
    finishMatch(r, 1, EndReason::President);
}

void MatchFlow::stepThrowEvent(FlowReport& r) {
    r.eventCode = _eventCode;
    r.next = FlowStep::OpenGiri;
    switch (_eventCode) {
        case H2E_EAT_BBUK:
            r.addEffect(h.isJaBBuk ? H2E_EAT_JABBUK : H2E_EAT_BBUK, h.throwPae[1]);
            ++_tally.bbukPileEaten;
            break;
        case H2E_CHOOSE:
            askChoice(r, h.throwPae[1], &h.throwPae[2], FlowStep::OpenGiri);
            break;
        case H2E_BOMB:
            r.addEffect(H2E_BOMB, h.now);
            ++_tally.bomb;
            break;
        case H2E_SHAKE:
            ++_tally.shake;  // shown by the screen from the event code
            break;
        default:
            break;
    }
}

void MatchFlow::stepOpenGiri(FlowReport& r) {
    const int now = h.now;
    if (h.giriPaeCnt >= 23) {
        RULES_FAIL("the pile ran out");
        r.next = FlowStep::Eat;
        return;
    }
    const int g = h.giriPaes[h.giriPaeCnt++];
    h.giriPae[0] = g;
    if (h.month(g) == cards::MONTH_BONUS) {
        const int s = h.throwPae[1];
        if (s == cards::NONE) {
            h.eatOne(now, g);
            ++h.takePiAbility;
            h.giriPae[0] = cards::NONE;
            r.addMove(g, Zone::Pile, Zone::Captured, now);
        } else {
            // It joins the played card's slot and is captured with it.
            play.stackOnSlot(s, 0, g);
            r.addMove(g, Zone::Pile, Zone::Board, now, s);
        }
        r.next = FlowStep::OpenGiri;
        return;
    }
    play.findGiri2BoardPos();
    _eventCode = play.checkGiriH2Effect(now);
    r.eventCode = _eventCode;
    // The flip lies in its matching slot, or alone in the empty slot when it matched nothing (or,
    // in the last cycle, would have made a bbuk).
    const int landed = h.giriPae[1] != cards::NONE ? h.giriPae[1] : h.boardEmptyIdx;
    r.addMove(g, Zone::Pile, Zone::Board, now, landed);
    r.next = FlowStep::GiriEvent;
}

void MatchFlow::stepGiriEvent(FlowReport& r) {
    const int now = h.now;
    r.eventCode = _eventCode;
    r.next = FlowStep::Eat;
    switch (_eventCode) {
        case H2E_JJOK:
            ++_tally.jjok;
            ++h.takePiAbility;
            r.addEffect(H2E_JJOK, now);
            break;
        case H2E_BBUK: {
            ++_tally.bbuk;
            // Nothing is captured: the three cards stay together for whoever takes the fourth.
            h.throwPae[1] = h.giriPae[1] = cards::NONE;
            const int* months = h.checkBBuck[now];
            bool wins = false;
            r.hasPayment = true;
            r.payment.payee = now;
            if (h.throwCnt == 0) {
                r.payment.multiple = 7;
                r.payment.notice = 1;
            } else if (h.throwCnt == 1 && months[1] != cards::NONE) {
                r.payment.multiple = 14;
                r.payment.notice = 2;
            } else if (h.throwCnt == 2 && months[2] != cards::NONE) {
                r.payment.multiple = 21;
                r.payment.notice = 3;
                wins = true;
            } else if (h.bbuckCount[now] == 3) {
                r.payment.multiple = 7;
                h.bbuckCount[now] = 4;
                wins = true;
            } else {
                r.hasPayment = false;
            }
            r.addEffect(H2E_BBUK, now);
            if (wins) {
                r.addEffect(H2E_STOP, now);
                finishMatch(r, now, EndReason::ThreeBbuk);
            }
            break;
        }
        case H2E_DDADAK:
            ++_tally.ddadak;
            ++h.takePiAbility;
            r.addEffect(H2E_DDADAK, now);
            if (h.throwCnt == 0) {
                r.hasPayment = true;
                r.payment = {now, 7, 4};
            }
            break;
        case H2E_EAT_BBUK:
            r.addEffect(h.isJaBBuk ? H2E_EAT_JABBUK : H2E_EAT_BBUK, h.giriPae[1]);
            ++_tally.bbukPileEaten;
            break;
        case H2E_CHOOSE:
            askChoice(r, h.giriPae[1], &h.giriPae[2], FlowStep::Eat);
            break;
        default:
            break;
    }
    if (r.hasPayment) {
        _tally.instantStake[r.payment.payee] += r.payment.multiple;
        _tally.instantStake[1 - r.payment.payee] -= r.payment.multiple;
    }
}

void MatchFlow::stepEat(FlowReport& r) {
    const int now = h.now;
    const int n = h.eatBoardH2(now);
    for (int i = 0; i < n; ++i) r.addMove(h.eatTurnPaes[i], Zone::Board, Zone::Captured, now);
    if (n > 0 && h.throwCnt <= 8 && h.checkSSul()) {
        ++h.takePiAbility;  // a sweep: the board is empty
        r.addEffect(H2E_SSUL, now);
        ++_tally.sweep;
    }
    r.next = FlowStep::TakePis;
}

void MatchFlow::stepTakePis(FlowReport& r) {
    const int now = h.now;
    H2::sortHandAfterPlay(h.playerPaes[now], h.throwPaePos);
    h.sortBoardPaes();
    if (h.takePiAbility > 0) {
        const int m = h.checkTakePis(now, h.takePiAbility);
        for (int i = 0; i < m; ++i) {
            h.eatOne(now, h.piTakePaes[i]);
            r.addMove(h.piTakePaes[i], Zone::Captured, Zone::Captured, now);
        }
        initArray(h.piTakePaes, 99);
        scoreBoth();
    }
    r.next = FlowStep::CheckMission;
}

void MatchFlow::stepCheckMission(FlowReport& r) {
    const int now = h.now;
    r.next = FlowStep::JokboEvent;
    // Both checks follow from the captures: with nobody's captures changed since this player's last
    // check, a mission it did not complete then it does not complete now, and every announcement due
    // was already marked (the states only move on from there, and only a card taken away, which
    // changes the captures, sets one back).
    if (_checkedValid[now] && _checkedStamp[now] == h.captureStamp) return;
    if (h.checkMissionOK(now) && now == 0) r.missionCompleted = true;
    h.checkJokBo(now);
    _checkedStamp[now] = h.captureStamp;
    _checkedValid[now] = true;
}

void MatchFlow::stepJokboEvent(FlowReport& r) {
    // One due announcement per step, so the screen can play each effect and scan again afterwards.
    int* events = h.checkJokboEvent;
    for (int i = 0; i < 7; ++i) {
        if (events[i] == 1) {
            events[i] = 2;
            if (i >= 4) continue;  // the kwang counts have no warning
            r.addEffect(H2E_ALERT_GODORI + i, h.now);
            r.next = FlowStep::JokboEvent;
            return;
        }
        if (events[i] == 3) {
            events[i] = 4;
            r.addEffect(i < 4 ? H2E_GODORI + i : H2E_KWANG3 + (i - 4), h.now);
            r.next = FlowStep::JokboEvent;
            return;
        }
    }
    r.next = FlowStep::Card9P;
}

void MatchFlow::stepCard9P(FlowReport& r) {
    const int now = h.now;
    initArray(h.throwPae, 99);
    initArray(h.giriPae, 99);
    doubleBoth();
    scoreBoth();
    _scoresFresh =
        true;  // nothing changes the captures between here and the end of the turn, unless card 32 moves
    r.next = FlowStep::EndTurn;
    if (h.score[now][0] + h.goCount[now] < 5 || h.owner9P != now) return;
    if (now == 0) {
        r.question = Question::Move9P;
        return;
    }
    if (ai.decideMove9P(1)) {
        h.owner9P = 100;
        h.move9PFromYol2Pi(1);
        _scoresFresh = false;
        r.addMove(cards::GUKJIN, Zone::Captured, Zone::Captured, 1);
    } else {
        h.owner9P = 101;
    }
}

void MatchFlow::stepEndTurn(FlowReport& r) {
    const int now = h.now;
    if (!_scoresFresh) {
        doubleBoth();
        scoreBoth();
    }
    _scoresFresh = false;
    if (_skillTurn) {
        _skillTurn = false;
        r.next = FlowStep::StartTurn;
        return;
    }
    const int s = h.score[now][0];
    const int g = h.goCount[now];
    if (s + g >= 7 && s > h.score[now][1]) {
        h.score[now][1] = s;
        if (h.throwCnt == 9) {
            // No cards are left to play on: the player stops without being asked.
            r.addEffect(H2E_STOP, now);
            finishMatch(r, now, EndReason::LastCycle);
            return;
        }
        if (now == 0) {
            r.question = Question::GoStop;
            r.questionValue = s + g;
            r.next = FlowStep::StartTurn;
            return;
        }
        if (ai.decideGoStop(1)) {
            callGo(r, 1);
            passTurn(r);
        } else {
            r.addEffect(H2E_STOP, 1);
            finishMatch(r, 1, EndReason::Stop);
        }
        return;
    }
    passTurn(r);
}

// ========================================================================================= result ====

void MatchFlow::stepResult(FlowReport& r) {
    const int w = h.winner;
    h.calcScore();
    if (h.isEndByPresident) {
        initArray(h.eachScore, 0);
        h.eachScore[w][9] = 7;
        h.score[w][0] += 7;
    }
    // A win by bbuk piles counts its fixed points, the ones the result screen shows: 21 for three in
    // the first three cycles, 7 for a third bbuk later. The money moved must match what is shown.
    if (h.bbuckCount[w] == 3) h.score[w][0] = 21;
    if (h.bbuckCount[w] == 4) h.score[w][0] = 7;
    h.calcDouble();
    h.totalScore = mulSat(h.score[w][0] + h.goCount[w], h.doubles[w]);
    r.winner = w;
    r.next = FlowStep::Done;
}

// ===================================================================================== invariants ====

bool MatchFlow::checkInvariants(const char** why) const {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    int seen[cards::TABLE_SIZE] = {};
    auto count = [&seen](int card) {
        if (card >= 0 && card < cards::TABLE_SIZE && card != cards::DUMMY) ++seen[card];
    };
    for (int i = h.giriPaeCnt; i < 23; ++i) count(h.giriPaes[i]);
    for (const auto& hand : h.playerPaes)
        for (int c : hand) count(c);
    for (const auto& slot : h.boardPaes)
        for (int c : slot) count(c);
    for (int p = 0; p < 2; ++p) {
        const int* n = h.eatCounts[p];
        if (n[0] > 5 || n[1] > 9 || n[2] > 10 || n[3] + n[4] + n[5] > 33)
            return fail("capture count out of range");
        for (int i = 0; i < n[0]; ++i) count(h.eatKwang[p][i]);
        for (int i = 0; i < n[1]; ++i) count(h.eatYol[p][i]);
        for (int i = 0; i < n[2]; ++i) count(h.eatO[p][i]);
        for (int i = 0; i < n[3] + n[4] + n[5]; ++i) count(h.eatPi[p][i]);
        for (int set = 0; set < 4; ++set)
            if (h.eatJokboCounts[p][set] < 0 || h.eatJokboCounts[p][set] > 3)
                return fail("set count out of range");
    }
    if (_inFlight) count(h.throwPae[0]);
    for (int c = 0; c < cards::DECK_SIZE; ++c) {
        if (seen[c] == 0) return fail("a card is missing");
        if (seen[c] > 1) return fail("a card is in two places");
    }
    if (seen[52] != 0) return fail("card 52 was dealt");

    // Who holds what: the set lists, the months seen and the mission owners follow the capture groups.
    int holder[cards::TABLE_SIZE];
    for (int& x : holder) x = cards::NONE;
    for (int p = 0; p < 2; ++p) {
        const int* n = h.eatCounts[p];
        for (int i = 0; i < n[0]; ++i) holder[h.eatKwang[p][i]] = p;
        for (int i = 0; i < n[1]; ++i) holder[h.eatYol[p][i]] = p;
        for (int i = 0; i < n[2]; ++i) holder[h.eatO[p][i]] = p;
        for (int i = 0; i < n[3] + n[4] + n[5]; ++i) holder[h.eatPi[p][i]] = p;
        int piByKind[3] = {0, 0, 0};
        for (int i = 0; i < n[3] + n[4] + n[5]; ++i) ++piByKind[h.kind(h.eatPi[p][i]) - PAE_PI];
        if (piByKind[0] != n[3] || piByKind[1] != n[4] || piByKind[2] != n[5])
            return fail("pi counts disagree");
        const int* sets[4] = {h.eatGodori[p], h.eatChongDan[p], h.eatHongDan[p], h.eatChoDan[p]};
        const int* members[4] = {cards::GODORI, cards::CHONGDAN, cards::HONGDAN, cards::CHODAN};
        for (int set = 0; set < 4; ++set) {
            int held = 0;
            for (int k = 0; k < 3; ++k) {
                const int card = members[set][k];
                const bool inGroup = (h.kind(card) == PAE_YOL)
                                         ? std::count(h.eatYol[p], h.eatYol[p] + n[1], card) > 0
                                         : std::count(h.eatO[p], h.eatO[p] + n[2], card) > 0;
                held += inGroup;
            }
            if (held != h.eatJokboCounts[p][set]) return fail("set counts disagree with the captures");
            for (int i = 0; i < h.eatJokboCounts[p][set]; ++i)
                if (std::count(members[set], members[set] + 3, sets[set][i]) == 0)
                    return fail("a set list holds a stranger");
        }
    }
    for (int c = 0; c < 48; ++c)
        if (holder[c] != cards::NONE && h.checkWolEat[h.month(c) - 1] == 0)
            return fail("a captured month is unseen");
    for (const auto& entry : h.mainMission)
        if (entry[0] != cards::NONE && entry[1] != holder[entry[0]])
            return fail("month mission owner disagrees");
    for (const auto& entry : h.subMission)
        if (entry[0] != cards::NONE && entry[1] != holder[entry[0]])
            return fail("set mission owner disagrees");
    // When a turn has ended, its points were computed after the last change of the captures.
    if (_next == FlowStep::StartTurn && _report.step == FlowStep::EndTurn) {
        H2 again = h;
        again.calcScore();
        if (again.score[0][0] != h.score[0][0] || again.score[1][0] != h.score[1][0])
            return fail("points disagree with the captures");
    }
    if (!h.boardIndexAgrees()) return fail("the board index disagrees with the slots");
    if (h.throwCnt < 0 || h.throwCnt > 10) return fail("cycle count out of range");
    if (h.now != 0 && h.now != 1) return fail("no player to move");
    return true;
}
