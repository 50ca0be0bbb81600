/*
 * Defines the process-wide online records, and a reset whose literals must match the initial
 * values of the same variables.
 */
#include "player/PrefsOnline.h"

namespace Prefs {

std::vector<RankItem> ranks;
RankItem myRank;
std::vector<GiftItem> gifts;
std::string rankType = "week_best";
std::string versionStr = "1.1";
bool versionOK = false;

void resetOnline() {
    ranks.clear();
    myRank = RankItem{};
    gifts.clear();
    rankType = "week_best";
    versionStr = "1.1";
    versionOK = false;
}

}  // namespace Prefs
