/*
 * Shows the figures around the cards and refreshes them from the match state and the player
 * records. Each update method creates the nodes it still lacks, keeps plain pointers to them, and
 * then writes the current values, so first use and later refreshes take the same path. The
 * pointers hold only as long as the parent node keeps its children, so resetForMatch() must come
 * after the board layer and mission node are emptied and before the next refresh. Score, money,
 * stake and level labels stay from match to match. The const methods at the end read texts and
 * screen rectangles back through the same pointers.
 */
#include "game/MatchDisplays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AtlasLabel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "game/BoardLayout.h"
#include "platform/util/OddUtil.h"
#include "player/AIPlayer.h"
#include "player/Player.h"

using namespace engine;

namespace {

constexpr const char* kFont = "Roboto-Medium.ttf";

std::string num(long long v) {
    return std::to_string(v);
}

// Gives null for a missing parent, so callers test the result before they place the label.
Label* text(Node* parent, const std::string& s, float size, Size box, TextHAlign h, int z = 0) {
    if (!parent) return nullptr;
    Label* l = parent->addChild(Label::create(s, kFont, size, box, h, TextVAlign::Center), z);
    if (l) l->setColor(colors::white);
    return l;
}

// Null labels are skipped and an unchanged text is not set again, so the refreshes can run often
// and need no test of their own.
void setText(Label* l, const std::string& s) {
    if (l && l->string() != s) l->setString(s);
}
void setText(AtlasLabel* l, const std::string& s) {
    if (l && l->string() != s) l->setString(s);
}

}  // namespace

void MatchDisplays::build() {
    // The stake holder; its labels come with the first refresh.
    _boardMoneyHolder = _screen.addChild(Sprite::create("common/none.png"), 1);
    if (_boardMoneyHolder) _boardMoneyHolder->setPosition(340, 385);
}

void MatchDisplays::resetForMatch() {
    // The board layer and the mission node were emptied: their labels went with them.
    for (auto& side : _counts)
        for (auto*& c : side) c = nullptr;
    for (int i = 0; i < 4; ++i) _missionCards[i] = _missionMarks[i] = nullptr;
    _missionMultiple = nullptr;
    _stamp = nullptr;
    // Zero is what makes updateMissionView() build its cards, marks, multiplier and stamp again.
    _missionCardCount = 0;
    // The badge holders hang on the screen, not on the two emptied nodes, so they are removed
    // here. Badges and their labels go with the holder and only need their pointers cleared.
    for (int p = 0; p < 2; ++p) {
        if (_badgeHolder[p]) _badgeHolder[p]->removeFromParent();
        _badgeHolder[p] = nullptr;
        for (int i = 0; i < 5; ++i) {
            _badges[p][i] = nullptr;
            _badgeLabels[p][i] = nullptr;
        }
    }
}

// ========================================================================== points, goes, doubles ====

void MatchDisplays::updateScoreView() {
    const H2& h = _match.state();
    for (int p = 0; p < 2; ++p) {
        // The first label stands for the whole band: while it is null the band is built. If the
        // band cannot be made, this player is skipped and the next refresh tries again.
        if (!_score[p][0]) {
            Sprite* band = _screen.addChild(Sprite::create("game/score_band.png"), 1);
            if (!band) continue;
            band->setAnchorPoint({0, 0});
            band->setPosition(5, p == 1 ? 685 : 297);
            const float xs[3] = {54, 104, 188};
            for (int i = 0; i < 3; ++i) {
                _score[p][i] = band->addChild(AtlasLabel::create("0", "game/number.png", 13, 23, '0'));
                if (!_score[p][i]) continue;
                // The anchor is the right edge, so the values in xs are where the digits end and
                // longer numbers grow to the left.
                _score[p][i]->setAnchorPoint({1, 0});
                _score[p][i]->setPosition(xs[i], 5);
            }
        }
        // Goes count as points here: 7 points with 2 goes show as 9, beside a go count of 2.
        // updateDoubleInfo() tests the same sum.
        setText(_score[p][0], num(h.score[p][0] + h.goCount[p]));
        setText(_score[p][1], num(h.goCount[p]));
        setText(_score[p][2], num(static_cast<long long>(h.doubles[p])));
    }
    updatePaeNumView();
    updateDoubleInfo();
}

