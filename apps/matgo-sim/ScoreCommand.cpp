/*
 * Scores a set of captured cards given on the command line. After checking the lists, it passes
 * the cards to an H2 object as captures of player 0 and player 1, calls calcScore for player 0,
 * and prints the values found there afterwards. All captures have to be in place before that call.
 */
#include <cstdio>
#include <set>

#include "Args.h"
#include "Commands.h"
#include "rules/H2.h"

namespace {

const char* kScoreHelp =
    "usage: matgo-sim score --cards N,N,... [--opp N,N,...] [--gukjin-pi]\n"
    "\n"
    "Scores a player who captured exactly the given cards (0..50) against an opponent who captured\n"
    "the --opp cards (none by default). Prints the breakdown, the factors of the score (yol,\n"
    "kwang and pi doubles) and, on its last line, points=P.\n"
    "  --gukjin-pi   count card 32 as a double pi instead of a yol\n";

}  // namespace

int scoreCommand(int argc, char** argv) {
    Args args(argc, argv, 2);
    if (args.flag("help")) {
        std::fputs(kScoreHelp, stdout);
        return 0;
    }
    const bool hasCards = args.text("cards").has_value();
    const std::vector<int> mine = args.cardList("cards");
    const std::vector<int> theirs = args.cardList("opp");
    const bool gukjinPi = args.flag("gukjin-pi");
    if (!hasCards || !args.finish()) {
        std::fprintf(stderr, "matgo-sim score: %s\ntry: matgo-sim score --help\n",
                     hasCards ? args.error().c_str() : "--cards is required");
        return 2;
    }
    // A repeated card makes the set smaller than the two lists together, whether it repeats within
    // one list or across both: 1,2 against 2 gives 2 entries for 3 cards.
    std::set<int> all(mine.begin(), mine.end());
    for (int c : theirs) all.insert(c);
    if (all.size() != mine.size() + theirs.size()) {
        std::fputs("matgo-sim score: a card is listed twice\n", stderr);
        return 2;
    }
    H2 h;
    // Has to come before the captures below, so that the card already has its changed kind when it
    // is taken.
    if (gukjinPi) h.Pae[cards::GUKJIN][1] = PAE_SSANGPI;
    for (int c : mine) h.eatOne(0, c);
    for (int c : theirs) h.eatOne(1, c);
    h.calcScore(0);
    // Indexed like the second dimension of eachScore, so the order must stay. Categories worth
    // zero are not printed.
    static const char* kCategories[10] = {"kwang", "godori", "chongdan", "hongdan", "chodan",
                                          "yol",   "tti",    "pi",       "-",       "four-of-a-kind"};
    for (int i = 0; i < 10; ++i)
        if (h.eachScore[0][i]) std::printf("%s=%d\n", kCategories[i], h.eachScore[0][i]);
    std::printf("pi-value=%d opp-pi-value=%d\n", h.getPiEatCount(0), h.getPiEatCount(1));
    std::printf("meongbak=%d gwangbak=%d pibak=%d\n", h.checkDoubles[0][H2D_MEONGBAK],
                h.checkDoubles[0][H2D_GWANGBAK], h.checkDoubles[0][H2D_PIBAK]);
    // The help text promises this as the last line, so new output belongs above it.
    std::printf("points=%d\n", h.score[0][0]);
    return 0;
}
