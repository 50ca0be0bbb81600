// The pictures that make the bright and animal cards: the crane and sun, the curtain, the moon and
// geese, the birds, the boar, the deer, the cup, the phoenix, the man with the umbrella, the
// lightning gate. Each is drawn over its month's plant, in flat inks with black outlines.
//
// Index: crane (1) - curtain (3) - songbird (2) - cuckoo (4) - bridge (5) - butterflies (6) -
// boar (7) - moon, geese (8) - cup (9) - deer (10) - phoenix (11) - rain man, swallow, lightning (12).
#include <cmath>

#include "CardArt.h"
#include "Ink.h"
#include "Text.h"

namespace gen {

using namespace ink;

namespace {

void outlined(cairo_t* cr, Rgb fill, double lw = 2) {
    fillStroke(cr, fill, black, lw);
}

void crane(cairo_t* cr) {
    dot(cr, 122, 82, 50, vermilion);  // the sun
    haze(cr, 150, 26, vermilion.lighter(0.15), 11);
    // legs first, so the body covers their tops
    stroke(cr, 100, 205, 98, 245, 94, 282, 3, black);
    stroke(cr, 116, 205, 120, 245, 124, 282, 3, black);
    // black tail plumes behind the body
    cairo_move_to(cr, 72, 192);
    cairo_curve_to(cr, 48, 200, 36, 222, 40, 238);
    cairo_curve_to(cr, 56, 228, 70, 216, 86, 206);
    outlined(cr, black);
    // the white body
    cairo_move_to(cr, 66, 188);
    cairo_curve_to(cr, 80, 160, 130, 150, 150, 170);
    cairo_curve_to(cr, 155, 190, 130, 212, 100, 212);
    cairo_curve_to(cr, 80, 212, 66, 202, 66, 188);
    outlined(cr, white);
    // folded wing with its black flight feathers
    cairo_move_to(cr, 78, 184);
    cairo_curve_to(cr, 95, 168, 125, 165, 140, 176);
    cairo_curve_to(cr, 120, 192, 95, 198, 78, 184);
    outlined(cr, ivory.darker(0.06), 1.2);
    leaf(cr, 82, 190, M_PI + 0.35, 30, 6, black);
    // the black neck rising to the sun, white head, red crown, yellow bill
    stroke(cr, 142, 172, 165, 140, 150, 112, 8, black);
    ellipse(cr, 151, 106, 10, 8);
    outlined(cr, white, 1.5);
    dot(cr, 150, 99, 4.5, vermilion);
    dot(cr, 154, 105, 1.6, black);
    cairo_move_to(cr, 159, 104);
    cairo_line_to(cr, 183, 112);
    cairo_line_to(cr, 159, 110);
    outlined(cr, ochre, 1);
}

void curtain(cairo_t* cr) {
    double top = 165, bottom = 285;
    for (int i = 0; i < 6; ++i) {
        double x = 9 + i * 31;
        cairo_rectangle(cr, x, top, 31, bottom - top);
        setColor(cr, i % 2 ? ivory : vermilion);
        cairo_fill(cr);
        // the family crest circles printed on the panels
        ellipse(cr, x + 15.5, top + 60, 9, 9);
        cairo_set_line_width(cr, 2);
        setColor(cr, i % 2 ? vermilion : ivory);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 9, top - 10, 182, 14);
    outlined(cr, black, 1);
    for (int i = 0; i < 9; ++i) {
        cairo_move_to(cr, 15 + i * 21, top + 4);
        cairo_curve_to(cr, 20 + i * 21, top + 22, 30 + i * 21, top + 22, 36 + i * 21, top + 4);
        setColor(cr, black);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void songbird(cairo_t* cr, double x, double y, Rgb body) {
    ellipse(cr, x, y, 22, 14);
    outlined(cr, body);
    ellipse(cr, x + 20, y - 8, 10, 9);
    outlined(cr, body);
    dot(cr, x + 23, y - 10, 2.2, black);
    cairo_move_to(cr, x + 29, y - 9);
    cairo_line_to(cr, x + 38, y - 6);
    cairo_line_to(cr, x + 29, y - 5);
    outlined(cr, ochre, 1);
    leaf(cr, x - 5, y - 2, M_PI + 0.3, 30, 7, body.darker(0.3), black);   // wing
    leaf(cr, x - 18, y + 4, M_PI - 0.2, 22, 5, body.darker(0.4), black);  // tail
}

void cuckoo(cairo_t* cr) {
    haze(cr, 240, 30, vermilion, 41);
    // The thin crescent moon: the inner disk is cut out of the moon itself (drawn in a group and
    // cleared), so the tendrils and the paper behind show through instead of a pale patch.
    cairo_push_group(cr);
    ellipse(cr, 150, 60, 26, 26);
    fillStroke(cr, Rgb::hex(0xF2C94C), Rgb::hex(0xB8860B), 1.5);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    ellipse(cr, 161, 51, 24, 24);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // the bird in flight, wings spread
    cairo_move_to(cr, 60, 150);
    cairo_curve_to(cr, 80, 110, 110, 100, 130, 90);
    cairo_curve_to(cr, 120, 120, 105, 140, 90, 155);
    outlined(cr, black);
    ellipse(cr, 95, 160, 30, 12);
    outlined(cr, Rgb::hex(0x3B3B46));
    ellipse(cr, 125, 152, 9, 8);
    outlined(cr, Rgb::hex(0x3B3B46));
    dot(cr, 128, 150, 2, white);
    cairo_move_to(cr, 133, 153);
    cairo_line_to(cr, 145, 156);
    cairo_line_to(cr, 133, 158);
    outlined(cr, ochre, 1);
    leaf(cr, 68, 163, M_PI + 0.15, 30, 6, black);
}

// A band of width w along the line (x0, y0)-(x1, y1), as the four corners of a polygon.
void band(cairo_t* cr, double x0, double y0, double x1, double y1, double w) {
    double dx = x1 - x0, dy = y1 - y0, l = std::hypot(dx, dy), nx = -dy / l * w / 2, ny = dx / l * w / 2;
    cairo_move_to(cr, x0 + nx, y0 + ny);
    cairo_line_to(cr, x1 + nx, y1 + ny);
    cairo_line_to(cr, x1 - nx, y1 - ny);
    cairo_line_to(cr, x0 - nx, y0 - ny);
    cairo_close_path(cr);
}

// The zig-zag plank bridge over the irises: three runs of planks on little black posts.
void bridge(cairo_t* cr) {
    Rgb plank = ochre.mix(Rgb::hex(0x8B5A2B), 0.3);
    const double pts[][2] = {{0, 262}, {140, 232}, {45, 200}, {175, 168}};
    for (int i = 0; i < 3; ++i) {
        const double* a = pts[i];
        const double* b = pts[i + 1];
        for (double t : {0.15, 0.85}) {
            double x = a[0] + (b[0] - a[0]) * t, y = a[1] + (b[1] - a[1]) * t;
            stroke(cr, x, y, x, y + 14, x, y + 26, 4, black);
        }
        band(cr, a[0], a[1], b[0], b[1], 24);
        outlined(cr, plank, 2);
        double l = std::hypot(b[0] - a[0], b[1] - a[1]);
        for (double d = 14; d < l - 6; d += 14) {
            double t = d / l, x = a[0] + (b[0] - a[0]) * t, y = a[1] + (b[1] - a[1]) * t;
            double nx = -(b[1] - a[1]) / l * 12, ny = (b[0] - a[0]) / l * 12;
            stroke(cr, x + nx, y + ny, x, y, x - nx, y - ny, 1.2, black);
        }
    }
}

void butterfly(cairo_t* cr, double x, double y, double s, Rgb wing) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, side * 12, -8, 13, 11);
        outlined(cr, wing, 1.5);
        ellipse(cr, side * 9, 9, 8, 7);
        outlined(cr, wing.darker(0.2), 1.5);
        dot(cr, side * 13, -9, 3, black);
    }
    ellipse(cr, 0, 0, 3, 14);
    outlined(cr, black, 1);
    stroke(cr, 0, -12, -4, -20, -8, -24, 1, black);
    stroke(cr, 0, -12, 4, -20, 8, -24, 1, black);
    cairo_restore(cr);
}

// A leg in two parts, thigh and shin, bending at the knee, with a black hoof at the foot.
void boarLeg(cairo_t* cr, double hipX, double hipY, double kneeX, double kneeY, double footX, double footY,
             Rgb hide) {
    stroke(cr, hipX, hipY, (hipX + kneeX) / 2, (hipY + kneeY) / 2, kneeX, kneeY, 13, hide);
    stroke(cr, kneeX, kneeY, (kneeX + footX) / 2, (kneeY + footY) / 2, footX, footY, 7, hide);
    cairo_move_to(cr, footX - 5, footY - 2);
    cairo_line_to(cr, footX + 6, footY - 1);
    cairo_line_to(cr, footX + 4, footY + 6);
    cairo_line_to(cr, footX - 5, footY + 5);
    cairo_close_path(cr);
    setColor(cr, black);
    cairo_fill(cr);
}

void boar(cairo_t* cr) {
    Rgb hide = Rgb::hex(0x4E2E18), far = hide.darker(0.35);
    // Running: the far legs (darker) first, then the body, then the near legs over the belly, so all
    // four legs read clearly below the body instead of a body with stumps.
    boarLeg(cr, 80, 180, 62, 204, 44, 226, far);     // far hind leg, pushing back
    boarLeg(cr, 140, 180, 160, 200, 176, 222, far);  // far fore leg, reaching forward
    // the heavy shoulders of a boar, higher and deeper than its rump
    ellipse(cr, 128, 160, 30, 30);
    outlined(cr, hide);
    ellipse(cr, 105, 165, 58, 30);
    outlined(cr, hide);
    ellipse(cr, 128, 160, 28, 28);
    setColor(cr, hide);
    cairo_fill(cr);
    // a paler belly line so the body has a top and a bottom
    cairo_move_to(cr, 60, 178);
    cairo_curve_to(cr, 85, 196, 125, 196, 150, 180);
    setColor(cr, hide.lighter(0.25));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    boarLeg(cr, 72, 182, 70, 212, 56, 238, hide);     // near hind leg
    boarLeg(cr, 132, 184, 142, 212, 156, 236, hide);  // near fore leg
    // the head with its snout and tusk
    cairo_move_to(cr, 148, 142);
    cairo_curve_to(cr, 170, 146, 186, 160, 192, 174);
    cairo_line_to(cr, 182, 184);
    cairo_curve_to(cr, 168, 186, 152, 184, 140, 176);
    outlined(cr, hide);
    ellipse(cr, 190, 178, 4, 6);
    outlined(cr, Rgb::hex(0x2B1A10), 1);
    stroke(cr, 176, 182, 182, 174, 186, 166, 2.5, ivory);
    dot(cr, 166, 158, 3, white);
    dot(cr, 167, 158, 1.6, black);
    cairo_move_to(cr, 150, 142);
    cairo_line_to(cr, 158, 128);
    cairo_line_to(cr, 162, 146);
    outlined(cr, hide, 1.5);  // ear
    // the bristly ridge along the back and a flicked tail
    for (int i = 0; i < 12; ++i)
        stroke(cr, 62 + i * 7.5, 140 - (i > 2 && i < 9 ? 3 : 0), 64 + i * 7.5, 131, 68 + i * 7.5, 128, 2.2,
               black);
    stroke(cr, 48, 160, 38, 150, 36, 138, 3, hide);
}

void fullMoon(cairo_t* cr) {
    dot(cr, 100, 105, 62, moon);
    ellipse(cr, 100, 105, 62, 62);
    setColor(cr, Rgb::hex(0xE9D9A0));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // the maker's little seal inside the moon, as Korean decks print it
    roundRect(cr, 86, 92, 28, 28, 5);
    setColor(cr, Rgb::hex(0xD0231B, 0.55));
    cairo_fill(cr);
    TextStyle seal;
    seal.family = "NanumMyeongjo";
    seal.size = 20;
    seal.fill = moon;
    drawText(cr, "花", seal, 100, 106);
}

void goose(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    ellipse(cr, 0, 0, 16, 6);
    outlined(cr, black, 1);
    leaf(cr, -2, -2, -M_PI / 2 - 0.6, 22, 6, black);
    leaf(cr, 2, -2, -M_PI / 2 + 0.3, 18, 5, black.lighter(0.2));
    stroke(cr, 14, -1, 20, -6, 26, -6, 3, black);
    cairo_restore(cr);
}

void cup(cairo_t* cr) {
    // the stand
    cairo_move_to(cr, 70, 250);
    cairo_line_to(cr, 130, 250);
    cairo_line_to(cr, 120, 215);
    cairo_line_to(cr, 80, 215);
    cairo_close_path(cr);
    outlined(cr, ochre);
    // the red cup
    cairo_move_to(cr, 45, 170);
    cairo_curve_to(cr, 55, 225, 145, 225, 155, 170);
    cairo_close_path(cr);
    outlined(cr, vermilion);
    ellipse(cr, 100, 170, 55, 10);
    outlined(cr, deepRed);
    TextStyle s;
    s.family = "NanumMyeongjo";
    s.size = 26;
    s.fill = ochre;
    drawText(cr, "壽", s, 100, 194);
}

void deer(cairo_t* cr) {
    Rgb tan = Rgb::hex(0xC98A4B), antler = Rgb::hex(0x5A341C);
    // The deer stands facing right and turns its head back over its shoulder, muzzle pointing at
    // its own tail: the pose the decks give the maple deer.
    for (int i = 0; i < 4; ++i) {
        double x = 62 + i * 20 + (i > 1 ? 8 : 0);
        stroke(cr, x, 200, x + 1, 230, x + (i % 2 ? 4 : -2), 262, 5,
               i % 2 ? tan.darker(0.4) : tan.darker(0.25));
        dot(cr, x + (i % 2 ? 4 : -2), 263, 3, black);
    }
    // the deep chest in front and the white rump with its tail behind tell which way the body faces
    ellipse(cr, 128, 184, 14, 21);
    outlined(cr, tan);
    ellipse(cr, 95, 185, 45, 24);
    outlined(cr, tan);
    for (int i = 0; i < 5; ++i) dot(cr, 75 + i * 10, 178 + (i % 2) * 6, 2.5, ivory);
    ellipse(cr, 56, 180, 7, 10);
    setColor(cr, ivory);
    cairo_fill(cr);
    leaf(cr, 52, 170, M_PI + 0.9, 13, 5, white, black);  // the short tail, flicked up
    // the neck rises from the front shoulder and bends back
    stroke(cr, 126, 180, 146, 146, 136, 122, 15, tan);
    cairo_move_to(cr, 118, 178);
    cairo_curve_to(cr, 132, 160, 138, 140, 130, 124);
    setColor(cr, black);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // the head turned back: skull at the top of the neck, muzzle reaching left towards the tail
    cairo_move_to(cr, 146, 110);
    cairo_curve_to(cr, 146, 98, 130, 96, 120, 104);
    cairo_curve_to(cr, 112, 108, 102, 110, 98, 116);
    cairo_curve_to(cr, 100, 124, 116, 124, 128, 124);
    cairo_curve_to(cr, 140, 124, 146, 118, 146, 110);
    outlined(cr, tan);
    dot(cr, 99, 116, 3, black);  // the nose at the tip of the muzzle
    ellipse(cr, 126, 108, 3.2, 2.4);
    outlined(cr, black, 0.5);  // the eye, looking back
    dot(cr, 125, 107.5, 0.9, white);
    leaf(cr, 142, 104, -0.35, 17, 6, tan, black);  // the ear, laid back
    for (int side = -1; side <= 1; side += 2) {
        double bx = 134 + side * 4;
        stroke(cr, bx, 100, bx + side * 5, 84, bx + side * 12, 68, 3, antler);
        stroke(cr, bx + side * 5, 84, bx + side * 12, 84, bx + side * 18, 80, 2.5, antler);
        stroke(cr, bx + side * 9, 74, bx + side * 4, 68, bx + side * 2, 60, 2.2, antler);
    }
}

void phoenix(cairo_t* cr) {
    haze(cr, 150, 30, vermilion, 111);
    const Rgb plumes[] = {green, ochre, vermilion, green.lighter(0.2), ochre.lighter(0.2)};
    // the long tail plumes sweeping up to the left, each with an eye near its tip
    for (int i = 0; i < 5; ++i) {
        double a = M_PI + 0.45 + i * 0.2;
        leaf(cr, 104, 226, a, 96 - i * 6, 11, plumes[i], black);
        dot(cr, 104 + std::cos(a) * (82 - i * 6), 226 + std::sin(a) * (82 - i * 6), 3.5,
            i % 2 ? vermilion : darkGreen);
    }
    // the wing raised behind the neck on the right
    for (int i = 0; i < 4; ++i) leaf(cr, 128, 206, -0.95 + i * 0.28, 64, 10, plumes[(i + 2) % 5], black);
    // a thick neck rising from behind the leaves, banded like feathers
    stroke(cr, 104, 262, 92, 170, 120, 112, 28, black);
    stroke(cr, 104, 262, 92, 170, 120, 112, 24, vermilion);
    stroke(cr, 106, 262, 96, 172, 121, 114, 10, ochre);
    for (int i = 0; i < 6; ++i) {
        double t = 0.2 + i * 0.12, x = (1 - t) * (1 - t) * 104 + 2 * (1 - t) * t * 92 + t * t * 120;
        double y = (1 - t) * (1 - t) * 262 + 2 * (1 - t) * t * 170 + t * t * 112;
        cairo_arc(cr, x, y, 8, 0.2 * M_PI, 0.8 * M_PI);
        setColor(cr, deepRed);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // crest plumes
    for (int i = 0; i < 3; ++i) {
        double a = -M_PI / 2 - 0.9 + i * 0.35;
        leaf(cr, 116, 88, a, 30, 5, i == 1 ? ochre : green, black);
        dot(cr, 116 + std::cos(a) * 30, 88 + std::sin(a) * 30, 3, vermilion);
    }
    // the head: red, a ringed eye, a hooked golden bill and a wattle
    ellipse(cr, 124, 100, 20, 16);
    outlined(cr, vermilion);
    cairo_move_to(cr, 141, 94);
    cairo_curve_to(cr, 156, 94, 164, 100, 162, 110);
    cairo_curve_to(cr, 156, 104, 150, 104, 141, 106);
    cairo_close_path(cr);
    outlined(cr, ochre, 1.5);
    cairo_move_to(cr, 138, 108);
    cairo_curve_to(cr, 146, 112, 144, 124, 136, 124);
    cairo_curve_to(cr, 132, 118, 132, 112, 138, 108);
    outlined(cr, deepRed, 1.2);
    dot(cr, 128, 96, 6, Rgb::hex(0xF2C94C));
    dot(cr, 128, 96, 4, white);
    dot(cr, 129, 96, 2.2, black);
}

// The frog leaping up at the willow: drawn in its own frame, tilted up to the right, with the
// hind legs stretched out behind, the fore legs reaching, two eyes bulging on top of the head
// and a pale belly, so it reads as a frog and not a green stone.
void frog(cairo_t* cr, double x, double y) {
    Rgb skin = green.lighter(0.1), dark = darkGreen, belly = Rgb::hex(0xE8E2A8);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 1.25, 1.25);
    // hind legs: thigh back, shin folded, long webbed foot stretched behind
    for (int side = -1; side <= 1; side += 2) {
        double s = side;
        stroke(cr, -12, s * 5, -24, s * 14, -34, s * 10, 6, dark);
        stroke(cr, -34, s * 10, -42, s * 12, -52, s * 16, 3.5, dark);
        for (int t = -1; t <= 1; ++t) leaf(cr, -52, s * 16, M_PI + t * 0.35, 8, 2.5, dark);
    }
    // fore legs reaching for the branch
    for (int side = -1; side <= 1; side += 2) {
        double s = side;
        stroke(cr, 10, s * 6, 18, s * 14, 28, s * 12, 3.5, dark);
        for (int t = -1; t <= 1; ++t) leaf(cr, 28, s * 12, t * 0.4, 6, 2, dark);
    }
    // the body, pointed at the snout
    cairo_move_to(cr, -16, 0);
    cairo_curve_to(cr, -16, -12, 6, -13, 16, -7);
    cairo_curve_to(cr, 22, -4, 24, 0, 22, 2);
    cairo_curve_to(cr, 20, 8, 4, 13, -6, 11);
    cairo_curve_to(cr, -13, 10, -16, 6, -16, 0);
    outlined(cr, skin, 1.6);
    cairo_move_to(cr, -10, 6);
    cairo_curve_to(cr, 0, 11, 12, 9, 19, 3);
    setColor(cr, belly);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // spots on the back and the bulging eyes
    dot(cr, -6, -4, 2.4, dark);
    dot(cr, 2, -7, 2, dark);
    for (double ey : {-9.0, -3.0}) {
        ellipse(cr, 12, ey, 3.6, 3.6);
        outlined(cr, belly, 1.2);
        dot(cr, 13, ey, 1.6, black);
    }
    cairo_restore(cr);
}

void rainMan(cairo_t* cr) {
    // stream at the bottom
    cairo_rectangle(cr, 0, 250, 200, 44);
    setColor(cr, stream);
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) stroke(cr, 10 + i * 40, 265, 30 + i * 40, 258, 50 + i * 40, 266, 2, white);
    // umbrella
    cairo_move_to(cr, 20, 120);
    cairo_curve_to(cr, 35, 70, 105, 70, 120, 120);
    cairo_close_path(cr);
    outlined(cr, vermilion);
    for (int i = 1; i < 5; ++i) stroke(cr, 70, 85, 50 + i * 10, 100, 20 + i * 25, 120, 1, black);
    stroke(cr, 70, 88, 70, 140, 72, 185, 2.5, black);
    // the man in court robes
    cairo_move_to(cr, 45, 250);
    cairo_curve_to(cr, 40, 190, 60, 150, 75, 145);
    cairo_curve_to(cr, 100, 150, 115, 200, 118, 250);
    cairo_close_path(cr);
    outlined(cr, Rgb::hex(0x2B2B2B));
    cairo_move_to(cr, 60, 250);
    cairo_curve_to(cr, 62, 205, 75, 170, 90, 165);
    cairo_curve_to(cr, 98, 200, 100, 230, 102, 250);
    cairo_close_path(cr);
    outlined(cr, vermilion);
    ellipse(cr, 78, 135, 12, 13);
    outlined(cr, Rgb::hex(0xF3D2B0));
    cairo_rectangle(cr, 68, 114, 20, 10);
    outlined(cr, black, 1);  // the court hat
    frog(cr, 150, 222);
}

