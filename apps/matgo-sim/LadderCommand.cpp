/*
 * Plays a series of ladder matches on the saved records and prints a line for each. LadderRun
 * supplies the setup and settles the result, while a single HeadlessRunner plays the cards in
 * between. Each round goes through beginMatch, playMatch, any instant payments and finishMatch, in
 * that order. The folder is checked and opened before the first match, and the series ends early
 * when a match is not saved.
 */
#include <cstdio>

#include "Args.h"
#include "Commands.h"
#include "DataFolderCheck.h"
#include "player/AIPlayer.h"
#include "player/LadderRun.h"
#include "player/Log.h"
#include "player/Player.h"
#include "player/SaveHealth.h"
#include "rules/HeadlessRunner.h"

namespace {

const char* kLadderHelp =
    "usage: matgo-sim ladder [--data-dir D] [--matches N] [--level0 A] [--seed S]\n"
    "\n"
    "Plays N matches (default 10) for the human side, with the computer's choices at level A\n"
    "(default 19), against the current opponent of the saved records in D (default: the game's own\n"
    "data folder). Each match is settled and saved exactly as the game does it: the money, the\n"
    "ladder step when an opponent is ruined, the revival when the player is. Prints one line a match:\n"
    "  level=L opponent=O winner=W score=S moved=M player=P opponent_money=A [next_opponent] [revived]\n"
    "Run again on the same folder, it continues where the last run stopped (each match's settlement\n"
    "is saved as one, so even a killed run continues from a whole record). One program at a time\n"
    "may use a folder. Exits with 1 when the folder cannot be used or a save failed (the match is\n"
    "then marked \"unsaved\" and the ladder stops).\n";

}  // namespace

int ladderCommand(int argc, char** argv) {
    Args a(argc, argv, 2);
    if (a.flag("help")) {
        std::fputs(kLadderHelp, stdout);
        return 0;
    }
    const std::string dataDir = a.text("data-dir").value_or("");
    const int64_t matches = a.integer("matches", 10, 1, 100'000'000);
    const int level0 = static_cast<int>(a.integer("level0", 19, 0, 1000));
    // The limits are those of 32 bits, so the cast is exact also where long has only 32.
    const long seed = static_cast<long>(a.integer("seed", 1, INT32_MIN, INT32_MAX));
    if (!a.finish()) {
        std::fprintf(stderr, "matgo-sim ladder: %s\ntry: matgo-sim ladder --help\n", a.error().c_str());
        return 2;
    }
    // Comes before the log sink is set, because the check puts in a sink of its own for the
    // default folder and clears it afterwards.
    if (auto problem = DataFolderCheck::problem(dataDir)) {
        std::fprintf(stderr, "matgo-sim ladder: %s\n", problem->c_str());
        return 1;
    }
    PlayerLog::setSink([](std::string_view m) {
        // A string_view need not end in a zero byte, so its length is passed along with the
        // pointer.
        std::fprintf(stderr, "matgo-sim ladder: %.*s\n", static_cast<int>(m.size()), m.data());
    });
    // Another program on the folder (the open says so once through the log's sink above).
    if (LadderRun::open(dataDir)) return 1;
    HeadlessRunner::Options options;
    options.level0 = level0;
    // Created once for the whole series, so the seed is applied once and not again for each match.
    HeadlessRunner runner(seed, options);
    for (int64_t i = 0; i < matches; ++i) {
        const LadderRun::MatchSetup s = LadderRun::beginMatch(true);
        MatchFlow::MatchSetup setup;
        setup.firstPlayer = s.firstPlayer;
        // Read again for each match, after beginMatch. Place 0 is the human side and place 1 the
        // computer.
        setup.pushCount[0] = Player::pushCount;
        setup.pushCount[1] = AIPlayer::pushCount;
        setup.aiLevel = s.aiLevel;
        setup.aiPushCount = AIPlayer::pushCount;
        const MatchOutcome m = runner.playMatch(setup);
        for (int p = 0; p < 2; ++p)
            if (m.instantStake[p] > 0) LadderRun::instantPayment(p, m.instantStake[p]);
        // Instant payments have been made by now, so the settlement comes on top of them. The
        // random number is drawn from the runner's own generator.
        const LadderRun::MatchLine line =
            LadderRun::finishMatch({m.winner, m.totalScore}, runner.flow().rand.lrand48());
        std::printf("%s\n", LadderRun::formatLine(line).c_str());
        // Tested after printing, so the unsaved match still gets its line.
        if (!line.saved) break;
    }
    if (!SaveHealth::allSaved()) {
        // Pushes out the buffered match lines before the error, which keeps the order right when
        // both streams go to one place.
        std::fflush(stdout);
        std::fprintf(stderr, "matgo-sim ladder: the progress could not be saved: %s\n",
                     SaveHealth::firstFailure().c_str());
        return 1;
    }
    return 0;
}
