#include "rules/HeadlessRunner.h"

#include "rules/RulesAssert.h"

namespace {

constexpr uint64_t kFnvPrime = 0x100000001B3ULL;
constexpr uint64_t kFnvPrime8 = kFnvPrime * kFnvPrime * kFnvPrime * kFnvPrime * kFnvPrime * kFnvPrime *
                                kFnvPrime * kFnvPrime;  // modulo 2^64, as the digest multiplies

uint64_t mix(uint64_t h, uint64_t v) {
    // FNV-1a over the eight bytes of v: cheap, and any change of a field changes the digest. Most
    // values are card numbers and small counts: seven zero bytes only multiply, eight primes at once.
    if (v < 256) return (h ^ v) * kFnvPrime8;
    for (int i = 0; i < 8; ++i) {
        h ^= (v >> (8 * i)) & 0xFF;
        h *= kFnvPrime;
    }
    return h;
}

// The deal's events, as the flow counted them, into the match's outcome (drawn deals included).
void addEvents(const FlowTally& t, MatchOutcome& out) {
    out.steps += t.steps;
    out.jjok += t.jjok;
    out.bbuk += t.bbuk;
    out.ddadak += t.ddadak;
    out.sweep += t.sweep;
    out.bomb += t.bomb;
    out.shake += t.shake;
    out.bbukPileEaten += t.bbukPileEaten;
    out.president += t.president;
    out.instantStake[0] += t.instantStake[0];
    out.instantStake[1] += t.instantStake[1];
}

}  // namespace

HeadlessRunner::HeadlessRunner(long seed, const Options& options)
    : _options(options), _flow(seed), _human(_flow, options.level0) {
    // Nobody reads the hint of a report but the answers, which ask for it when they want it.
    _flow.reportHints = options.observer != nullptr;
}

void HeadlessRunner::checkNow() {
    const char* why = "";
    if (_options.check) {
        if (!_flow.checkInvariants(&why)) {
            ++_invariantFailures;
            _lastFailure = why;
        }
        return;
    }
#ifndef NDEBUG
    // A build with checks looks at the whole match after every step even when nobody asked.
    if (!RULES_ASSERT(_flow.checkInvariants(&why), why)) {
        ++_invariantFailures;
        _lastFailure = why;
    }
#endif
}

bool HeadlessRunner::playDeal(const MatchFlow::MatchSetup& setup, MatchOutcome& out) {
    _flow.startMatch(setup);
    if (_options.deck) {
        for (int i = 0; i < cards::DECK_SIZE; ++i) _flow.h.mixPaes[i] = _options.deck[i];
    }
    _flow.dealAll();
    if (_options.observer) _options.observer->onMatchStart(_flow);
    if (_options.observer || _options.check) {
        while (_flow.nextStep() != FlowStep::Done) {
            const FlowReport* r = &_flow.step();
            if (_options.observer) _options.observer->onReport(_flow, *r, -1);
            checkNow();
            while (_flow.waitingForAnswer()) {
                const int value = _human.answer(*r);
                r = &_flow.answer(value);
                if (_options.observer) _options.observer->onReport(_flow, *r, value);
                checkNow();
            }
        }
    } else {
        // Nobody watches and nothing was asked to be checked: only the answers read the reports.
        // (A build with checks still looks at the whole match after every step.)
        while (_flow.nextStep() != FlowStep::Done) {
#ifdef NDEBUG
            const FlowReport* r = &_flow.run();
#else
            const FlowReport* r = &_flow.step();
            checkNow();
#endif
            while (_flow.waitingForAnswer()) {
                r = &_flow.answer(_human.answer(*r));
                checkNow();
            }
        }
    }
    const EndReason reason = _flow.endReason();
    addEvents(_flow.tally(), out);
    if (reason == EndReason::Nagari) return false;
    out.reason = reason;
    return true;
}

MatchOutcome HeadlessRunner::playMatch() {
    MatchFlow::MatchSetup setup;
    setup.firstPlayer = _firstPlayer;
    setup.aiLevel = _options.level1;
    return playMatch(setup);
}

MatchOutcome HeadlessRunner::playMatch(const MatchFlow::MatchSetup& setup) {
    MatchOutcome out;
    while (!playDeal(setup, out)) {
        ++out.drawnDeals;
        if (out.drawnDeals >= _options.maxDrawnDeals) return out;
    }
    const H2& h = _flow.h;
    const int w = h.winner;
    out.winner = w;
    out.totalScore = h.totalScore;
    out.points = h.score[w][0];
    out.goCount = h.goCount[w];
    out.doubles = h.doubles[w];
    out.goCalls[0] = h.goCount[0];
    out.goCalls[1] = h.goCount[1];
    out.missionDone = h.isMissionWho;
    out.gukjinToPi = h.owner9P == 100;

    uint64_t d = 0xCBF29CE484222325ULL;
    d = mix(d, static_cast<uint64_t>(w));
    d = mix(d, static_cast<uint64_t>(out.reason));
    d = mix(d, static_cast<uint64_t>(out.totalScore));
    d = mix(d, static_cast<uint64_t>(out.drawnDeals));
    for (int p = 0; p < 2; ++p) {
        const int* n = h.eatCounts[p];
        for (int i = 0; i < n[0]; ++i) d = mix(d, static_cast<uint64_t>(h.eatKwang[p][i]));
        for (int i = 0; i < n[1]; ++i) d = mix(d, static_cast<uint64_t>(h.eatYol[p][i]));
        for (int i = 0; i < n[2]; ++i) d = mix(d, static_cast<uint64_t>(h.eatO[p][i]));
        for (int i = 0; i < n[3] + n[4] + n[5]; ++i) d = mix(d, static_cast<uint64_t>(h.eatPi[p][i]));
        d = mix(d, static_cast<uint64_t>(out.instantStake[p]));
    }
    out.hash = d;
    if (_options.observer) _options.observer->onMatchEnd(_flow, out);

    // The winner plays first next time; the drawn-match double is used up by a result.
    _firstPlayer = w;
    _flow.clearDrawnMatchDouble();
    return out;
}
