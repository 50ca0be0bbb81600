#pragma once
// Every process-wide value of the popups, in one place: their static members are references into
// PopupsState::state, so reset() (part of resetProcessState) puts them back at once.

class ResultPopup;
class ShopPopup;
class ShopPansu;

namespace PopupsState {

// What the result screens of this run led to, for a headless run's summary (ResultPopup::tally).
struct ResultTally {
    int pushes = 0, computerPushes = 0, revivals = 0, newOpponents = 0;
};

struct State {
    ResultTally resultTally;        // ResultPopup::tally
    ResultPopup* result = nullptr;  // ResultPopup::_current: the result screen on show
    ShopPopup* shop = nullptr;      // ShopPopup::_instShop: the shop on show
    ShopPansu* pansu = nullptr;     // ShopPansu::_instPansu: the play-count shop on show
    int rankingFetches = 0;         // RankingPopup::_fetchCount: rankings asked of the server
    int giftAccepting = -1;         // GiftPopup::_acceptingPosition: the gift being accepted
};

extern State state;

// A fresh state; the popups themselves are nodes of their scene and are left to it.
void reset();

}  // namespace PopupsState