void MatchDisplays::updatePaeNumView() {
    const H2& h = _match.state();
    Node* board = &_boardLayer;
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 4; ++k) {
            if (!_counts[p][k] && board) {
                _counts[p][k] = board->addChild(AtlasLabel::create("0", "game/eatnum.png", 14, 25, '0'), 300);
                if (_counts[p][k]) {
                    _counts[p][k]->setAnchorPoint({0, 0.5f});
                    _counts[p][k]->setScale(0.9f);
                    _counts[p][k]->setVisible(false);
                    // The first four entries of eatPaeXY are the x of each pot, and entries 4 and
                    // 5 the y of each player's row.
                    _counts[p][k]->setPosition(BoardLayout::eatPaeXY[k], BoardLayout::eatPaeXY[4 + p] - 21);
                }
            }
            const int* n = h.eatCounts[p];
            // The last figure weighs three counters into one: 5 single, 2 double and 1 triple
            // cards give 5 + 4 + 3 = 12.
            const int v = k < 3 ? n[k] : n[3] + 2 * n[4] + 3 * n[5];
            if (!_counts[p][k]) continue;
            setText(_counts[p][k], num(v));
            // A count of zero is hidden, not shown as 0, and countText() then returns an empty
            // string.
            _counts[p][k]->setVisible(v >= 1);
        }
}

void MatchDisplays::updateDoubleInfo() {
    const H2& h = _match.state();
    for (int P = 0; P < 2; ++P) {
        if (!_badgeHolder[P]) {
            _badgeHolder[P] = _screen.addChild(Sprite::create("common/none.png"), 1);
            if (!_badgeHolder[P]) continue;
            // Beside the player's own score band, growing to the right: clear of the money and the
            // pause button on the right edge.
            _badgeHolder[P]->setPosition(270, P == 0 ? 338 : 727);
            // All five badges are made once and hidden; a refresh only shows, colours and labels
            // as many as it needs.
            for (int i = 0; i < 5; ++i) {
                Sprite* b = _badgeHolder[P]->addChild(
                    Sprite::create(i == 0 ? "game/double_red.png" : "game/double_green.png"));
                _badges[P][i] = b;
                if (!b) continue;
                b->setPosition(50.0f * i, 0);
                b->setVisible(false);
                _badgeLabels[P][i] = text(b, "", 18, {400, 300}, TextHAlign::Center);
                if (_badgeLabels[P][i]) _badgeLabels[P][i]->setPosition(26, 17);
            }
        }
        // Everything is hidden first, so a badge that no longer applies does not linger from the
        // last refresh.
        for (int i = 0; i < 5; ++i)
            if (_badges[P][i]) _badges[P][i]->setVisible(false);
        const int O = 1 - P;
        const int* mine = h.checkDoubles[P];
        const int* theirs = h.checkDoubles[O];
        // The order of the tests below is the order of the badges from the left. There are five
        // tests for five badges, so the list cannot outgrow the row.
        std::vector<std::pair<std::string, bool>> shown;  // text, red
        // The opponent must have 7 with goes included: 5 points and 2 goes pass, 6 points and no
        // go do not. The player's own go entry must also be exactly 1.
        if (h.score[O][0] + h.goCount[O] >= 7 && mine[H2D_GO_FIRST] == 1) shown.push_back({"고박", true});
        // This and the next two read the opponent's multipliers, where a value of 1 or less gives
        // no badge.
        if (theirs[H2D_MEONGBAK] >= 2) shown.push_back({"멍박", true});
        if (theirs[H2D_PIBAK] > 1) shown.push_back({"피박", true});
        if (theirs[H2D_GWANGBAK] > 1) shown.push_back({"광박", true});
        if (mine[H2D_SHAKES] > 0) shown.push_back({std::to_string(mine[H2D_SHAKES]) + "흔", false});
        // The computer's row lies between its score band and the seat at the top right: three badges
        // fit there at full size; four or five fold into two rows of smaller ones, so none reaches
        // over the seat's name and hand backs, nor down onto the money.
        const bool folded = P == 1 && shown.size() > 3;
        for (int i = 0; i < 5; ++i)
            if (_badges[P][i]) {
                // Scale and place are set on every refresh, because the row can change between
                // folded and straight. Folded, badge 4 lies at x = -6 + 38 * 1 = 32 in the lower
                // row; straight, it lies at x = 200.
                _badges[P][i]->setScale(folded ? 0.7f : 1.0f);
                _badges[P][i]->setPosition(
                    folded ? Vec2{-6 + 38.0f * static_cast<float>(i % 3), i < 3 ? 16.0f : -8.5f}
                           : Vec2{50.0f * static_cast<float>(i), 0});
            }
        for (size_t i = 0; i < shown.size() && i < 5; ++i) {
            Sprite* b = _badges[P][i];
            if (!b) continue;
            b->setVisible(true);
            // The picture is chosen again each time, as a slot's colour depends on what landed in
            // it. With only the shake badge shown, slot 0 turns green although it was created red.
            if (auto t = Director::get()->textures().addImage(shown[i].second ? "game/double_red.png"
                                                                              : "game/double_green.png"))
                b->setTexture(t);
            setText(_badgeLabels[P][i], shown[i].first);
        }
    }
}

