#pragma once
#include <cstdint>

#include "rules/AutoAnswer.h"
#include "rules/MatchFlow.h"

// Plays whole matches without a screen: the computer decides for player 1 inside the flow, and a
// second MatgoAI answers the human's questions for player 0 at a level of its own (its card is the
// hint choice, with the blunders of its level). Successive matches follow the table's rules: the
// winner plays first next time, and a drawn deal is dealt again, doubled, before a result counts.

// Everything a finished match tells about itself.
struct MatchOutcome {
    int winner = 99;
    EndReason reason = EndReason::None;
    int64_t totalScore = 0;
    int points = 0;                    // the winner's points
    int goCount = 0;                   // the winner's go calls
    int64_t doubles = 1;               // the winner's doubling product
    int64_t instantStake[2] = {0, 0};  // instant payments received, in board stakes (net)
    int drawnDeals = 0;                // drawn deals replayed before this result
    int steps = 0;
    // Event counts of the match (both players together).
    int jjok = 0, bbuk = 0, ddadak = 0, sweep = 0, bomb = 0, shake = 0, bbukPileEaten = 0, president = 0;
    int goCalls[2] = {0, 0};
    bool missionDone = false;
    bool gukjinToPi = false;
    uint64_t hash = 0;  // a digest of the outcome and of both players' captures
};

// Watches every report (for logs); the default does nothing.
class FlowObserver {
  public:
    virtual ~FlowObserver() = default;
    virtual void onMatchStart(const MatchFlow&) {}
    virtual void onReport(const MatchFlow&, const FlowReport&, int answer) { (void)answer; }
    virtual void onMatchEnd(const MatchFlow&, const MatchOutcome&) {}
};

class HeadlessRunner {
  public:
    struct Options {
        int level0 = 19;
        int level1 = 0;
        // Run the invariant check after every step and count the failures. Without it a build with
        // checks still runs it and reports a failure to the rules' check handler (RulesAssert.h).
        bool check = false;
        const int* deck = nullptr;  // 51 card numbers to deal instead of the shuffle
        FlowObserver* observer = nullptr;
        int maxDrawnDeals = 1000;  // a safety net; a drawn deal every time never ends
    };

    HeadlessRunner(long seed, const Options& options);

    // Plays the next match: the previous winner first, no pushes, the levels of the options.
    MatchOutcome playMatch();
    // Plays a match set up by the caller (a ladder driver): first player, push counts, the
    // opponent's level and push count. Drawn deals are replayed with the same setup.
    MatchOutcome playMatch(const MatchFlow::MatchSetup& setup);
    int invariantFailures() const { return _invariantFailures; }
    const char* lastInvariantFailure() const { return _lastFailure; }
    MatchFlow& flow() { return _flow; }

  private:
    bool playDeal(const MatchFlow::MatchSetup& setup, MatchOutcome& out);  // false: a drawn deal
    void checkNow();

    Options _options;
    MatchFlow _flow;
    AutoAnswer _human;
    int _firstPlayer = 0;
    int _invariantFailures = 0;
    const char* _lastFailure = "";
};
