// The distribution of drawn-frame times over a recorded match: the match screen of seed 7 played
// by the auto policy for a minute of the game's clock, drawn by the software renderer at 480 x 800.
// A mean hides the tail a player sees as stutter, so the counters are p50, p90 and p99 (ms) and
// the share of frames over 4 ms. The minute is played five times and the aggregates (mean,
// median, spread of each counter) reported, so one busy moment of a shared machine shows as
// spread instead of moving the result; pin it to one core (taskset -c N) when comparing builds.
// The argument turns the drawing shortcuts off (0) or on (1): the same frames the plain way
// beside the quick one, in one binary.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "game/GameRoomScene.h"
#include "platform/HostBridge.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "player/Startup.h"
#include "widgets/OOPopup.h"
#include "widgets/OOPriorityManager.h"

namespace {

void BM_MatchFrames(benchmark::State& state) {
    char pattern[] = "/tmp/matgo-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string dir = pattern;
    for (auto _ : state) {
        Startup::resetAllRecords();
        Prefs::setDataPath(dir);
        auto director = engine::Director::create(engine::createOffscreenBackend({480, 800}));
        if (!director) {
            state.SkipWithError("no director");
            break;
        }
        director->backend().setShortcuts(state.range(0) != 0);
        director->files().setResourceRoots({MATGO_RES_DIR});
        director->files().setSearchPaths({"images/", "fonts/", "sounds/", "texts/", "pref/"});
        director->files().setWritablePath(dir);
        OOPriorityManager::init();
        OOPopup::modalMode = 0;
        HostBridge::install(nullptr);
        Startup::loadRecords();
        GameRoomScene::Options options;
        options.seed = 7;
        options.autoAnswer = options.autoPlay = true;
        director->runWithScene(GameRoomScene::scene(options));
        for (int frame = 0; frame < 3600; ++frame) director->step(1.0f / 60);
        const engine::TimeHistogram& t = director->drawTimes();
        state.counters["frames"] = double(t.count());
        state.counters["p50_ms"] = t.percentileMillis(0.5);
        state.counters["p90_ms"] = t.percentileMillis(0.9);
        state.counters["p99_ms"] = t.percentileMillis(0.99);
        state.counters["over_4ms_pct"] = 100 * t.fractionAbove(4.0);
        director.reset();
        Prefs::setDataPath("");
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_MatchFrames)
    ->ArgName("shortcuts")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
