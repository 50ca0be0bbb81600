// The pieces of a match, one by one: the computer's card choice, the move codes it starts from, the
// scoring and doubling done at the end of every turn, the board question every placement asks (from
// the board index, and by a walk over the slots for comparison), the hand's order after a play (by the
// full sort and by closing the played place), the shuffle, the population count
// (the portable one and the instruction), a whole turn, and a whole match. The positions are the ones
// real matches meet: they are collected from seeded headless matches before the timing starts.
// `matgo-sim bench` stays the headline number; this program shows where its time goes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "rules/AutoAnswer.h"
#include "rules/HeadlessRunner.h"
#include "rules/MatgoAI.h"
#include "rules/PopCount.h"

namespace {

// Every match state seen when the computer is about to choose its card, and when a turn has ended.
struct Positions : FlowObserver {
    std::vector<H2> choosing;
    std::vector<H2> turnEnds;

    void onReport(const MatchFlow& flow, const FlowReport& r, int) override {
        if (r.next == FlowStep::StartTurn && flow.h.now == 1 && r.step != FlowStep::StartTurn)
            choosing.push_back(flow.h);
        if (r.step == FlowStep::EndTurn) turnEnds.push_back(flow.h);
    }
};

const Positions& positions() {
    static const Positions collected = [] {
        Positions p;
        HeadlessRunner::Options options;
        options.observer = &p;
        HeadlessRunner runner(7, options);
        for (int i = 0; i < 200; ++i) runner.playMatch();
        return p;
    }();
    return collected;
}

void moveCodes(benchmark::State& state) {
    const std::vector<H2>& all = positions().choosing;
    size_t i = 0;
    int codes[2][10];
    for (auto _ : state) {
        all[i].moveCodes(1, codes);
        benchmark::DoNotOptimize(codes);
        if (++i == all.size()) i = 0;
    }
}
BENCHMARK(moveCodes);

void cardChoice(benchmark::State& state) {
    const std::vector<H2>& all = positions().choosing;
    struct Codes {
        int rows[2][10];
    };
    std::vector<Codes> codes(all.size());
    for (size_t k = 0; k < all.size(); ++k) all[k].moveCodes(1, codes[k].rows);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MatgoAI::chooseCard(all[i], 1, codes[i].rows));
        if (++i == all.size()) i = 0;
    }
}
BENCHMARK(cardChoice);

void scoring(benchmark::State& state) {
    std::vector<H2> all = positions().turnEnds;
    size_t i = 0;
    for (auto _ : state) {
        H2& h = all[i];
        h.calcDouble();
        h.calcScore();
        benchmark::DoNotOptimize(h.score);
        if (++i == all.size()) i = 0;
    }
}
BENCHMARK(scoring);

void doubling(benchmark::State& state) {
    std::vector<H2> all = positions().turnEnds;
    size_t i = 0;
    for (auto _ : state) {
        H2& h = all[i];
        h.calcDouble();
        benchmark::DoNotOptimize(h.doubles);
        if (++i == all.size()) i = 0;
    }
}
BENCHMARK(doubling);

// "Which slot holds month m, which slots are empty?": asked by every placed and flipped card.
void boardQuestionFromTheIndex(benchmark::State& state) {
    const std::vector<H2>& all = positions().choosing;
    size_t i = 0;
    int m = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(all[i].slotBits(m));
        if (++i == all.size()) i = 0;
        m = m == 12 ? 1 : m + 1;
    }
}
BENCHMARK(boardQuestionFromTheIndex);

// The same answer by a walk over the twelve slots, as the board was asked before it had an index.
H2::SlotBits walkTheSlots(const H2& h, int m) {
    H2::SlotBits bits;
    for (int s = 0; s < 12; ++s) {
        const int first = h.boardPaes[s][0];
        bits.empty |= static_cast<unsigned>(first == cards::NONE) << s;
        bits.ofMonth |= static_cast<unsigned>(cards::monthOrEmpty(first) == m) << s;
    }
    return bits;
}
void boardQuestionByAWalk(benchmark::State& state) {
    const std::vector<H2>& all = positions().choosing;
    size_t i = 0;
    int m = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(walkTheSlots(all[i], m));
        if (++i == all.size()) i = 0;
        m = m == 12 ? 1 : m + 1;
    }
}
BENCHMARK(boardQuestionByAWalk);