void swallow(cairo_t* cr) {
    Rgb navy = Rgb::hex(0x1F2A4A);
    cairo_move_to(cr, 40, 120);
    cairo_curve_to(cr, 70, 105, 95, 110, 110, 125);
    cairo_curve_to(cr, 90, 130, 65, 130, 40, 120);
    outlined(cr, navy);
    leaf(cr, 80, 118, -M_PI / 2 - 0.8, 55, 10, navy, black);
    leaf(cr, 85, 122, M_PI / 2 + 0.9, 50, 9, Rgb::hex(0xC0392B), black);
    ellipse(cr, 113, 124, 9, 8);
    outlined(cr, Rgb::hex(0xC0392B));
    dot(cr, 116, 121, 2, white);
    stroke(cr, 42, 120, 25, 125, 10, 140, 2.5, navy);
    stroke(cr, 42, 121, 28, 132, 18, 150, 2.5, navy);
    haze(cr, 270, 26, vermilion, 145);
}

void lightning(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 200, 294);
    fillVertical(cr, 0, vermilion, 294, deepRed);
    // the gate and drum shapes
    cairo_rectangle(cr, 25, 110, 150, 16);
    setColor(cr, black);
    cairo_fill(cr);
    cairo_rectangle(cr, 40, 126, 14, 168);
    cairo_rectangle(cr, 146, 126, 14, 168);
    cairo_rectangle(cr, 35, 160, 130, 10);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, 60 + i * 27, 230, 11, 22);
        outlined(cr, black, 1);
    }
    // rain streaks
    for (int i = 0; i < 18; ++i) {
        double x = 8 + i * 11;
        stroke(cr, x, 10, x - 3, 40, x - 6, 70, 1.2, Rgb::hex(0x1D1A16, 0.7));
    }
    // jagged lightning
    cairo_move_to(cr, 120, 8);
    cairo_line_to(cr, 95, 55);
    cairo_line_to(cr, 112, 55);
    cairo_line_to(cr, 85, 105);
    cairo_line_to(cr, 130, 45);
    cairo_line_to(cr, 112, 45);
    cairo_line_to(cr, 138, 8);
    cairo_close_path(cr);
    outlined(cr, Rgb::hex(0xF2C94C), 1.5);
}

}  // namespace

