// The plant of each month, the picture every card of the month shares. Drawn on the 200 x 294 card
// face; the pi cards show the plant alone and fill the face, the other cards leave room for their
// animal, bright or ribbon (the `full` flag is false there and the plant keeps to its side).
#include <cmath>

#include "CardArt.h"
#include "Ink.h"

namespace gen {

using namespace ink;

namespace {

// Pine: a black trunk with fan-shaped needle clumps, black ink with a few green needles showing
// through, as the printed decks have them.
void pineClump(cairo_t* cr, double x, double y, double r, uint32_t seed) {
    Dice d(seed);
    cairo_save(cr);
    cairo_move_to(cr, x - r, y);
    cairo_curve_to(cr, x - r, y - r * 1.1, x + r, y - r * 1.1, x + r, y);
    cairo_curve_to(cr, x + r * 0.5, y + r * 0.25, x - r * 0.5, y + r * 0.25, x - r, y);
    fillStroke(cr, black, black, 2);
    for (int i = 0; i <= 12; ++i) {
        double a = M_PI + M_PI * i / 12;
        double l = r * d.uniform(0.75, 1.0);
        stroke(cr, x, y + r * 0.1, x + std::cos(a) * l * 0.5, y + std::sin(a) * l * 0.5, x + std::cos(a) * l,
               y + std::sin(a) * l * 0.95, 1.6, black);
    }
    // the green: short needles inside the fan, every other one, so the clump stays black at a glance
    for (int i = 1; i < 12; i += 2) {
        double a = M_PI + M_PI * i / 12;
        double l = r * d.uniform(0.55, 0.8);
        stroke(cr, x + std::cos(a) * r * 0.15, y + std::sin(a) * r * 0.12, x + std::cos(a) * l * 0.5,
               y + std::sin(a) * l * 0.45, x + std::cos(a) * l, y + std::sin(a) * l * 0.85, 2.2,
               i % 4 == 1 ? green.lighter(0.15) : green);
    }
    cairo_restore(cr);
}

void pine(cairo_t* cr, bool full) {
    stroke(cr, 40, 290, 70, 200, 55, 120, 14, black);
    stroke(cr, 55, 170, 100, 150, 150, 165, 8, black);
    stroke(cr, 60, 130, 30, 100, 25, 80, 7, black);
    pineClump(cr, 140, 168, 38, 1);
    pineClump(cr, 45, 92, 34, 2);
    pineClump(cr, 75, 210, 36, 3);
    if (full) {
        pineClump(cr, 140, 255, 40, 4);
        pineClump(cr, 120, 95, 28, 5);
    }
}

// Plum: zig-zag black branches with red blossoms.
void plum(cairo_t* cr, bool full) {
    stroke(cr, 20, 290, 40, 220, 30, 170, 12, black);
    stroke(cr, 30, 175, 70, 140, 60, 100, 8, black);
    stroke(cr, 60, 105, 100, 80, 130, 95, 6, black);
    stroke(cr, 35, 220, 90, 230, 120, 200, 6, black);
    stroke(cr, 120, 200, 150, 180, 175, 190, 4, black);
    const double spots[][3] = {{62, 100, 13},  {100, 84, 12}, {132, 96, 11}, {88, 228, 13}, {122, 200, 12},
                               {160, 184, 11}, {40, 170, 12}, {176, 192, 9}, {72, 140, 10}};
    int n = full ? 9 : 6;
    for (int i = 0; i < n; ++i)
        flower(cr, spots[i][0], spots[i][1], spots[i][2], 5, vermilion, ochre, i * 0.4);
    if (full) {
        stroke(cr, 100, 290, 130, 260, 185, 250, 6, black);
        flower(cr, 150, 255, 12, 5, vermilion, ochre, 0.2);
        flower(cr, 180, 248, 9, 5, pinkCentre, ochre, 0.5);
    }
}

// Cherry: clusters of pink-white blossoms with red centres filling the upper face.
void cherry(cairo_t* cr, bool full) {
    Dice d(33);
    stroke(cr, 10, 150, 60, 120, 120, 60, 6, black);
    stroke(cr, 190, 110, 150, 90, 110, 40, 5, black);
    int n = full ? 46 : 28;
    for (int i = 0; i < n; ++i) {
        double x = d.uniform(15, 188), y = d.uniform(14, full ? 280 : 140);
        flower(cr, x, y, d.uniform(9, 13), 5, pink.lighter(0.3), pinkCentre, d.uniform(0, 3));
    }
}

// Wisteria ("black bush clover"): black tendrils hanging from the top with little red buds.
void wisteria(cairo_t* cr, bool full) {
    Dice d(44);
    int strands = full ? 7 : 4;
    for (int s = 0; s < strands; ++s) {
        double x = 30 + s * (full ? 24 : 36) + (full ? 0 : 70);
        double len = d.uniform(120, full ? 270 : 200);
        stroke(cr, x, 5, x + d.uniform(-15, 15), len / 2, x + d.uniform(-10, 10), len, 2.5, black);
        for (double y = 20; y < len; y += 12) {
            double t = y / len, side = (static_cast<int>(y) / 12) % 2 ? 1 : -1;
            leaf(cr, x + side * 2, y, side > 0 ? 0.3 : M_PI - 0.3, 16 * (1 - t * 0.5), 4.5, black);
        }
        dot(cr, x, len + 4, 3, vermilion);
    }
}

// Iris ("orchid"): tall green-black blades and violet flowers.
void iris(cairo_t* cr, bool full) {
    Dice d(55);
    int blades = full ? 10 : 6;
    for (int i = 0; i < blades; ++i) {
        double x = 30 + i * (full ? 15 : 14) + (full ? 0 : 80);
        double top = d.uniform(60, 130);
        leaf(cr, x, 292, -M_PI / 2 + d.uniform(-0.25, 0.25), 292 - top, 8, i % 2 ? darkGreen : black);
    }
    int flowers = full ? 4 : 2;
    for (int i = 0; i < flowers; ++i) {
        double x = (full ? 45 : 130) + i * 38, y = 80 + (i % 2) * 40;
        for (int p = 0; p < 3; ++p)
            leaf(cr, x, y, -M_PI / 2 + (p - 1) * 0.9, 24, 9, violet, violet.darker(0.4));
        leaf(cr, x, y, M_PI / 2 - 0.6, 20, 8, violet.lighter(0.25), violet.darker(0.4));
        leaf(cr, x, y, M_PI / 2 + 0.6, 20, 8, violet.lighter(0.25), violet.darker(0.4));
        dot(cr, x, y, 3, ochre);
    }
}

// Peony: big red blooms among dark leaves.
void peonyBloom(cairo_t* cr, double x, double y, double r) {
    for (int ring = 0; ring < 3; ++ring) {
        double rr = r * (1 - ring * 0.3);
        Rgb c = ring == 1 ? deepRed : vermilion.mix(deepRed, ring * 0.2);
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4 + ring * 0.4;
            ellipse(cr, x + std::cos(a) * rr * 0.45, y + std::sin(a) * rr * 0.45, rr * 0.5, rr * 0.5);
            fillStroke(cr, c, black, 1.2);
        }
    }
    dot(cr, x, y, r * 0.15, ochre);
}

void peony(cairo_t* cr, bool full) {
    // The butterflies and the ribbon sit above and across the middle, so the bloom goes lower.
    double by = full ? 180 : 215;
    for (int i = 0; i < 7; ++i)
        leaf(cr, 100, by + 50, -M_PI / 2 + (i - 3) * 0.45, 80, 20, i % 2 ? black : darkGreen);
    peonyBloom(cr, full ? 100 : 80, by, 42);
    if (full) {
        for (int i = 0; i < 5; ++i)
            leaf(cr, 60, 110, -M_PI / 2 + (i - 2) * 0.5, 55, 15, i % 2 ? black : darkGreen);
        peonyBloom(cr, 150, 90, 30);
        peonyBloom(cr, 55, 255, 28);
    }
}

// Bush clover: arching black stems strewn with red dots and small leaves.
void clover(cairo_t* cr, bool full) {
    Dice d(77);
    int stems = full ? 6 : 4;
    for (int s = 0; s < stems; ++s) {
        double x0 = 15 + s * 12, y0 = 290;
        double x1 = 120 + s * 14, y1 = 40 + s * 30;
        stroke(cr, x0, y0, x0 + 10, y1 - 20, x1, y1, 3, black);
        for (double t = 0.25; t < 1.0; t += 0.08) {
            double bx = x0 + (x1 - x0) * t + 10 * (1 - t) * t * 4;
            double by = y0 + (y1 - y0) * t - 40 * t * (1 - t);
            leaf(cr, bx, by, d.uniform(-2.5, -0.6), 13, 4, black);
            dot(cr, bx + d.uniform(-8, 8), by + d.uniform(-8, 4), 3.2, vermilion);
        }
    }
}

// Silver grass: the black hill under a red sky, with fine white grass strokes.
void grass(cairo_t* cr, bool full, bool sky) {
    if (sky) {
        cairo_rectangle(cr, 0, 0, 200, 180);
        fillVertical(cr, 0, vermilion, 180, deepRed);
    }
    // The hill rises on the left and falls away to the right, so the second pi (drawn mirrored)
    // is a different picture, not a copy.
    cairo_move_to(cr, 0, 294);
    cairo_line_to(cr, 0, 158);
    cairo_curve_to(cr, 30, 128, 80, 126, 120, 156);
    cairo_curve_to(cr, 150, 176, 180, 180, 200, 192);
    cairo_line_to(cr, 200, 294);
    cairo_close_path(cr);
    setColor(cr, black);
    cairo_fill(cr);
    Dice d(88);
    int n = full ? 60 : 40;
    for (int i = 0; i < n; ++i) {
        double x = d.uniform(5, 195), y = d.uniform(180, 290);
        stroke(cr, x, y, x + d.uniform(-6, 6), y - 12, x + d.uniform(-10, 10), y - d.uniform(18, 30), 1.3,
               ivory);
    }
}

// Chrysanthemum: many-petalled yellow and red heads with green leaves.
void mumHead(cairo_t* cr, double x, double y, double r, Rgb petal) {
    for (int ring = 0; ring < 2; ++ring)
        for (int i = 0; i < 16; ++i) {
            double a = i * M_PI / 8 + ring * M_PI / 16;
            leaf(cr, x, y, a, r * (1 - ring * 0.35), r * 0.14, ring ? petal.lighter(0.3) : petal,
                 petal.darker(0.5));
        }
    dot(cr, x, y, r * 0.22, vermilion);
}

void chrysanthemum(cairo_t* cr, bool full) {
    // Beside a ribbon or the cup the main head stands to the right, where nothing covers it.
    double hx = full ? 110 : 150, hy = full ? 150 : 168;
    stroke(cr, 100, 290, 90, 220, hx, hy, 4, darkGreen);
    for (int i = 0; i < 6; ++i)
        leaf(cr, 95 + (i % 2 ? 6 : -6), 270 - i * 20, i % 2 ? -0.4 : M_PI + 0.4, 30, 11, green, darkGreen);
    mumHead(cr, hx, hy, 34, ochre);
    if (!full) mumHead(cr, 45, 120, 20, vermilion);
    if (full) {
        mumHead(cr, 55, 80, 26, vermilion);
        mumHead(cr, 150, 70, 22, ochre);
        mumHead(cr, 50, 215, 22, ochre);
    }
}

// Maple: black branches and red-orange star leaves.
void mapleLeaf(cairo_t* cr, double x, double y, double r, double turn, Rgb c) {
    for (int i = 0; i < 5; ++i)
        leaf(cr, x, y, turn - M_PI / 2 + (i - 2) * 0.62, r * (i == 2 ? 1.0 : 0.8), r * 0.28, c,
             c.darker(0.4));
}

void maple(cairo_t* cr, bool full) {
    stroke(cr, 200, 60, 140, 70, 90, 130, 6, black);
    stroke(cr, 140, 72, 110, 40, 80, 30, 4, black);
    stroke(cr, 200, 180, 150, 200, 60, 240, 5, black);
    const double spots[][3] = {{90, 130, 22}, {78, 30, 20},  {120, 100, 18}, {60, 240, 22}, {110, 215, 18},
                               {150, 50, 16}, {40, 170, 18}, {160, 250, 18}, {30, 90, 16}};
    int n = full ? 9 : 6;
    for (int i = 0; i < n; ++i)
        mapleLeaf(cr, spots[i][0], spots[i][1], spots[i][2], i * 0.7,
                  i % 3 == 2 ? Rgb::hex(0xE8731E) : vermilion);
}

// Paulownia: large black rounded leaf clusters with violet flower sprays on top.
void paulowniaLeaf(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 3; ++i) {
        double a = -M_PI / 2 + (i - 1) * 0.9;
        ellipse(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.6, r * 0.55);
    }
    setColor(cr, black);
    cairo_fill(cr);
    stroke(cr, x, y + r * 0.2, x, y - r * 0.2, x, y - r * 0.8, 1.2, darkGreen);
}

