/*
 * Builds sets of face parameters, from a seed or for two fixed characters, and paints them as a
 * cairo portrait. drawFace derives one Geometry from the box and the parameters, and its helpers
 * place their features from it. The full portrait is painted back to front, so the order of calls
 * decides what hides what. The eyes-closed and open-mouth layers return early with just that
 * feature, and line up with the portrait only when drawn with the same box size and parameters.
 */
#include "Face.h"

#include <cmath>

#include "Ink.h"

namespace gen {

using namespace ink;

// Each field takes the next value of one Dice stream, so adding, removing or moving a draw changes
// what existing seeds give for the fields drawn after it. beard is not drawn and keeps its
// default, false.
FaceParams FaceParams::forSeed(uint32_t seed) {
    Dice d(seed * 7919u + 17u);
    // Neighbouring seeds start the generator in neighbouring states; a few draws decorrelate them.
    for (int i = 0; i < 6; ++i) d.next();
    static const uint32_t skins[] = {0xF6D7B8, 0xEFC9A3, 0xE3B58E, 0xD6A77E, 0xF3DCC6, 0xC99772};
    static const uint32_t hairs[] = {0x1D1A16, 0x3B2A1E, 0x5A3A22, 0x7A4B2A, 0x2B2B3A,
                                     0x8E6B3E, 0x9E2B2B, 0xC8A165, 0x6A4C9C};
    static const uint32_t clothes[] = {0xD32F2F, 0x1E88E5, 0x2E7D4F, 0x7B4FB0, 0xF07A1A, 0x37474F,
                                       0xE86A92, 0x00897B, 0x6D4C41, 0xFBC02D, 0xFFFFFF, 0x212121};
    static const uint32_t lips[] = {0xC62828, 0xD81B60, 0xAD1457, 0xE57373, 0xB71C1C};
    // Repeats act as weights: of the ten entries, style 1 has three, styles 2, 3 and 6 two each,
    // and style 0 one. Styles 4 and 5 are absent, so a seeded face never gets cropped hair or a
    // cap. The modulus of the draw must match the table's length.
    static const int styles[] = {1, 2, 3, 0, 1, 6, 2, 1, 6, 3};
    FaceParams p;
    p.skin = Rgb::hex(skins[d.next() % 6]);
    p.hair = Rgb::hex(hairs[d.next() % 9]);
    p.clothes = Rgb::hex(clothes[d.next() % 12]);
    // Modulo 10 instead of 12 leaves out the last two entries, white and near-black, as a base for
    // the accent.
    p.accent = Rgb::hex(clothes[d.next() % 10]).lighter(0.3);
    p.hairStyle = styles[d.next() % 10];
    p.width = d.uniform(0.86, 1.04);
    p.eyeSize = d.uniform(0.95, 1.3);
    p.brows = static_cast<int>(d.next() % 3);
    p.mouth = static_cast<int>(d.next() % 3);
    p.glasses = d.next() % 6 == 0;
    p.earrings = d.next() % 2 == 0;
    p.blush = d.next() % 3 != 0;
    p.lashes = true;
    p.hairPin = d.next() % 3 == 0;
    p.lips = Rgb::hex(lips[d.next() % 5]);
    p.hanbok = d.next() % 4 == 0;
    return p;
}

// Starts from seed 1, so a field not assigned here, such as lips or hanbok, keeps what that seed
// drew, and changing the draws in forSeed can alter this character too.
FaceParams FaceParams::boy() {
    FaceParams p = forSeed(1);
    p.skin = Rgb::hex(0xF3D2B0);
    p.hair = Rgb::hex(0x1D1A16);
    p.clothes = Rgb::hex(0x1E88E5);
    p.accent = Rgb::hex(0xFFFFFF);
    p.hairStyle = 0;
    p.width = 1.0;
    p.eyeSize = 1.1;
    p.brows = 2;
    p.mouth = 0;
    p.glasses = p.earrings = p.beard = false;
    p.blush = false;
    return p;
}

// Built on boy, so skin, mouth and the lack of glasses and beard come from there.
FaceParams FaceParams::girl() {
    FaceParams p = boy();
    p.hair = Rgb::hex(0x3B2A1E);
    p.clothes = Rgb::hex(0xE86A92);
    p.hairStyle = 1;
    p.width = 0.94;
    p.eyeSize = 1.2;
    p.brows = 0;
    p.earrings = true;
    p.blush = true;
    p.lashes = true;
    p.hairPin = true;
    p.accent = Rgb::hex(0xFFD23F);
    p.lips = Rgb::hex(0xD81B60);
    return p;
}

namespace {

struct Geometry {
    double cx, cy, rx, ry, eyeY, eyeDx, eyeR, mouthY;
};

Geometry geometry(double w, double h, const FaceParams& p) {
    Geometry g;
    g.cx = w / 2;
    g.cy = h * 0.42;
    g.rx = w * 0.29 * p.width;
    g.ry = h * 0.26;
    g.eyeY = g.cy + g.ry * 0.05;
    g.eyeDx = g.rx * 0.42;
    g.eyeR = w * 0.045 * p.eyeSize;
    g.mouthY = g.cy + g.ry * 0.55;
    return g;
}

// Must run before the clothes and head, which cover its inner parts: long hair reaches down to cy
// + 1.5 ry, or 0.81 h, while the shoulders begin at 0.72 h. Other styles draw nothing here.
void hairBack(cairo_t* cr, const Geometry& g, const FaceParams& p) {
    if (p.hairStyle == 1) {  // long hair falls behind the shoulders
        roundRect(cr, g.cx - g.rx * 1.25, g.cy - g.ry * 0.9, g.rx * 2.5, g.ry * 2.4, g.rx);
        setColor(cr, p.hair);
        cairo_fill(cr);
    }
    if (p.hairStyle == 6) {  // a ponytail swinging out behind one side
        cairo_move_to(cr, g.cx + g.rx * 0.6, g.cy - g.ry * 0.8);
        cairo_curve_to(cr, g.cx + g.rx * 1.9, g.cy - g.ry * 0.6, g.cx + g.rx * 1.6, g.cy + g.ry * 0.9,
                       g.cx + g.rx * 1.3, g.cy + g.ry * 1.2);
        cairo_curve_to(cr, g.cx + g.rx * 1.2, g.cy + g.ry * 0.6, g.cx + g.rx * 1.1, g.cy - g.ry * 0.2,
                       g.cx + g.rx * 0.6, g.cy - g.ry * 0.4);
        cairo_close_path(cr);
        setColor(cr, p.hair);
        cairo_fill(cr);
    }
    if (p.hairStyle == 3) {  // a bun on top
        ellipse(cr, g.cx, g.cy - g.ry * 1.15, g.rx * 0.45, g.ry * 0.35);
        setColor(cr, p.hair);
        cairo_fill(cr);
    }
}

void hairFront(cairo_t* cr, const Geometry& g, const FaceParams& p) {
    cairo_save(cr);
    switch (p.hairStyle) {
        case 5:  // a cap
            cairo_arc(cr, g.cx, g.cy - g.ry * 0.35, g.rx * 1.05, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            fillStroke(cr, p.accent.darker(0.2), black, 1.5);
            cairo_rectangle(cr, g.cx - g.rx * 1.1, g.cy - g.ry * 0.4, g.rx * 2.2 + g.rx * 0.4, g.ry * 0.12);
            fillStroke(cr, p.accent.darker(0.35), black, 1.5);
            break;
        case 4:  // cropped
            cairo_arc(cr, g.cx, g.cy - g.ry * 0.2, g.rx * 1.02, M_PI * 1.02, M_PI * 1.98);
            cairo_close_path(cr);
            setColor(cr, p.hair);
            cairo_fill(cr);
            break;
        // A larger fringe value lowers the hairline: its middle lies 0.35 ry above cy for the bob
        // (0.5 - 0.15), 0.55 ry for short hair and 0.65 ry for the other styles that land here.
        default: {
            // a fringe over the forehead, its shape set by the style
            double fringe = p.hairStyle == 2 ? 0.15 : p.hairStyle == 0 ? -0.05 : -0.15;
            cairo_move_to(cr, g.cx - g.rx * 1.08, g.cy + g.ry * (p.hairStyle == 2 ? 0.45 : 0.1));
            cairo_curve_to(cr, g.cx - g.rx * 1.2, g.cy - g.ry * 1.4, g.cx + g.rx * 1.2, g.cy - g.ry * 1.4,
                           g.cx + g.rx * 1.08, g.cy + g.ry * (p.hairStyle == 2 ? 0.45 : 0.1));
            cairo_curve_to(cr, g.cx + g.rx * 0.9, g.cy - g.ry * 0.5, g.cx + g.rx * 0.3,
                           g.cy - g.ry * (0.55 - fringe), g.cx, g.cy - g.ry * (0.5 - fringe));
            cairo_curve_to(cr, g.cx - g.rx * 0.4, g.cy - g.ry * (0.35 - fringe), g.cx - g.rx * 0.9,
                           g.cy - g.ry * 0.5, g.cx - g.rx * 1.08, g.cy + g.ry * 0.1);
            cairo_close_path(cr);
            setColor(cr, p.hair);
            cairo_fill_preserve(cr);
            setColor(cr, p.hair.lighter(0.25));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

void eyes(cairo_t* cr, const Geometry& g, const FaceParams& p, bool closed) {
    for (int side = -1; side <= 1; side += 2) {
        double x = g.cx + side * g.eyeDx, y = g.eyeY;
        if (closed) {
            // skin over the open eye, then the closed lid
            ellipse(cr, x, y, g.eyeR * 1.5, g.eyeR * 1.5);
            setColor(cr, p.skin);
            cairo_fill(cr);
            cairo_move_to(cr, x - g.eyeR * 1.1, y);
            cairo_curve_to(cr, x - g.eyeR * 0.5, y + g.eyeR * 0.7, x + g.eyeR * 0.5, y + g.eyeR * 0.7,
                           x + g.eyeR * 1.1, y);
            setColor(cr, black);
            cairo_set_line_width(cr, std::max(1.5, g.eyeR * 0.3));
            cairo_stroke(cr);
            continue;
        }
        ellipse(cr, x, y, g.eyeR * 1.1, g.eyeR * 1.3);
        fillStroke(cr, white, black, 1.2);
        if (p.lashes)
            for (int k = 0; k < 3; ++k) {
                // -pi/2 points straight up; the lashes lean 0.5, 0.85 and 1.2 radians from there,
                // and side turns them outward on both eyes. They begin on the rim of the white,
                // hence the same 1.1 and 1.3 factors.
                double a = -M_PI / 2 + side * (0.5 + k * 0.35);
                stroke(cr, x + std::cos(a) * g.eyeR * 1.1, y + std::sin(a) * g.eyeR * 1.3,
                       x + std::cos(a) * g.eyeR * 1.4, y + std::sin(a) * g.eyeR * 1.6,
                       x + std::cos(a) * g.eyeR * 1.6, y + std::sin(a) * g.eyeR * 1.75, 1.4, black);
            }
        dot(cr, x, y + g.eyeR * 0.1, g.eyeR * 0.75, Rgb::hex(0x3B2A1E));
        dot(cr, x, y + g.eyeR * 0.1, g.eyeR * 0.4, black);
        dot(cr, x + g.eyeR * 0.3, y - g.eyeR * 0.3, g.eyeR * 0.22, white);
    }
}

void brows(cairo_t* cr, const Geometry& g, const FaceParams& p) {
    for (int side = -1; side <= 1; side += 2) {
        double x = g.cx + side * g.eyeDx, y = g.eyeY - g.eyeR * 2.2;
        double tilt = p.brows == 1 ? 0.35 : p.brows == 2 ? -0.3 : 0;
        // The inner end shifts by tilt times eyeR and the outer end by the opposite amount. With
        // eyeR 10, a tilt of 0.35 puts the inner ends 3.5 lower and the outer ends 3.5 higher, a
        // frown; -0.3 lifts the inner ends by 3.
        stroke(cr, x - side * g.eyeR * 1.3, y + tilt * g.eyeR * side * 0 + tilt * g.eyeR, x, y - g.eyeR * 0.3,
               x + side * g.eyeR * 1.3, y - tilt * g.eyeR, std::max(2.0, g.eyeR * 0.45), p.hair.darker(0.3));
    }
}

// The closed lips: one curve from corner to corner, its middle lowered by `lift` (a smile), its right
// corner raised for a smirk.
struct Lips {
    double x0, y0, x1, y1, cx0, cx1, cy, width;
};

Lips lipsOf(const Geometry& g, const FaceParams& p) {
    const double w = g.rx * 0.45, y = g.mouthY;
    const double lift = p.mouth == 0 ? 0.5 : p.mouth == 1 ? 0.25 : 0.05;
    return {g.cx - w,       y,
            g.cx + w,       y - (p.mouth == 1 ? w * 0.25 : 0),
            g.cx - w * 0.4, g.cx + w * 0.4,
            y + w * lift,   std::max(1.5, w * (p.lashes ? 0.18 : 0.12))};
}

void mouth(cairo_t* cr, const Geometry& g, const FaceParams& p, bool open) {
    const Lips l = lipsOf(g, p);
    const double w = g.rx * 0.45;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (!open) {
        cairo_move_to(cr, l.x0, l.y0);
        cairo_curve_to(cr, l.cx0, l.cy, l.cx1, l.cy, l.x1, l.y1);
        setColor(cr, p.lips);
        cairo_set_line_width(cr, l.width);
        cairo_stroke(cr);
        return;
    }
    // The open mouth is laid over the closed one while the portrait talks, so it must hide it all:
    // it opens from the very same corners, the upper lip raised and the lower one dropped from the
    // closed curve. Both curves share the closed curve's corners and its control points' x, so the
    // closed curve runs between them from end to end, and a rim a little wider than the closed line
    // covers the corners with their round ends.
    cairo_move_to(cr, l.x0, l.y0);
    cairo_curve_to(cr, l.cx0, l.cy - w * 0.25, l.cx1, l.cy - w * 0.25, l.x1, l.y1);
    cairo_curve_to(cr, l.cx1, l.cy + w * 0.6, l.cx0, l.cy + w * 0.6, l.x0, l.y0);
    cairo_close_path(cr);
    cairo_save(cr);
    // The clip keeps the tongue inside the mouth. For a smile its ellipse reaches 1.1 w below the
    // left corner but the lower lip only about 0.83 w, so its bottom is cut along the lip.
    cairo_clip_preserve(cr);
    setColor(cr, Rgb::hex(0x7A1A1A));
    cairo_fill_preserve(cr);
    // the tongue at the bottom of the opening
    cairo_new_path(cr);
    ellipse(cr, g.cx, l.cy + w * 0.4, w * 0.4, w * 0.2);
    setColor(cr, Rgb::hex(0xE57373));
    cairo_fill(cr);
    cairo_restore(cr);
    // The path was used up above and cairo_restore does not bring it back, so the outline is
    // traced again. It is stroked after the restore because the clip would cut off the outer half
    // of the rim.
    cairo_move_to(cr, l.x0, l.y0);
    cairo_curve_to(cr, l.cx0, l.cy - w * 0.25, l.cx1, l.cy - w * 0.25, l.x1, l.y1);
    cairo_curve_to(cr, l.cx1, l.cy + w * 0.6, l.cx0, l.cy + w * 0.6, l.x0, l.y0);
    cairo_close_path(cr);
    setColor(cr, p.lips);
    cairo_set_line_width(cr, l.width * 1.25 + 1);
    cairo_stroke(cr);
}

}  // namespace

void drawFace(cairo_t* cr, double w, double h, const FaceParams& p, FaceLayer layer) {
    Geometry g = geometry(w, h, p);
    if (layer == FaceLayer::EyesClosed) return eyes(cr, g, p, true);
    if (layer == FaceLayer::MouthOpen) return mouth(cr, g, p, true);
    hairBack(cr, g, p);
    // shoulders and clothes
    cairo_move_to(cr, w * 0.05, h);
    cairo_curve_to(cr, w * 0.08, h * 0.78, w * 0.3, h * 0.72, g.cx, h * 0.72);
    cairo_curve_to(cr, w * 0.7, h * 0.72, w * 0.92, h * 0.78, w * 0.95, h);
    cairo_close_path(cr);
    fillStroke(cr, p.clothes, black, 2);
    if (p.hanbok) {
        // the white collar band crossing left over right, and the long ribbon tie below it
        cairo_move_to(cr, g.cx - w * 0.12, h * 0.72);
        cairo_line_to(cr, g.cx + w * 0.06, h * 0.86);
        cairo_line_to(cr, g.cx + w * 0.12, h * 0.82);
        cairo_line_to(cr, g.cx - w * 0.04, h * 0.72);
        cairo_close_path(cr);
        fillStroke(cr, white, black, 1.2);
        // A quarter turn points down the page, so adding 0.25 swings this tail left, while the
        // shorter one leans right. The knot comes after both to cover their shared base.
        leaf(cr, g.cx + w * 0.06, h * 0.86, M_PI / 2 + 0.25, h * 0.13, w * 0.025, p.accent.darker(0.2),
             black);
        leaf(cr, g.cx + w * 0.06, h * 0.86, M_PI / 2 - 0.15, h * 0.11, w * 0.025, p.accent.darker(0.2),
             black);
        ellipse(cr, g.cx + w * 0.06, h * 0.86, w * 0.03, w * 0.02);
        fillStroke(cr, p.accent, black, 1);
    } else {
        cairo_move_to(cr, g.cx - w * 0.08, h * 0.72);
        cairo_line_to(cr, g.cx, h * 0.82);
        cairo_line_to(cr, g.cx + w * 0.08, h * 0.72);
        fillStroke(cr, p.accent, black, 1.5);
    }
    // neck, ears, head
    cairo_rectangle(cr, g.cx - g.rx * 0.35, g.cy + g.ry * 0.6, g.rx * 0.7, h * 0.72 - g.cy - g.ry * 0.6 + 2);
    setColor(cr, p.skin.darker(0.08));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        // Ears go in before the head, whose ellipse hides their inner halves. An earring is
        // centred 0.32 ry below eye level, just under the ear, which ends at 0.3 ry.
        ellipse(cr, g.cx + side * g.rx * 0.98, g.eyeY + g.ry * 0.1, g.rx * 0.16, g.ry * 0.2);
        fillStroke(cr, p.skin, black, 1.2);
        if (p.earrings)
            dot(cr, g.cx + side * g.rx * 0.98, g.eyeY + g.ry * 0.32, g.rx * 0.07, Rgb::hex(0xF5C542));
    }
    ellipse(cr, g.cx, g.cy, g.rx, g.ry);
    fillStroke(cr, p.skin, black, 2);
    if (p.beard) {
        cairo_arc(cr, g.cx, g.cy + g.ry * 0.3, g.rx * 0.8, 0.15 * M_PI, 0.85 * M_PI);
        setColor(cr, p.hair.mix(p.skin, 0.35));
        cairo_set_line_width(cr, g.ry * 0.18);
        cairo_stroke(cr);
    }
    if (p.blush)
        for (int side = -1; side <= 1; side += 2)
            dot(cr, g.cx + side * g.eyeDx * 1.25, g.eyeY + g.ry * 0.32, g.rx * 0.14,
                Rgb::hex(0xF28B82, 0.45));
    eyes(cr, g, p, false);
    brows(cr, g, p);
    // nose
    stroke(cr, g.cx, g.eyeY + g.ry * 0.15, g.cx - g.rx * 0.06, g.eyeY + g.ry * 0.28, g.cx + g.rx * 0.03,
           g.eyeY + g.ry * 0.33, 1.5, p.skin.darker(0.35));
    mouth(cr, g, p, false);
    if (p.glasses)
        for (int side = -1; side <= 1; side += 2) {
            roundRect(cr, g.cx + side * g.eyeDx - g.eyeR * 1.9, g.eyeY - g.eyeR * 1.6, g.eyeR * 3.8,
                      g.eyeR * 3.0, g.eyeR);
            setColor(cr, black);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    hairFront(cr, g, p);
    if (p.hairPin) {  // a flower pin above one temple
        double x = g.cx - g.rx * 0.7, y = g.cy - g.ry * 0.62;
        // 1.2566 is a fifth of a full turn in radians. Petal centres sit about 0.118 rx apart with
        // a radius of 0.08 rx, so neighbours overlap into one blossom.
        for (int i = 0; i < 5; ++i)
            dot(cr, x + std::cos(i * 1.2566) * g.rx * 0.1, y + std::sin(i * 1.2566) * g.rx * 0.1, g.rx * 0.08,
                p.accent);
        dot(cr, x, y, g.rx * 0.05, Rgb::hex(0xFFF3B0));
    }
}

}  // namespace gen
