/*
 * Keeps the first save failure in the shared record state, where an empty text means none, and
 * hands it out once as a notice.
 */
#include "player/SaveHealth.h"

#include "player/Records.h"

namespace SaveHealth {

bool allSaved() {
    return Records::state.saves.firstFailure.empty();
}

std::string firstFailure() {
    return Records::state.saves.firstFailure;
}

std::optional<std::string> takeNotice() {
    auto& s = Records::state.saves;
    if (s.firstFailure.empty() || s.told) return std::nullopt;
    s.told = true;
    return s.firstFailure;
}

void recordFailure(const std::string& reason) {
    auto& s = Records::state.saves;
    // An empty reason gets a text of its own, since an empty one would read as no failure.
    if (s.firstFailure.empty()) s.firstFailure = reason.empty() ? std::string("a save failed") : reason;
}

}  // namespace SaveHealth
