// The program's icon in the sizes desktops ask for (the window's icon, the menu entry's picture):
// two hwatu cards fanned, the front one the full moon rising over a dark hill, which reads as a
// card game even at 16 pixels. Drawn for each size rather than scaled, so small ones stay sharp.
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Plan.h"

namespace gen {

namespace {

const Rgb kBack = Rgb::hex(0xA8181E);  // the red of a card's back
const Rgb kFace = Rgb::hex(0xF4EAD2);
const Rgb kSky = Rgb::hex(0xC8302A);
const Rgb kMoon = Rgb::hex(0xFFF2B0);
const Rgb kHill = Rgb::hex(0x1C1A18);
const Rgb kEdge = Rgb::hex(0x2A0E0C);

void card(cairo_t* cr, double w, double h, double angle, bool face) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    const double r = w * 0.12;
    roundRect(cr, -w / 2, -h / 2, w, h, r);
    fillStroke(cr, face ? kFace : kBack, kEdge, std::max(1.0, w * 0.04));
    if (face) {
        // The picture: a red sky, the moon, the hill in front.
        const double m = w * 0.1;
        roundRect(cr, -w / 2 + m, -h / 2 + m, w - 2 * m, h - 2 * m, r * 0.5);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        setColor(cr, kSky);
        cairo_fill(cr);
        ellipse(cr, 0, -h * 0.08, w * 0.3, w * 0.3);
        setColor(cr, kMoon);
        cairo_fill(cr);
        cairo_move_to(cr, -w, h / 2);
        cairo_curve_to(cr, -w * 0.3, h * 0.02, w * 0.2, h * 0.02, w, h * 0.2);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, -w, h);
        cairo_close_path(cr);
        setColor(cr, kHill);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

std::string icon(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double s = size;
    const double h = s * 0.86, w = h * 0.62;  // a hwatu card is about 5 by 8
    cairo_translate(cr, s / 2, s / 2);
    // Below 32 pixels a second card would only blur the first one.
    if (size >= 32) {
        cairo_save(cr);
        cairo_translate(cr, -s * 0.1, s * 0.02);
        card(cr, w, h, -0.28, false);
        cairo_restore(cr);
        cairo_translate(cr, s * 0.1, 0);
        card(cr, w, h, 0.12, true);
    } else {
        card(cr, w, h, 0, true);
    }
    return c.png();
}

}  // namespace

const int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

void addIcons(Plan& plan) {
    for (int size : kIconSizes) {
        const std::string n = std::to_string(size);
        plan.add("images/icons/" + n + "x" + n + "/matgo.png", [size] { return icon(size); });
    }
}

}  // namespace gen