void paulownia(cairo_t* cr, bool full) {
    paulowniaLeaf(cr, 60, 240, 48);
    paulowniaLeaf(cr, 145, 250, 44);
    if (full) paulowniaLeaf(cr, 100, 195, 40);
    for (int s = 0; s < (full ? 3 : 2); ++s) {
        double x = 40 + s * (full ? 55 : 130), y = 50;
        stroke(cr, x, y + 60, x, y + 30, x, y - 10, 2, black);
        for (int i = 0; i < 7; ++i) dot(cr, x + (i % 2 ? 6 : -6), y + i * 8 - 10, 5, violet);
    }
}

// Willow: drooping black branches (the rain cards add their own water).
void willow(cairo_t* cr, bool full) {
    Dice d(120);
    int strands = full ? 6 : 4;
    for (int s = 0; s < strands; ++s) {
        double x = 150 + s * 10 - (full ? 60 : 0);
        stroke(cr, 200, 10 + s * 6, x + 20, 30, x, 240 - s * 15, 2.5, black);
        for (double t = 40; t < 230 - s * 15; t += 14)
            leaf(cr, x + (t - 40) * 0.02, t, M_PI / 2 + d.uniform(-0.3, 0.3), 14, 4, black);
    }
}

}  // namespace

void drawPlant(cairo_t* cr, int month, bool full) {
    switch (month) {
        case 1:
            pine(cr, full);
            break;
        case 2:
            plum(cr, full);
            break;
        case 3:
            cherry(cr, full);
            break;
        case 4:
            wisteria(cr, full);
            break;
        case 5:
            iris(cr, full);
            break;
        case 6:
            peony(cr, full);
            break;
        case 7:
            clover(cr, full);
            break;
        case 8:
            grass(cr, full, true);
            break;
        case 9:
            chrysanthemum(cr, full);
            break;
        case 10:
            maple(cr, full);
            break;
        case 11:
            paulownia(cr, full);
            break;
        case 12:
            willow(cr, full);
            break;
        default:
            break;
    }
}

}  // namespace gen