// ================================================================================ money and stake ====

void MatchDisplays::updateMoneyView() {
    for (int p = 0; p < 2; ++p) {
        if (!_money[p]) {
            Sprite* holder = _screen.addChild(Sprite::create("common/none.png"), 1);
            if (!holder) continue;
            // The human's money sits under the pause button, the computer's under its badges.
            holder->setPosition(p == 1 ? 490 : 500, p == 1 ? 668 : 346);
            _money[p] = holder->addChild(AtlasLabel::create("0", "game/panmoney_num.png", 14, 26, '*'));
            if (!_money[p]) continue;
            // Anchored at the right, so a growing amount extends to the left and keeps its right
            // edge.
            _money[p]->setAnchorPoint({1, 0.5f});
            _money[p]->setPosition(0, holder->contentSize().height / 2);
            _money[p]->setScale(0.85f);
        }
        setText(_money[p], OddUtil::getKMoney(p == 0 ? Player::money : AIPlayer::money, true, false));
    }
}

void MatchDisplays::updateBoardMoneyView() {
    // Without the holder from build() nothing is shown, the level included.
    if (!_boardMoneyHolder) return;
    const float mid = _boardMoneyHolder->contentSize().height / 2;
    if (!_boardMoneyLabel) {
        // Rebuilt after a change of settings (the label's look follows the board).
        _boardMoneyLabel = text(_boardMoneyHolder, "", 18, {70, 22}, TextHAlign::Right);
        if (_boardMoneyLabel) {
            _boardMoneyLabel->setAnchorPoint({0, 0.5f});
            _boardMoneyLabel->setPosition(38, mid);
        }
        // The caption never changes, so no pointer is kept. It is made in the same block as the
        // amount, which keeps it from being added on each refresh.
        if (Label* l = text(_boardMoneyHolder, "점당", 18, {155, 22}, TextHAlign::Left)) {
            l->setAnchorPoint({0, 0.5f});
            l->setPosition(0, mid);
        }
    }
    if (!_levelLabel) {
        _levelLabel = text(&_screen, "", 24, {400, 300}, TextHAlign::Left, 1);
        if (_levelLabel) {
            _levelLabel->setAnchorPoint({0, 0.5f});
            _levelLabel->setPosition(5, 352);
        }
    }
    setText(_boardMoneyLabel, OddUtil::getKMoney(Player::boardMoney, false, false));
    // clearLevel counts from zero: 0 shows as level 1.
    setText(_levelLabel, "레벨 " + std::to_string(Player::clearLevel + 1));
}

// ======================================================================================== mission ====

void MatchDisplays::updateMissionView() {
    const H2& h = _match.state();
    Node* node = &_missionNode;
    // Mission 0 is the main one with four cards; the others have three.
    const bool sub = h.selMission != 0;
    const int n = sub ? 3 : 4;
    // Entry [0] is the card number that names the picture, entry [1] the player who holds it.
    auto entry = [&](int i) { return sub ? h.subMission[i] : h.mainMission[i]; };
    // The pictures are built once per match, so the mission must already be chosen at the first
    // call.
    if (_missionCardCount == 0) {
        for (int e = 0; e < n; ++e) {
            char name[40];
            std::snprintf(name, sizeof name, "game/pae/l/%d.png", entry(e)[0]);
            Sprite* c = node->addChild(Sprite::create(name));
            _missionCards[e] = c;
            if (!c) continue;
            c->setScale(0.2295f);
            c->setAnchorPoint({0.5f, 1});
            c->setPosition(BoardLayout::missionXY[e][0] + 21, BoardLayout::missionXY[e][1]);
            Sprite* m = c->addChild(Sprite::create("game/mission/eat_mark.png"));
            _missionMarks[e] = m;
            if (!m) continue;
            // The mark is a child of the shrunken card and inherits its scale: 5 * 0.2295 makes
            // about 1.15 of its own size.
            m->setScale(5);
            m->setVisible(false);
            const Size cs = c->contentSize(), ms = m->contentSize();
            // Half the enlarged mark's height keeps it inside the card's edge, at the top for the
            // first two cards and at the bottom for the rest. A mark 30 high has its centre 75
            // from that edge.
            m->setPosition(cs.width / 2, e >= 2 ? ms.height * 5 / 2 : cs.height - ms.height * 5 / 2);
        }
        _missionCardCount = n;
        char mul[16];
        // The slash comes just before 0 in ASCII and is the atlas's first character, so it draws
        // the first cell and the digits draw those after it.
        std::snprintf(mul, sizeof mul, "/%d", h.missionDoubles[h.selMission]);
        _missionMultiple =
            node->addChild(AtlasLabel::create(mul, "game/mission/double_num2.png", 60, 81, '/'));
        if (_missionMultiple) {
            _missionMultiple->setAnchorPoint({0.5f, 0.5f});
            _missionMultiple->setScale(0.25f);  // the column beside the cards has room for it
            _missionMultiple->setPosition(BoardLayout::kMissionMultipleX, BoardLayout::kMissionMultipleY);
        }
        _stamp = node->addChild(Sprite::create("game/mission/stamp.png"), 5);
        if (_stamp) {
            _stamp->setPosition(BoardLayout::kMissionStampX, BoardLayout::kMissionStampY);
            _stamp->setVisible(false);
        }
    }
    for (int e = 0; e < _missionCardCount; ++e) {
        Sprite* m = _missionMarks[e];
        if (!m) continue;
        const int owner = entry(e)[1];
        // Any owner other than 0 or 1 hides the mark. One picture serves both players, flipped for
        // player 0.
        m->setVisible(owner == 0 || owner == 1);
        m->setFlipY(owner == 0);
    }
    // Refreshed only while player 0 is to move; otherwise the stamp stays as it was.
    if (_stamp && h.now == 0) _stamp->setVisible(h.missionOK[h.selMission] == 0);
    char mul[16];
    std::snprintf(mul, sizeof mul, "/%d", h.missionDoubles[h.selMission]);
    setText(_missionMultiple, mul);
}

