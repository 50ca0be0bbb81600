// Buttons, badges, marks and small pictures of the interface.
//
// Index: button, round button, panel, band (and the shop's tab bar), title, badge, check, frame,
// plate, glow, rays, star, lock, arrow, spinner, input, medal, icon, stamp, toggle, bar.
#include <cmath>

#include "Ink.h"
#include "UiParts.h"

namespace gen::ui {

using namespace ink;

void button(cairo_t* cr, const UiPicture& s, Rgb c) {
    double r = std::min(s.h * 0.35, 18.0);
    roundRect(cr, 1, 3, s.w - 2, s.h - 4, r);
    setColor(cr, c.darker(0.45));
    cairo_fill(cr);
    roundRect(cr, 1, 1, s.w - 2, s.h - 5, r);
    fillVertical(cr, 1, c.lighter(0.3), s.h - 4, c.darker(0.12));
    roundRect(cr, 4, 3, s.w - 8, (s.h - 5) * 0.45, r * 0.8);
    setColor(cr, Rgb::hex(0xFFFFFF, 0.18));
    cairo_fill(cr);
    roundRect(cr, 1, 1, s.w - 2, s.h - 5, r);
    setColor(cr, c.darker(0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // "left|right": two words either side of a free middle third, where the game centres a badge.
    const std::vector<std::string> parts = splitBars(s.text);
    if (parts.size() == 2) {
        const double side = s.w / 3.0;
        fittedLabel(cr, parts[0], label(s.h * 0.4), side / 2.0 + 2, s.h / 2.0 - 2, side - 8, s.h - 14);
        fittedLabel(cr, parts[1], label(s.h * 0.4), s.w - side / 2.0 - 2, s.h / 2.0 - 2, side - 8, s.h - 14);
        return;
    }
    fittedLabel(cr, s.text, label(s.h * 0.45), s.w / 2.0, s.h / 2.0 - 2, s.w - 14, s.h - 10);
}

void roundButton(cairo_t* cr, const UiPicture& s, Rgb c) {
    double r = std::min(s.w, s.h) / 2.0 - 1.5;
    dot(cr, s.w / 2.0, s.h / 2.0 + 1, r, c.darker(0.5));
    ellipse(cr, s.w / 2.0, s.h / 2.0, r, r);
    fillVertical(cr, 0, c.lighter(0.35), s.h, c.darker(0.15));
    ellipse(cr, s.w / 2.0, s.h / 2.0, r, r);
    setColor(cr, Rgb::hex(0xFFFFFF, 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    fittedLabel(cr, s.text, label(r * 0.9), s.w / 2.0, s.h / 2.0, r * 1.6, r * 1.4);
}

void panel(cairo_t* cr, const UiPicture& s, Rgb c) {
    roundRect(cr, 2, 2, s.w - 4, s.h - 4, 16);
    fillVertical(cr, 0, c.lighter(0.12), s.h, c.darker(0.2));
    roundRect(cr, 2, 2, s.w - 4, s.h - 4, 16);
    setColor(cr, Rgb::hex(0xF5C542));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundRect(cr, 8, 8, s.w - 16, s.h - 16, 11);
    setColor(cr, Rgb::hex(0xF5C542, 0.35));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    auto parts = splitBars(s.text);
    if (parts.size() == 1 && !parts[0].empty()) {
        fittedLabel(cr, parts[0], label(26, Rgb::hex(0xF5C542), Rgb::hex(0x000000, 0.8), 4), s.w / 2.0, 30,
                    s.w - 40, 40);
    } else if (parts.size() == 4) {
        // The result panel: captions beside the numbers the result screen writes, whose rows it
        // places from the panel's bottom edge: points and doubles at 196, the total at 140, the stake
        // at 100 (the money won or lost sits at 35 without a caption).
        struct Caption {
            double x, yUp;
        };
        static const Caption kCaptions[4] = {
            {36, 196}, {180, 196}, {36, 140}, {36, 100}};  // centres, clear of the frame
        for (size_t i = 0; i < parts.size(); ++i) {
            const double top = s.h - kCaptions[i].yUp;  // cairo measures from the top
            drawText(cr, parts[i], label(20, Rgb::hex(0xF5C542)), kCaptions[i].x, top);
        }
        for (double yUp : {168.0, 120.0, 70.0}) {
            cairo_move_to(cr, 16, s.h - yUp);
            cairo_line_to(cr, s.w - 120, s.h - yUp);
            setColor(cr, Rgb::hex(0xFFFFFF, 0.15));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
}

void band(cairo_t* cr, const UiPicture& s, Rgb c) {
    auto parts = splitBars(s.text);
    bool tabs =
        parts.size() == 4 && !s.colour.empty() && std::isdigit(static_cast<unsigned char>(s.colour[0]));
    if (tabs) {
        // The shop's tab bar: four tabs on top, the chosen one lit, and a strip for the counts
        // below them. The game lays its touch areas and count labels in the bar's own space (y
        // upwards): tabs at 40..75 from the bottom, spread over the bar's whole width (x 4 + 83 i, 81
        // wide) so the row stands centred over the strip, counts on the line 19 from the bottom.
        int chosen = std::stoi(s.colour) - 1;
        roundRect(cr, 1, s.h - 37, s.w - 2, 36, 10);
        setColor(cr, Rgb::hex(0x20242B, 0.92));
        cairo_fill(cr);
        drawText(cr, "◆", label(16, Rgb::hex(0xE53935)), 24, s.h - 19);
        drawText(cr, "●", label(16, Rgb::hex(0xF5C542)), 170, s.h - 19);
        const double tab = (s.w - 8) / 4.0;
        for (int i = 0; i < 4; ++i) {
            double x = 4 + i * tab;
            roundRect(cr, x, s.h - 75, tab - 2, 35, 8);
            Rgb t = i == chosen ? Rgb::hex(0xF5C542) : Rgb::hex(0x4A505A);
            fillVertical(cr, s.h - 75, t.lighter(0.2), s.h - 40, t.darker(0.15));
            drawText(cr, parts[i], label(17, i == chosen ? Rgb::hex(0x3A2000) : white, Rgb::hex(0, 0), 0),
                     x + (tab - 2) / 2, s.h - 57.5);
        }
        return;
    }
    cairo_move_to(cr, 0, 2);
    cairo_line_to(cr, s.w - s.h * 0.4, 2);
    cairo_line_to(cr, s.w, s.h / 2.0);
    cairo_line_to(cr, s.w - s.h * 0.4, s.h - 2);
    cairo_line_to(cr, 0, s.h - 2);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, s.w, 0);
    Rgb a = c.lighter(0.1), b = c.darker(0.3);
    // Nearly opaque to its tip: a band carries figures over the table, and cards showing through
    // it would lie under the figures.
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 0.96);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, 0.93);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, Rgb::hex(0xF5C542, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (parts.size() == 3) {
        // The score band: captions right of the three numbers (points, goes, multiplier).
        const double xs[] = {66, 116, 200};
        for (int i = 0; i < 3; ++i)
            drawText(cr, parts[i], label(16, Rgb::hex(0xF5C542)), xs[i], s.h / 2.0 + 1);
    } else if (!s.text.empty()) {
        fittedLabel(cr, s.text, label(s.h * 0.42), s.w / 2.0, s.h / 2.0, s.w - 30, s.h - 8);
    }
}

// A title word. "판돈|142|배로!" leaves room for a 60-pixel badge that the game anchors by its right
// edge at x 142: the first words go left of the badge, the rest right of it.
void title(cairo_t* cr, const UiPicture& s) {
    TextStyle t = label(s.h * 0.7, Rgb::hex(0xFFD23F), Rgb::hex(0x5A2A00), 5);
    auto parts = splitBars(s.text);
    if (parts.size() != 3) return fittedLabel(cr, s.text, t, s.w / 2.0, s.h / 2.0, s.w - 8, s.h - 4);
    double badgeRight = std::stod(parts[1]), badgeLeft = badgeRight - 60;
    fittedLabel(cr, parts[0], t, badgeLeft / 2.0, s.h / 2.0, badgeLeft - 6, s.h - 4);
    fittedLabel(cr, parts[2], t, (badgeRight + s.w) / 2.0, s.h / 2.0, s.w - badgeRight - 6, s.h - 4);
}

void badge(cairo_t* cr, const UiPicture& s, Rgb c) {
    roundRect(cr, 1, 1, s.w - 2, s.h - 2, s.h / 2.0 - 1);
    fillStroke(cr, c, Rgb::hex(0xFFFFFF), 1.5);
    if (!s.text.empty())
        fittedLabel(cr, s.text, label(s.h * 0.6, white, c.darker(0.5), 2), s.w / 2.0, s.h / 2.0, s.w - 8,
                    s.h - 4);
}

void check(cairo_t* cr, const UiPicture& s, Rgb c) {
    cairo_move_to(cr, s.w * 0.15, s.h * 0.55);
    cairo_line_to(cr, s.w * 0.42, s.h * 0.8);
    cairo_line_to(cr, s.w * 0.88, s.h * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, c.darker(0.5));
    cairo_set_line_width(cr, s.w * 0.2);
    cairo_stroke_preserve(cr);
    setColor(cr, c.lighter(0.2));
    cairo_set_line_width(cr, s.w * 0.12);
    cairo_stroke(cr);
}

void frame(cairo_t* cr, const UiPicture& s, Rgb c) {
    roundRect(cr, 3, 3, s.w - 6, s.h - 6, 10);
    setColor(cr, c.darker(0.3));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    setColor(cr, c.lighter(0.2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (!s.text.empty()) {
        roundRect(cr, s.w / 2.0 - 24, 0, 48, 20, 8);
        setColor(cr, c);
        cairo_fill(cr);
        drawText(cr, s.text, label(13, Rgb::hex(0x3A2000), Rgb::hex(0, 0), 0), s.w / 2.0, 10);
    }
}

void plate(cairo_t* cr, const UiPicture& s, Rgb c) {
    roundRect(cr, 1, 1, s.w - 2, s.h - 2, 10);
    fillVertical(cr, 0, c.lighter(0.25), s.h, c.darker(0.1));
    roundRect(cr, 1, 1, s.w - 2, s.h - 2, 10);
    setColor(cr, c.lighter(0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A plate that stands for nothing (the shop's empty skill cell) says so in its own words, one
    // line per part, so it is not taken for a missing picture.
    const std::vector<std::string> lines = splitBars(s.text);
    if (lines.empty() || lines[0].empty()) return;
    const double step = (s.h - 24) / static_cast<double>(lines.size() + 1);
    for (size_t i = 0; i < lines.size(); ++i)
        fittedLabel(cr, lines[i], label(18, c.darker(0.6), Rgb::hex(0, 0), 0), s.w / 2.0,
                    12 + step * static_cast<double>(i + 1), s.w - 16, step);
}

void glow(cairo_t* cr, const UiPicture& s, Rgb c) {
    // A frame of a pulsing light: the number in `text` picks the phase.
    int phase = s.text.empty() ? 1 : std::stoi(s.text);
    double k = 0.55 + 0.15 * std::sin(phase * M_PI / 2);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(s.w / 2.0, s.h / 2.0, 0, s.w / 2.0, s.h / 2.0, std::max(s.w, s.h) / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, k);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, k * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void rays(cairo_t* cr, const UiPicture& s, Rgb c) {
    double cx = s.w / 2.0, cy = s.h / 2.0, r = std::min(s.w, s.h) / 2.0;
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - 0.12, a + 0.12);
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void star(cairo_t* cr, const UiPicture& s, Rgb c) {
    // Eight frames of a twinkle: it grows to frame 4 and fades away.
    int f = s.text.empty() ? 4 : std::stoi(s.text);
    double k = f <= 4 ? f / 4.0 : (9 - f) / 5.0;
    double cx = s.w / 2.0, cy = s.h / 2.0, r = s.w / 2.0 * k;
    for (int i = 0; i < 4; ++i) {
        double a = i * M_PI / 2;
        cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        cairo_line_to(cr, cx + std::cos(a + M_PI / 4) * r * 0.18, cy + std::sin(a + M_PI / 4) * r * 0.18);
    }
    cairo_close_path(cr);
    setColor(cr, c.lighter(0.6).mix(Rgb{1, 1, 1, k}, 0.2));
    cairo_fill(cr);
    dot(cr, cx, cy, r * 0.2, Rgb::hex(0xFFFFFF, k));
}

void lock(cairo_t* cr, const UiPicture& s) {
    double w = s.w, h = s.h;
    cairo_arc(cr, w / 2, h * 0.42, w * 0.26, M_PI, 2 * M_PI);
    setColor(cr, Rgb::hex(0xB0B5BD));
    cairo_set_line_width(cr, w * 0.12);
    cairo_stroke(cr);
    roundRect(cr, w * 0.12, h * 0.42, w * 0.76, h * 0.54, 6);
    fillStroke(cr, Rgb::hex(0xF5C542), Rgb::hex(0x7A5A00), 2);
    dot(cr, w / 2, h * 0.64, w * 0.08, Rgb::hex(0x3A2A00));
    cairo_rectangle(cr, w / 2 - w * 0.03, h * 0.64, w * 0.06, h * 0.16);
    setColor(cr, Rgb::hex(0x3A2A00));
    cairo_fill(cr);
}

void arrow(cairo_t* cr, const UiPicture& s, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, s.w / 2.0, s.h / 2.0);
    double a = s.text == "down" ? M_PI / 2 : s.text == "left" ? M_PI : s.text == "right" ? 0 : -M_PI / 2;
    cairo_rotate(cr, a);
    double r = std::min(s.w, s.h) / 2.0 - 2;
    cairo_move_to(cr, r, 0);
    cairo_line_to(cr, -r * 0.6, -r * 0.85);
    cairo_line_to(cr, -r * 0.3, 0);
    cairo_line_to(cr, -r * 0.6, r * 0.85);
    cairo_close_path(cr);
    fillStroke(cr, c, c.darker(0.5), 2);
    cairo_restore(cr);
}

void spinner(cairo_t* cr, const UiPicture& s) {
    double cx = s.w / 2.0, cy = s.h / 2.0, r = s.w * 0.36;
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        stroke(cr, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, cx + std::cos(a) * r * 0.75,
               cy + std::sin(a) * r * 0.75, cx + std::cos(a) * r, cy + std::sin(a) * r, s.w * 0.08,
               Rgb::hex(0xFFFFFF, 0.25 + 0.75 * i / 11));
    }
}

void input(cairo_t* cr, const UiPicture& s) {
    roundRect(cr, 1, 1, s.w - 2, s.h - 2, 8);
    fillStroke(cr, Rgb::hex(0x0E1014, 0.85), Rgb::hex(0x8A8F98), 1.5);
}

void medal(cairo_t* cr, const UiPicture& s, Rgb c) {
    cairo_move_to(cr, s.w * 0.25, 0);
    cairo_line_to(cr, s.w * 0.45, s.h * 0.45);
    cairo_line_to(cr, s.w * 0.55, s.h * 0.45);
    cairo_line_to(cr, s.w * 0.75, 0);
    cairo_close_path(cr);
    setColor(cr, Rgb::hex(0x1E88E5));
    cairo_fill(cr);
    double r = s.w * 0.42;
    ellipse(cr, s.w / 2.0, s.h - r - 1, r, r);
    fillStroke(cr, c, c.darker(0.45), 2);
    drawText(cr, s.text, label(r * 1.1, white, c.darker(0.5), 2), s.w / 2.0, s.h - r - 1);
}

void icon(cairo_t* cr, const UiPicture& s, Rgb c) {
    double r = std::min(s.w, s.h) / 2.0 - 1;
    ellipse(cr, s.w / 2.0, s.h / 2.0, r, r);
    fillVertical(cr, 0, c.lighter(0.3), s.h, c.darker(0.2));
    ellipse(cr, s.w / 2.0, s.h / 2.0, r, r);
    setColor(cr, Rgb::hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, std::max(1.0, r / 12));
    cairo_stroke(cr);
    if (!s.text.empty())
        fittedLabel(cr, s.text, label(r * 1.0, white, c.darker(0.5), 2), s.w / 2.0, s.h / 2.0, r * 1.6,
                    r * 1.5);
}

void stamp(cairo_t* cr, const UiPicture& s, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, s.w / 2.0, s.h / 2.0);
    cairo_rotate(cr, -12 * M_PI / 180);
    bool round = std::abs(s.w - s.h) < 8;
    if (round)
        ellipse(cr, 0, 0, s.w * 0.44, s.h * 0.44);
    else
        roundRect(cr, -s.w * 0.44, -s.h * 0.38, s.w * 0.88, s.h * 0.76, 8);
    setColor(cr, c);
    cairo_set_line_width(cr, std::max(3.0, s.w / 20.0));
    cairo_stroke(cr);
    TextStyle t = label(s.h * 0.4, c, Rgb::hex(0, 0), 0);
    drawText(cr, s.text, fitText(s.text, t, s.w * 0.75, s.h * 0.6), 0, 0);
    cairo_restore(cr);
}

void toggle(cairo_t* cr, const UiPicture& s, Rgb c) {
    roundRect(cr, 1, 1, s.w - 2, s.h - 2, s.h / 2.0 - 1);
    fillVertical(cr, 0, c.lighter(0.2), s.h, c.darker(0.2));
    bool on = s.text == "ON";
    dot(cr, on ? s.w - s.h / 2.0 : s.h / 2.0, s.h / 2.0, s.h / 2.0 - 4, white);
    drawText(cr, s.text, label(s.h * 0.4, white, Rgb::hex(0, 0.4), 2), on ? s.w * 0.38 : s.w * 0.62,
             s.h / 2.0);
}

void bar(cairo_t* cr, const UiPicture& s, Rgb c) {
    roundRect(cr, 0, 0, s.w, s.h, std::min(s.w, s.h) / 2.0);
    setColor(cr, Rgb{c.r, c.g, c.b, 0.85});
    cairo_fill(cr);
}

// Quiet darker strips where the cards gather (the table is 480 x 800, y measured from the top
// here): the computer's capture row at the top, the human's above the hand, the hand at the bottom.

}  // namespace gen::ui
