#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "game/MatchView.h"

namespace engine {
class AtlasLabel;
class Label;
class Node;
class Sprite;
}  // namespace engine

// The figures around the cards: both players' points, go counts and multipliers, their money, the
// stake and the level, the doubling badges, the capture counts and the mission of the match.
// Built on first use and refreshed from the match state and the records whenever the turn asks.
// The figures lie on `screen`, the capture counts on the board layer, the mission on its node.
class MatchDisplays {
  public:
    MatchDisplays(MatchView match, engine::Node& screen, engine::Node& boardLayer, engine::Node& missionNode)
        : _match(match), _screen(screen), _boardLayer(boardLayer), _missionNode(missionNode) {}

    void build();
    // A new match: the capture counts (on the board layer) and the mission view are rebuilt, the
    // badges of the last match are forgotten.
    void resetForMatch();

    void updateScoreView();
    void updatePaeNumView();
    void updateDoubleInfo();
    void updateMoneyView();
    void updateBoardMoneyView();
    void updateMissionView();
    // The stamp of a completed mission: it grows and settles, then `then` runs.
    void stampAnimation(std::function<void()> then);

    // For tests and screenshots: the texts shown.
    std::string scoreText(int player, int field) const;  // field 0 points, 1 go count, 2 multiplier
    std::string countText(int player, int pot) const;    // "" while hidden
    std::vector<std::string> badgeTexts(int player) const;
    std::string moneyText(int player) const;
    bool stampVisible() const;
    // Where a player's money and visible doubling badges lie on the screen (empty when none).
    engine::Rect moneyArea(int player) const;
    engine::Rect badgeArea(int player) const;
    // Where each mission card and then the multiplier lie on the screen (none before the first refresh).
    std::vector<engine::Rect> missionPieces() const;

  private:
    MatchView _match;
    engine::Node& _screen;
    engine::Node& _boardLayer;
    engine::Node& _missionNode;
    engine::AtlasLabel* _score[2][3] = {};
    engine::AtlasLabel* _counts[2][4] = {};
    engine::Node* _badgeHolder[2] = {};
    engine::Sprite* _badges[2][5] = {};
    engine::Label* _badgeLabels[2][5] = {};
    engine::AtlasLabel* _money[2] = {};
    engine::Node* _boardMoneyHolder = nullptr;
    engine::Label* _boardMoneyLabel = nullptr;
    engine::Label* _levelLabel = nullptr;
    engine::Sprite* _missionCards[4] = {};
    engine::Sprite* _missionMarks[4] = {};
    engine::AtlasLabel* _missionMultiple = nullptr;
    engine::Sprite* _stamp = nullptr;
    int _missionCardCount = 0;
};