void MatchDisplays::stampAnimation(std::function<void()> then) {
    // Without a stamp `then` still runs, at once, so the caller's chain goes on.
    if (!_stamp) {
        then();
        return;
    }
    _stamp->setVisible(true);
    // The two factors cancel out (1 to 3 and back to 1), so the stamp ends at its starting size
    // after 0.3 seconds.
    _stamp->runAction(Sequence::create(ScaleBy::create(0.2f, 3), ScaleBy::create(0.1f, 1 / 3.0f),
                                       CallFunc::create(std::move(then))));
}

// ======================================================================================= for tests ====

std::string MatchDisplays::scoreText(int player, int field) const {
    // The indexes are not checked: player is 0 or 1, field 0 to 2. Before the first refresh the
    // text is empty.
    return _score[player][field] ? _score[player][field]->string() : "";
}
std::string MatchDisplays::countText(int player, int pot) const {
    const AtlasLabel* l = _counts[player][pot];
    return l && l->isVisible() ? l->string() : "";
}
std::vector<std::string> MatchDisplays::badgeTexts(int player) const {
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i)
        if (_badges[player][i] && _badges[player][i]->isVisible() && _badgeLabels[player][i])
            out.push_back(_badgeLabels[player][i]->string());
    return out;
}
namespace {

// Takes two opposite corners to world space, so scales of all parents count. Minimum and absolute
// value keep the size positive for a mirrored node; the result is exact for nodes that are not
// rotated.
engine::Rect onScreen(const Node& n) {
    const Vec2 a = n.convertToWorldSpace({0, 0});
    const Vec2 b = n.convertToWorldSpace({n.contentSize().width, n.contentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// A first rectangle without width counts as empty, which lets badgeArea() start from a blank one.
// Joining x 10 to 30 with x 50 to 60 gives x 10, width 50.
engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    if (a.size.width <= 0) return b;
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

}  // namespace

engine::Rect MatchDisplays::moneyArea(int player) const {
    return _money[player] ? onScreen(*_money[player]) : engine::Rect{};
}

engine::Rect MatchDisplays::badgeArea(int player) const {
    engine::Rect r;
    for (auto* b : _badges[player])
        if (b && b->isVisible()) r = unite(r, onScreen(*b));
    return r;
}

// A card whose sprite is missing is left out, so a position in the list need not match the mission
// entry.
std::vector<engine::Rect> MatchDisplays::missionPieces() const {
    std::vector<engine::Rect> out;
    for (int e = 0; e < _missionCardCount; ++e)
        if (_missionCards[e]) out.push_back(onScreen(*_missionCards[e]));
    if (_missionMultiple) out.push_back(onScreen(*_missionMultiple));
    return out;
}

std::string MatchDisplays::moneyText(int player) const {
    return _money[player] ? _money[player]->string() : "";
}
bool MatchDisplays::stampVisible() const {
    return _stamp && _stamp->isVisible();
}