void shuffle(benchmark::State& state) {
    H2 h;
    Rand48 rand(11);
    MatgoPlay play(h, rand);
    for (auto _ : state) {
        play.shuffleH2();
        benchmark::DoNotOptimize(h.mixPaes);
    }
}
BENCHMARK(shuffle);

// The hand's order after a play: the full sort, and the one that closes the played place first. The
// hands are the computer's as it chooses, each with one place emptied in turn.
struct PlayedHand {
    int cards[10];
    int pos;
};
const std::vector<PlayedHand>& playedHands() {
    static const std::vector<PlayedHand> all = [] {
        std::vector<PlayedHand> v;
        int k = 0;
        for (const H2& h : positions().choosing) {
            PlayedHand p{};
            for (int i = 0; i < 10; ++i) p.cards[i] = h.playerPaes[1][i];
            p.pos = k++ % (10 - h.throwCnt);
            p.cards[p.pos] = cards::NONE;
            v.push_back(p);
        }
        return v;
    }();
    return all;
}
template <bool AfterPlay>
void handOrder(benchmark::State& state) {
    const std::vector<PlayedHand>& all = playedHands();
    size_t i = 0;
    for (auto _ : state) {
        PlayedHand p = all[i];
        if constexpr (AfterPlay)
            H2::sortHandAfterPlay(p.cards, p.pos);
        else
            H2::sortPaes(p.cards, 10);
        benchmark::DoNotOptimize(p.cards);
        if (++i == all.size()) i = 0;
    }
}
void handOrderByFullSort(benchmark::State& state) {
    handOrder<false>(state);
}
BENCHMARK(handOrderByFullSort);
void handOrderAfterPlay(benchmark::State& state) {
    handOrder<true>(state);
}
BENCHMARK(handOrderAfterPlay);

// Masks of the sizes the rules count: hands, board slots, captured groups.
const std::vector<uint32_t>& masks() {
    static const std::vector<uint32_t> all = [] {
        std::vector<uint32_t> v;
        Rand48 rand(5);
        for (int i = 0; i < 4096; ++i) v.push_back(static_cast<uint32_t>(rand.lrand48()) >> (i % 20));
        return v;
    }();
    return all;
}
void popCountPortablePath(benchmark::State& state) {
    const std::vector<uint32_t>& all = masks();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(popCountPortable(all[i]));
        i = (i + 1) & 4095;
    }
}
BENCHMARK(popCountPortablePath);

// The instruction, for processors that have it (chosen here at run time; the rules choose at build
// time, with -mpopcnt or a newer -march).
__attribute__((target("popcnt"))) int popCountInstruction(uint32_t x) {
    return __builtin_popcount(x);
}
void popCountInstructionPath(benchmark::State& state) {
    if (!__builtin_cpu_supports("popcnt")) {
        state.SkipWithError("this processor has no POPCNT instruction");
        return;
    }
    const std::vector<uint32_t>& all = masks();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(popCountInstruction(all[i]));
        i = (i + 1) & 4095;
    }
}
BENCHMARK(popCountInstructionPath);

// One turn: the steps from a StartTurn to the next, with the human's questions answered by the
// same automatic player as the headless runner; a finished match is followed by a new one.
void wholeTurn(benchmark::State& state) {
    MatchFlow flow(7);
    AutoAnswer human(flow, 19);
    auto newMatch = [&flow] {
        flow.startMatch(MatchFlow::MatchSetup{});
        flow.dealAll();
    };
    newMatch();
    for (auto _ : state) {
        do {
            if (flow.nextStep() == FlowStep::Done) newMatch();
            const FlowReport* r = &flow.step();
            while (flow.waitingForAnswer()) r = &flow.answer(human.answer(*r));
        } while (flow.nextStep() != FlowStep::StartTurn && flow.nextStep() != FlowStep::Done);
    }
}
BENCHMARK(wholeTurn);

void wholeMatch(benchmark::State& state) {
    HeadlessRunner runner(1, HeadlessRunner::Options{});
    for (auto _ : state) benchmark::DoNotOptimize(runner.playMatch().hash);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(wholeMatch);

}  // namespace
