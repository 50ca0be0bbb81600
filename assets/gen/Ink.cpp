/*
 * Brush helpers that build a path from a few numbers and paint it with cairo. stroke, leaf and
 * haze save and restore the graphics state around their work, while flower and dot leave their
 * last colour set on the context.
 */
#include "Ink.h"

#include <cmath>

namespace gen::ink {

void stroke(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1, double width,
            Rgb c) {
    cairo_save(cr);
    cairo_move_to(cr, x0, y0);
    // Cairo takes cubic curves, so the single control point becomes two, each two thirds of the
    // way to it: ends 0 and 60 with control 30 give 20 and 40.
    cairo_curve_to(cr, x0 + (cx - x0) * 2 / 3, y0 + (cy - y0) * 2 / 3, x1 + (cx - x1) * 2 / 3,
                   y1 + (cy - y1) * 2 / 3, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void leaf(cairo_t* cr, double x, double y, double a, double l, double w, Rgb fill, Rgb line) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, l * 0.3, -w, l * 0.7, -w * 0.8, l, 0);
    cairo_curve_to(cr, l * 0.7, w * 0.8, l * 0.3, w, 0, 0);
    cairo_close_path(cr);
    fillStroke(cr, fill, line, line.a > 0 ? 1.0 : 0);
    cairo_restore(cr);
}

void flower(cairo_t* cr, double x, double y, double r, int petals, Rgb petal, Rgb centre, double turn) {
    for (int i = 0; i < petals; ++i) {
        double a = turn + 2 * M_PI * i / petals;
        ellipse(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.5, r * 0.5);
        fillStroke(cr, petal, petal.darker(0.25), 0.8);
    }
    dot(cr, x, y, r * 0.28, centre);
}

void haze(cairo_t* cr, double y, double height, Rgb c, uint32_t seed) {
    Dice dice(seed);
    cairo_save(cr);
    // Steps stay under 34 while horizontal radii are at least 22, so neighbours overlap; one fill
    // of the joint path paints the overlaps only once.
    for (double x = -10; x < 215; x += dice.uniform(22, 34)) {
        ellipse(cr, x, y + dice.uniform(-height * 0.2, height * 0.2), dice.uniform(22, 32),
                height * dice.uniform(0.35, 0.55));
    }
    setColor(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void dot(cairo_t* cr, double x, double y, double r, Rgb c) {
    ellipse(cr, x, y, r, r);
    setColor(cr, c);
    cairo_fill(cr);
}

}  // namespace gen::ink
