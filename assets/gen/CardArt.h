#pragma once
// The hwatu cards: faces of the 48 month cards, the bonus cards and the blank dummy, and the backs.
// A face is 200 x 294 pixels: the match table draws it at 0.51 on a 102 x 150 card sprite.
#include <cairo.h>

#include <string>

namespace gen {

inline constexpr int kCardW = 200, kCardH = 294;
// The pile back: shown at its natural size on a card drawn at 0.637 x 0.67 of 102 x 150.
inline constexpr int kPileBackW = 65, kPileBackH = 100;
inline constexpr int kLastCard = 52;  // 0-47 months, 48-50 and 52 bonus, 51 the dummy

enum class Kind { Kwang = 1, Yol, Ribbon, Pi, SsangPi, SamPi, Dummy };
Kind cardKind(int card);
int cardMonth(int card);          // 1-12, 13 bonus, 14 dummy
std::string cardLabel(int card);  // "1월 광", for the contact sheet

// Draw into a kCardW x kCardH box at the current origin.
void drawCardFace(cairo_t* cr, int card);
void drawCardBack(cairo_t* cr, double w, double h);

// Parts of a face, in CardArt's drawing order.
void drawPlant(cairo_t* cr, int month, bool full);
void drawSkyBehind(cairo_t* cr, int card);
void drawMotif(cairo_t* cr, int card);

}  // namespace gen
