#pragma once
// RankingPopup: the server's ranking. One of three lists (this week's best winnings, money owned,
// the hall of fame), switched by tapping the list's title; up to 50 rows in a scrolling list and
// the player's own row fixed under it, whose edit button opens the profile editor.
//
// Layout, on the panel "common/panel.png" (its own space, y upwards): the time band at the top
// right, the title button at the top left with the waiting dots beside it, the list in the middle
// (360 x 284 at (43, 119)), the own row under it; the start button below the panel.
//
// Fetching asks for the player's own place ("get_myrank") and then the list ("get_rank"). The own
// place comes from the server for this device, and the server's places are unique (ties are
// ordered by who got there first), so exactly one row of the list can be the player's: that row
// shows the local nickname, avatar and money on the highlighted plate. A device the server does
// not know yet still sees the list, with its own row at place 100 until it registers.
//
// Opening: RankingPopup::open(parent) adds it with the entrance animation; it fetches 0.5 s later.
// It goes with the back key or the start button (whose action the opener may set; by default it
// closes the ranking and play goes on).

#include <functional>
#include <memory>
#include <string>

#include "engine/ScrollView.h"
#include "player/PrefsOnline.h"
#include "widgets/OOPopup.h"

namespace engine {
class AtlasLabel;
class Label;
class MenuItem;
class Sprite;
}  // namespace engine
class OOButton;
class ScrollBar;

class RankingPopup : public OOPopup, public engine::ScrollViewDelegate {
  public:
    static constexpr int kRowTag = 10000;  // + list position; the own row: + own place
    static constexpr float kRowPitch = 71;
    static constexpr float kListWidth = 355;
    static constexpr int kUnknownRank = 100;  // the own place until the server tells it

    static std::unique_ptr<RankingPopup> create();
    static RankingPopup* open(engine::Node* parent);

    bool init() override;
    void onEnter() override;

    void fetchRanking();
    void updateRanking();
    static void onSelectItem(engine::MenuItem*) {}
    // What the start button does; without one it closes the ranking.
    void setOnStart(std::function<void()> fn) { _onStart = std::move(fn); }
    // The title's action: the next list, with the panel's flip, fetched again.
    void switchList();

    void scrollViewDidScroll(engine::ScrollView* view) override;

    // How many times a ranking has been shown since the program started.
    static int& _fetchCount;  // in PopupsState::state

    // ---- What the screen shows (checks and tests) ------------------------------------------------
    engine::Sprite* panel() const { return _panel; }
    engine::Sprite* timeBand() const { return _timeBand; }
    engine::ScrollView* scrollView() const { return _scrollView; }
    ScrollBar* scrollBar() const { return _scrollBar; }
    OOButton* titleButton() const { return _title; }
    OOButton* ownRow() const { return _ownRow; }
    OOButton* editButton() const { return _editButton; }
    OOButton* startButton() const { return _startButton; }
    engine::Label* ownName() const { return _ownName; }
    engine::Label* ownMoney() const { return _ownMoney; }
    engine::AtlasLabel* ownRankLabel() const { return _ownRank; }
    int titleTaps() const { return _titleTaps; }
    // The list position of the player's own row, or -1.
    int ownListRow() const { return _ownListRow; }
    engine::Node* waitingMarker() const { return _waiting; }

    RankingPopup() = default;

  private:
    void onFetched(int action, int code);
    void buildOwnRow();
    void refreshOwnRow();
    void openEditor();

    int _level = 0;
    engine::Sprite* _panel = nullptr;
    engine::Sprite* _timeBand = nullptr;
    OOButton* _title = nullptr;
    OOButton* _startButton = nullptr;
    int _titleTaps = 0;
    engine::ScrollView* _scrollView = nullptr;
    ScrollBar* _scrollBar = nullptr;
    OOButton* _ownRow = nullptr;
    OOButton* _editButton = nullptr;
    engine::AtlasLabel* _ownRank = nullptr;
    engine::Sprite* _ownAvatar = nullptr;
    engine::Label* _ownName = nullptr;
    engine::Label* _ownMoney = nullptr;
    engine::Node* _waiting = nullptr;
    bool _ownRankFromServer = false;  // Prefs::myRank.rank is the server's answer for this list
    int _ownListRow = -1;
    std::function<void()> _onStart;
};