void drawMotif(cairo_t* cr, int card) {
    switch (card) {
        case 0:
            crane(cr);
            break;
        case 4:
            songbird(cr, 110, 150, Rgb::hex(0x9BA33A));
            break;
        case 8:
            curtain(cr);
            break;
        case 12:
            cuckoo(cr);
            break;
        case 16:
            bridge(cr);
            break;
        case 20:
            butterfly(cr, 60, 70, 1.3, Rgb::hex(0x6FB7E8));
            butterfly(cr, 126, 92, 1.0, Rgb::hex(0xF2C94C));  // clear of the numeral
            break;
        case 24:
            boar(cr);
            break;
        case 28:
            fullMoon(cr);
            break;
        case 29:
            for (int i = 0; i < 3; ++i) goose(cr, 50 + i * 45, 70 + i * 22, 1.3);
            break;
        case 32:
            cup(cr);
            break;
        case 36:
            deer(cr);
            break;
        case 40:
            phoenix(cr);
            break;
        case 44:
            rainMan(cr);
            break;
        case 45:
            swallow(cr);
            break;
        case 47:
            lightning(cr);
            break;
        default:
            break;
    }
}

void drawSkyBehind(cairo_t* cr, int card) {
    // The bright of month 8 and the geese share the red sky of the grass; it goes under the moon.
    if (card == 28 || card == 29) {
        cairo_rectangle(cr, 0, 0, 200, 180);
        fillVertical(cr, 0, vermilion, 180, deepRed);
    }
    if (card == 44) {
        cairo_rectangle(cr, 0, 0, 200, 294);
        setColor(cr, Rgb::hex(0xDCE3EA));
        cairo_fill(cr);
        for (int i = 0; i < 24; ++i)
            stroke(cr, 10 + i * 8, 5, 8 + i * 8, 40, 4 + i * 8, 80 + (i % 3) * 20, 1, rain);
    }
}

}  // namespace gen
