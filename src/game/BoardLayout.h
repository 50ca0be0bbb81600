#pragma once
#include "engine/Geometry.h"

struct H2;

// Where the cards of the match screen lie: board slots and their stacks, the hand slots, the capture
// piles. Plain arithmetic on the screen's layout tables, so it can be tested without a scene.

// A rectangle given by its top-left corner (y upwards): x .. x + width, y - height .. y, edges included.
struct OORect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const {
        return px >= x && px <= x + width && py <= y && py >= y - height;
    }
    bool empty() const { return width <= 0 || height <= 0; }
};

// The four capture piles of a player.
enum EatPot { EAT_KWANG = 0, EAT_YOL = 1, EAT_TTI = 2, EAT_PI = 3, EAT_NONE = 4 };

namespace BoardLayout {

// The layout tables, in design space (480 x 800). A board slot: {x, y, rotation} of its first card,
// x from the centre and y downwards from the middle of the screen.
inline constexpr float boardPaeXY[12][3] = {
    {-90, -199, -5}, {90, -199, 5}, {-90, -68, -5}, {90, -68, 5},     {-180, -199, -5}, {180, -199, 5},
    {-180, -68, -5}, {180, -68, 5}, {0, -232, 0},   {-135, -199, -5}, {135, -199, 5},   {-135, -68, -5}};
// x of the four capture piles (kwang, yol, tti, pi), then y of each player's piles.
inline constexpr float eatPaeXY[8] = {13, 107, 220, 333, 247, 763, 0, 0};
// The mission: four card places (a card hangs from its point, 21 to the right), right of the human's
// hand and below its capture piles; right of them a column with the multiplier over the table's corner
// mark, which the cards leave free. The stamp of a completed mission covers the cards.
inline constexpr float missionXY[4][2] = {{336, 160}, {384, 160}, {336, 90}, {384, 90}};
inline constexpr float kMissionMultipleX = 453, kMissionMultipleY = 127;
inline constexpr float kMissionStampX = 381, kMissionStampY = 92;

inline constexpr float kDeckX = 240, kDeckY = 529.6f;
inline constexpr float kTableScaleX = 0.637f, kTableScaleY = 0.67f;  // a card on the board or in a hand
inline constexpr float kEatScale = 0.646f;                           // relative to the table scale
inline constexpr float kOppHandY = 900;                              // the computer's hand, off screen

struct StackPlace {
    engine::Vec2 pos;
    float rotation;
    int z;
};
// Stack place `place` (0..6) of board slot `slot`: upper-row stacks grow upwards, the others downwards;
// every other card leans the other way so a stack shows its edges.
StackPlace stackPlace(int slot, int place);
// The slot's first card, as a screen point.
engine::Vec2 slotOrigin(int slot);
// The first free stack place (0..6) of board slot `slot`, or -1 when all seven are taken.
int findBoardPos(const H2& h, int slot);

OORect handRect(int i);
engine::Vec2 handRestPos(int i);

// The pile of a card kind (1 kwang .. 6 triple pi); EAT_NONE for the blank card.
EatPot eatPotOfKind(int kind);
// Horizontal spacing of a pile holding n cards.
float calcEatPaeSpace(EatPot pot, int n);
// x of card i of a pile of n cards, y of a player's piles.
float eatPaeX(EatPot pot, int i, int n);
float eatPaeY(int player);

// The touch area over a pile whose first and last cards lie at first and last (empty for no cards).
OORect eatArea(int n, engine::Vec2 first, engine::Vec2 last);

}  // namespace BoardLayout
