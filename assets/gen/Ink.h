#pragma once
// The hwatu palette and small brush helpers shared by the plant and motif drawings.
#include <cstdint>

#include "Canvas.h"

namespace gen::ink {

inline const Rgb ivory = Rgb::hex(0xF7F0DE), paper = Rgb::hex(0xE9DFC6), rim = Rgb::hex(0xB5141C);
inline const Rgb black = Rgb::hex(0x1D1A16), vermilion = Rgb::hex(0xD7301F), deepRed = Rgb::hex(0xA3121A);
inline const Rgb pink = Rgb::hex(0xF3B3C0), pinkCentre = Rgb::hex(0xD83A55);
inline const Rgb green = Rgb::hex(0x2F7D3B), darkGreen = Rgb::hex(0x1D4F2B), ochre = Rgb::hex(0xE3B23C);
inline const Rgb violet = Rgb::hex(0x6A4C9C), moon = Rgb::hex(0xFFF6DA), rain = Rgb::hex(0x6E8FB0);
inline const Rgb stream = Rgb::hex(0x3F77B5), white = Rgb::hex(0xFFFFFF), gold = Rgb::hex(0xD4A017);
inline const Rgb redRibbon = Rgb::hex(0xD9261C), redRibbonLine = Rgb::hex(0x7F1010);
inline const Rgb blueRibbon = Rgb::hex(0x3C8AD8), blueRibbonLine = Rgb::hex(0x1E4E86);
inline const Rgb backMain = Rgb::hex(0xA8161E), backDark = Rgb::hex(0x7E0F15),
                 backEmboss = Rgb::hex(0xC2302C);

// A tiny deterministic generator for scattered details (needles, dots, grass), so that a card is
// the same picture on every run and two cards of a month can differ in a repeatable way.
struct Dice {
    uint32_t state;
    explicit Dice(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double uniform(double a, double b) { return a + (b - a) * (next() % 10000) / 10000.0; }
};

// A brush stroke from (x0, y0) to (x1, y1) bending through the control point (cx, cy).
void stroke(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1, double width,
            Rgb c);
// A tapered leaf or petal from base (x, y) pointing at angle a (radians), length l and width w.
void leaf(cairo_t* cr, double x, double y, double a, double l, double w, Rgb fill, Rgb line = {0, 0, 0, 0});
// A round flower of n petals.
void flower(cairo_t* cr, double x, double y, double r, int petals, Rgb petal, Rgb centre, double turn = 0);
// The soft red haze band that runs across many bright and animal cards.
void haze(cairo_t* cr, double y, double height, Rgb c, uint32_t seed);
// A filled circle.
void dot(cairo_t* cr, double x, double y, double r, Rgb c);

}  // namespace gen::ink
