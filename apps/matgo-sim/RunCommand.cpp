/*
 * Plays large numbers of matches without a screen and prints their statistics, either as a
 * configurable run or as a benchmark with fixed settings. Both commands fill a RunPlan and hand it
 * to playPlan, where threads claim chunks from an atomic counter and store each chunk's Totals in
 * a slot of its own. Once all threads have joined, the slots are combined in index order. The
 * counter and the slots are the only data the threads write in common, and no slot has two
 * writers.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "Args.h"
#include "Commands.h"
#include "rules/HeadlessRunner.h"

// Many matches, split into chunks of consecutive matches on one table each. A chunk's seed depends
// only on its index, so the totals are the same whatever the number of threads.

namespace {

// Part of the result, not just a tuning value: another size gives matches other seeds and folds
// the signature differently, so signatures are comparable only under the same size.
constexpr int kChunk = 1000;

const char* kRunHelp =
    "usage: matgo-sim run --matches N [--seed S] [--threads T] [--level0 A] [--level1 B] [--check] [--json]\n"
    "\n"
    "Plays N matches (drawn deals are dealt again and counted apart) and prints the wins of each side,\n"
    "the drawn deals, the mean and largest total score, how often each event happens per match, and\n"
    "matches per second. Matches run in chunks of 1000 on one table, chunk k seeded with S + k.\n"
    "  --seed S      first chunk seed (default 1)\n"
    "  --threads T   worker threads (default 1)\n"
    "  --level0 A    level of the computer player answering for the human (default 19)\n"
    "  --level1 B    level of the computer opponent (default 0)\n"
    "  --check       run the invariant check after every step; exit 1 if any fails\n"
    "  --json        print the summary as one JSON object\n";

const char* kBenchHelp =
    "usage: matgo-sim bench [--matches N]\n"
    "\n"
    "Plays a fixed set of seeded matches (default 200000) on one thread. The last two lines are\n"
    "  cpu: seconds=<S> wall_seconds=<W> matches_per_cpu_s=<Y>\n"
    "  bench: signature=<16 hex digits> matches=<N> matches_per_s=<X>\n"
    "matches_per_s counts wall time; matches_per_cpu_s counts only the time the process ran, which\n"
    "other work on a busy machine moves less.\n"
    "The signature digests every match's outcome (winner, total score, captured cards), so it changes\n"
    "only when the behaviour of the rules or the computer player changes.\n";

// Used at two levels: add takes in one match, merge takes in a whole chunk. A new counter has to
// be handled in both, or it stays at zero in the final figures.
struct Totals {
    int64_t matches = 0, wins[2] = {0, 0}, drawnDeals = 0, failures = 0;
    int64_t scoreSum = 0, scoreMax = 0;
    int64_t jjok = 0, bbuk = 0, ddadak = 0, sweep = 0, bomb = 0, shake = 0, bbukPile = 0, president = 0;
    int64_t missions = 0, gukjin = 0, threeBbuk = 0;
    int64_t goCalls[6] = {0, 0, 0, 0, 0, 0};  // matches whose winner called 0,1,2,3,4,5+ goes
    // Depends on order, so merge leaves it alone and playPlan folds it in separately.
    uint64_t signature = 0;
    const char* failure = "";

    void add(const MatchOutcome& o) {
        ++matches;
        // A winner other than 0 or 1 still counts as a match but as nobody's win.
        if (o.winner == 0 || o.winner == 1) ++wins[o.winner];
        drawnDeals += o.drawnDeals;
        // The cap, about 2.3e12 per match, leaves room for some four million capped scores in the
        // 64-bit sum. The maximum below is kept uncapped, so huge scores can lower the mean but
        // not the largest score.
        scoreSum += std::min<int64_t>(o.totalScore, INT64_MAX / 4 / 1000000);
        scoreMax = std::max(scoreMax, o.totalScore);
        jjok += o.jjok;
        bbuk += o.bbuk;
        ddadak += o.ddadak;
        sweep += o.sweep;
        bomb += o.bomb;
        shake += o.shake;
        bbukPile += o.bbukPileEaten;
        president += o.president;
        missions += o.missionDone;
        gukjin += o.gukjinToPi;
        threeBbuk += o.reason == EndReason::ThreeBbuk;
        // Five and more share the last slot: a count of 7 goes to index 5. The count must not be
        // negative.
        ++goCalls[std::min(o.goCount, 5)];
        // Unsigned arithmetic wraps by definition, so this gives the same digest on every
        // platform. Swapping two matches generally changes it, which is why matches must be added
        // in playing order.
        signature = (signature ^ o.hash) * 0x100000001B3ULL + 0x9E3779B97F4A7C15ULL;
    }
    void merge(const Totals& t) {
        matches += t.matches;
        wins[0] += t.wins[0];
        wins[1] += t.wins[1];
        drawnDeals += t.drawnDeals;
        failures += t.failures;
        scoreSum += t.scoreSum;
        scoreMax = std::max(scoreMax, t.scoreMax);
        jjok += t.jjok;
        bbuk += t.bbuk;
        ddadak += t.ddadak;
        sweep += t.sweep;
        bomb += t.bomb;
        shake += t.shake;
        bbukPile += t.bbukPile;
        president += t.president;
        missions += t.missions;
        gukjin += t.gukjin;
        threeBbuk += t.threeBbuk;
        for (int i = 0; i < 6; ++i) goCalls[i] += t.goCalls[i];
        // Because chunks are merged in index order, the text reported is that of the last failing
        // chunk by index, whichever thread finished last.
        if (t.failures) failure = t.failure;
    }
};

// Plays its matches one after another on a single runner, so a chunk can only be reproduced as a
// whole, from its seed and from its first match.
Totals playChunk(long seed, int64_t count, int level0, int level1, bool check) {
    HeadlessRunner::Options options;
    options.level0 = level0;
    options.level1 = level1;
    options.check = check;
    HeadlessRunner runner(seed, options);
    Totals t;
    for (int64_t i = 0; i < count; ++i) t.add(runner.playMatch());
    // Read once after the loop, since the runner has kept the count across all matches of the
    // chunk.
    t.failures = runner.invariantFailures();
    t.failure = runner.lastInvariantFailure();
    return t;
}

// benchCommand fills this by position, so reordering the members would silently change what it
// runs. They have no defaults; runCommand must set each one.
struct RunPlan {
    int64_t matches;
    long seed;
    int threads, level0, level1;
    bool check;
};

// Plays the plan; chunk results are combined in chunk order, so the signature is thread-independent.
Totals playPlan(const RunPlan& plan, double& seconds) {
    // Rounds up so the remainder gets a chunk: 2500 matches make (2500 + 999) / 1000 = 3 chunks,
    // and the last one plays 2500 - 2000 = 500.
    const int64_t chunks = (plan.matches + kChunk - 1) / kChunk;
    // Sized before any thread starts, so no slot moves while others are being written.
    std::vector<Totals> results(static_cast<size_t>(chunks));
    std::atomic<int64_t> nextChunk{0};
    auto worker = [&] {
        // The increment is atomic and returns the old value, so each index goes to exactly one
        // worker. Every worker draws one index too many before it stops, which does no harm.
        for (int64_t c; (c = nextChunk++) < chunks;) {
            int64_t count = std::min<int64_t>(kChunk, plan.matches - c * kChunk);
            results[static_cast<size_t>(c)] =
                playChunk(plan.seed + static_cast<long>(c), count, plan.level0, plan.level1, plan.check);
        }
    };
    auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too; with one thread no other is created.
    for (int i = 1; i < plan.threads; ++i) pool.emplace_back(worker);
    worker();
    // Joining also makes the workers' writes visible here, so the results may not be read before
    // it.
    for (auto& t : pool) t.join();
    // Covers starting and joining the threads, but not the combining below.
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Totals all;
    for (const Totals& t : results) {
        all.merge(t);
        // Applied even to a single chunk, so the printed signature is never the chunk's own value.
        all.signature = (all.signature ^ t.signature) * 0x100000001B3ULL + 0x9E3779B97F4A7C15ULL;
    }
    return all;
}

double perMatch(int64_t n, int64_t matches) {
    return matches ? static_cast<double>(n) / static_cast<double>(matches) : 0;
}

}  // namespace

int runCommand(int argc, char** argv) {
    Args a(argc, argv, 2);
    if (a.flag("help")) {
        std::fputs(kRunHelp, stdout);
        return 0;
    }
    // Asked separately so that a missing option gets its own message; the fallback of 0 below is
    // never played.
    const bool hasMatches = a.text("matches").has_value();
    RunPlan plan;
    plan.matches = a.integer("matches", 0, 1, 1'000'000'000'000);
    // Kept to 32 bits so the cast holds where long is no wider than that.
    plan.seed = static_cast<long>(a.integer("seed", 1, INT32_MIN, INT32_MAX));
    plan.threads = static_cast<int>(a.integer("threads", 1, 1, 256));
    plan.level0 = static_cast<int>(a.integer("level0", 19, 0, 1000));
    plan.level1 = static_cast<int>(a.integer("level1", 0, 0, 1000));
    plan.check = a.flag("check");
    const bool json = a.flag("json");
    // The values read above are not used until finish() has accepted the command line.
    if (!hasMatches || !a.finish()) {
        std::fprintf(stderr, "matgo-sim run: %s\ntry: matgo-sim run --help\n",
                     hasMatches ? a.error().c_str() : "--matches is required");
        return 2;
    }
    double seconds = 0;
    Totals t = playPlan(plan, seconds);
    const double rate = seconds > 0 ? static_cast<double>(t.matches) / seconds : 0;
    const double mean = perMatch(t.scoreSum, t.matches);
    // The casts to long long below match the %lld format on platforms where int64_t is a plain
    // long.
    if (json) {
        std::printf(
            "{\"matches\":%lld,\"wins\":[%lld,%lld],\"drawnDeals\":%lld,\"meanTotalScore\":%.4f,"
            "\"maxTotalScore\":%lld,\"perMatch\":{\"jjok\":%.5f,\"bbuk\":%.5f,\"ddadak\":%.5f,\"sweep\":%.5f,"
            "\"bomb\":%.5f,\"shake\":%.5f,\"bbukPileEaten\":%.5f,\"fourOfAKind\":%.5f,\"mission\":%.5f,"
            "\"card32ToPi\":%.5f,\"threeBbukWin\":%.5f},\"winnerGoCalls\":[%lld,%lld,%lld,%lld,%lld,%lld],"
            "\"invariantFailures\":%lld,\"seconds\":%.3f,\"matchesPerSecond\":%.0f,\"signature\":\"%016llx\"}"
            "\n",
            (long long)t.matches, (long long)t.wins[0], (long long)t.wins[1], (long long)t.drawnDeals, mean,
            (long long)t.scoreMax, perMatch(t.jjok, t.matches), perMatch(t.bbuk, t.matches),
            perMatch(t.ddadak, t.matches), perMatch(t.sweep, t.matches), perMatch(t.bomb, t.matches),
            perMatch(t.shake, t.matches), perMatch(t.bbukPile, t.matches), perMatch(t.president, t.matches),
            perMatch(t.missions, t.matches), perMatch(t.gukjin, t.matches), perMatch(t.threeBbuk, t.matches),
            (long long)t.goCalls[0], (long long)t.goCalls[1], (long long)t.goCalls[2],
            (long long)t.goCalls[3], (long long)t.goCalls[4], (long long)t.goCalls[5], (long long)t.failures,
            seconds, rate, (unsigned long long)t.signature);
    } else {
        std::printf("matches %lld: human wins %lld (%.1f%%), computer wins %lld (%.1f%%), drawn deals %lld\n",
                    (long long)t.matches, (long long)t.wins[0], 100.0 * perMatch(t.wins[0], t.matches),
                    (long long)t.wins[1], 100.0 * perMatch(t.wins[1], t.matches), (long long)t.drawnDeals);
        std::printf("total score: mean %.2f, largest %lld\n", mean, (long long)t.scoreMax);
        std::printf(
            "per match: jjok %.4f bbuk %.4f ddadak %.4f sweep %.4f bomb %.4f shake %.4f bbuk-pile-eaten "
            "%.4f\n",
            perMatch(t.jjok, t.matches), perMatch(t.bbuk, t.matches), perMatch(t.ddadak, t.matches),
            perMatch(t.sweep, t.matches), perMatch(t.bomb, t.matches), perMatch(t.shake, t.matches),
            perMatch(t.bbukPile, t.matches));
        std::printf("per match: four-of-a-kind %.4f mission %.4f card32-to-pi %.4f three-bbuk-win %.5f\n",
                    perMatch(t.president, t.matches), perMatch(t.missions, t.matches),
                    perMatch(t.gukjin, t.matches), perMatch(t.threeBbuk, t.matches));
        std::printf("winner's go calls: 0:%lld 1:%lld 2:%lld 3:%lld 4:%lld 5+:%lld\n",
                    (long long)t.goCalls[0], (long long)t.goCalls[1], (long long)t.goCalls[2],
                    (long long)t.goCalls[3], (long long)t.goCalls[4], (long long)t.goCalls[5]);
        if (plan.check)
            std::printf("invariant check: %lld failure(s)%s%s\n", (long long)t.failures,
                        t.failures ? ", last: " : "", t.failures ? t.failure : "");
        std::printf("%.3f s, %.0f matches/s on %d thread(s)\n", seconds, rate, plan.threads);
    }
    // Applies to the JSON form as well, so a script can rely on the exit code without reading the
    // output.
    return t.failures ? 1 : 0;
}

int benchCommand(int argc, char** argv) {
    Args a(argc, argv, 2);
    if (a.flag("help")) {
        std::fputs(kBenchHelp, stdout);
        return 0;
    }
    // By position: seed 1, one thread, levels 19 and 0, no invariant check. Only the number of
    // matches can vary, and signatures compare only between equal numbers.
    RunPlan plan{a.integer("matches", 200000, 1, 1'000'000'000), 1, 1, 19, 0, false};
    if (!a.finish()) {
        std::fprintf(stderr, "matgo-sim bench: %s\ntry: matgo-sim bench --help\n", a.error().c_str());
        return 2;
    }
    double seconds = 0;
    // The processor time of the whole process: the bench plays on this one thread only.
    const std::clock_t cpuStart = std::clock();
    Totals t = playPlan(plan, seconds);
    // std::clock adds up the time of all threads, so this equals the playing time only because the
    // plan uses one. Unlike seconds, it includes combining the chunks.
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // A very short run may measure 0 on a coarse clock; the rate is then printed as 0 instead of
    // being divided.
    std::printf("cpu: seconds=%.3f wall_seconds=%.3f matches_per_cpu_s=%.0f\n", cpuSeconds, seconds,
                cpuSeconds > 0 ? static_cast<double>(t.matches) / cpuSeconds : 0);
    std::printf("bench: signature=%016llx matches=%lld matches_per_s=%.0f\n", (unsigned long long)t.signature,
                (long long)t.matches, seconds > 0 ? static_cast<double>(t.matches) / seconds : 0);
    return 0;
}
