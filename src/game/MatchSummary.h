#pragma once
#include <cstdint>
#include <vector>

#include "rules/FlowReport.h"
#include "rules/H2.h"

// What a finished match leaves behind, as the screen reports it: enough to compare a match played on
// screen with the same match played headless.
struct MatchSummary {
    int winner = 99;
    EndReason reason = EndReason::None;
    int64_t totalScore = 0;
    int drawnDeals = 0;            // drawn deals replayed before this result
    std::vector<int> captured[2];  // every captured card of each player, kwang, yol, ribbons, pi

    static MatchSummary of(const H2& h, EndReason reason, int drawnDeals) {
        MatchSummary s;
        s.winner = h.winner;
        s.reason = reason;
        s.totalScore = h.totalScore;
        s.drawnDeals = drawnDeals;
        for (int p = 0; p < 2; ++p) {
            const int* n = h.eatCounts[p];
            for (int i = 0; i < n[0]; ++i) s.captured[p].push_back(h.eatKwang[p][i]);
            for (int i = 0; i < n[1]; ++i) s.captured[p].push_back(h.eatYol[p][i]);
            for (int i = 0; i < n[2]; ++i) s.captured[p].push_back(h.eatO[p][i]);
            for (int i = 0; i < n[3] + n[4] + n[5]; ++i) s.captured[p].push_back(h.eatPi[p][i]);
        }
        return s;
    }
};
