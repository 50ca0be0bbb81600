// Screens, tables, panels and frames: the large pictures behind everything else.
//
// Index: table zones, felt, wood, scene, stage, audition map, emblem, stone, settings, notice,
// poster, veil, spot, bubble.
#include <cmath>

#include "Ink.h"
#include "UiParts.h"

namespace gen::ui {

using namespace ink;

void radial(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    ellipse(cr, cx, cy, r, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void tableZones(cairo_t* cr, int w) {
    const double strips[][2] = {{0, 78}, {515, 592}, {652, 800}};
    for (const auto& st : strips) {
        cairo_rectangle(cr, 0, st[0], w, st[1] - st[0]);
        setColor(cr, Rgb::hex(0x000000, 0.16));
        cairo_fill(cr);
        cairo_move_to(cr, 0, st[0] + 0.5);
        cairo_line_to(cr, w, st[0] + 0.5);
        cairo_move_to(cr, 0, st[1] - 0.5);
        cairo_line_to(cr, w, st[1] - 0.5);
        setColor(cr, Rgb::hex(0xFFFFFF, 0.08));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void felt(cairo_t* cr, int w, int h) {
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h * 0.45, 40, w / 2.0, h * 0.45, h * 0.62);
    cairo_pattern_add_color_stop_rgb(p, 0, 0x2E / 255.0, 0x7D / 255.0, 0x4F / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0x17 / 255.0, 0x4A / 255.0, 0x2E / 255.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // The weave of the blanket, faint enough not to fight the cards.
    Dice d(7);
    for (int i = 0; i < 2600; ++i) {
        double x = d.uniform(0, w), y = d.uniform(0, h);
        cairo_rectangle(cr, x, y, 1, 1);
    }
    setColor(cr, Rgb::hex(0xFFFFFF, 0.06));
    cairo_fill(cr);
    tableZones(cr, w);
}

void wood(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, Rgb::hex(0x7A4B2A));
    cairo_fill(cr);
    Dice d(9);
    for (int i = 0; i < 70; ++i) {
        double y = i * h / 70.0 + d.uniform(-3, 3);
        cairo_move_to(cr, 0, y);
        for (int x = 0; x <= w; x += 40) cairo_line_to(cr, x, y + std::sin(x / 60.0 + i) * d.uniform(1, 5));
        setColor(cr, Rgb::hex(0x5A341C, d.uniform(0.25, 0.6)));
        cairo_set_line_width(cr, d.uniform(1, 4));
        cairo_stroke(cr);
    }
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.3, w / 2.0, h / 2.0, h * 0.7);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    tableZones(cr, w);
}

void scene(cairo_t* cr, const UiPicture& s, Rgb c) {
    cairo_rectangle(cr, 0, 0, s.w, s.h);
    fillVertical(cr, 0, c.darker(0.35), s.h, c.darker(0.75));
    Dice d(static_cast<uint32_t>(s.text.size() * 31 + s.colour.size()));
    for (int i = 0; i < 14; ++i) {
        double x = d.uniform(0, s.w), y = d.uniform(0, s.h), r = d.uniform(30, 120);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
        Rgb l = c.lighter(0.4);
        cairo_pattern_add_color_stop_rgba(p, 0, l.r, l.g, l.b, 0.22);
        cairo_pattern_add_color_stop_rgba(p, 1, l.r, l.g, l.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    // A stylised hwatu fan at the bottom, the mark of the game's own screens.
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, s.w / 2.0, s.h + 40);
        cairo_rotate(cr, (i - 2) * 0.22);
        roundRect(cr, -35, -210, 70, 105, 6);
        fillStroke(cr, i % 2 ? Rgb::hex(0xA8161E, 0.55) : Rgb::hex(0xF7F0DE, 0.35), Rgb::hex(0xFFFFFF, 0.3),
                   1);
        cairo_restore(cr);
    }
    if (!s.text.empty())
        drawText(cr, s.text, label(40, Rgb::hex(0xFFD23F, 0.9), Rgb::hex(0x000000, 0.6), 6), s.w / 2.0, 60);
}

// The versus stage: red curtains at the sides, spotlights from above, a wooden floor.
void stage(cairo_t* cr, const UiPicture& s) {
    cairo_rectangle(cr, 0, 0, s.w, s.h);
    fillVertical(cr, 0, Rgb::hex(0x0E0B1A), s.h, Rgb::hex(0x2A1838));
    for (int i = 0; i < 3; ++i) {
        UiPicture light{"spot", s.w / 2, static_cast<int>(s.h * 0.8), "", i == 1 ? "gold" : "pink"};
        cairo_push_group(cr);
        cairo_translate(cr, s.w * 0.25 * i, 0);
        spot(cr, light, uiColour(light.colour, Rgb::hex(0xFFFFFF)));
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.28);
    }
    cairo_rectangle(cr, 0, s.h * 0.8, s.w, s.h * 0.2);
    fillVertical(cr, s.h * 0.8, Rgb::hex(0x7A4B2A), s.h, Rgb::hex(0x3A2314));
    for (int side = 0; side < 2; ++side) {
        double x0 = side ? s.w : 0, dir = side ? -1 : 1;
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0 + dir * s.w * 0.2, 0);
        cairo_curve_to(cr, x0 + dir * s.w * 0.12, s.h * 0.3, x0 + dir * s.w * 0.16, s.h * 0.6,
                       x0 + dir * s.w * 0.06, s.h * 0.85);
        cairo_line_to(cr, x0, s.h * 0.85);
        cairo_close_path(cr);
        fillVertical(cr, 0, Rgb::hex(0xB71C1C), s.h, Rgb::hex(0x5A0A0F));
    }
    cairo_rectangle(cr, 0, 0, s.w, 26);
    fillVertical(cr, 0, Rgb::hex(0x7F1010), 26, Rgb::hex(0xB71C1C));
    if (!s.text.empty()) {
        // a neon sign hung over the stage, under the menu's banner strip (the top 90 points)
        roundRect(cr, s.w * 0.2, 96, s.w * 0.6, 70, 16);
        fillStroke(cr, Rgb::hex(0x1A1030, 0.9), Rgb::hex(0xFF80AB), 4);
        drawText(cr, s.text, label(40, Rgb::hex(0xFFF3B0), Rgb::hex(0xFF4081, 0.9), 8), s.w / 2.0, 131);
    }
}

// The audition map: a night sky over the city, a glow behind each of the four stage posters (their
// centres at (120, 580), (360, 580), (120, 315), (360, 315) from the bottom) and the top-star stage.
void auditionMap(cairo_t* cr, const UiPicture& s) {
    cairo_rectangle(cr, 0, 0, s.w, s.h);
    fillVertical(cr, 0, Rgb::hex(0x1A1040), s.h, Rgb::hex(0x4A2A6A));
    Dice d(404);
    for (int i = 0; i < 90; ++i)
        dot(cr, d.uniform(0, s.w), d.uniform(0, s.h * 0.6), d.uniform(0.6, 1.8),
            Rgb::hex(0xFFFFFF, d.uniform(0.3, 0.9)));
    for (double x = 0; x < s.w; x += d.uniform(26, 48)) {
        double top = s.h - d.uniform(90, 200), bw = d.uniform(24, 44);
        cairo_rectangle(cr, x, top, bw, s.h - top);
        setColor(cr, Rgb::hex(0x120A26, 0.9));
        cairo_fill(cr);
        for (double y = top + 8; y < s.h - 10; y += 14)
            for (double wx = x + 4; wx < x + bw - 5; wx += 9)
                if (d.next() % 4 == 0) cairo_rectangle(cr, wx, y, 4, 6);
        setColor(cr, Rgb::hex(0xFFE082, 0.6));
        cairo_fill(cr);
    }
    // a warm glow behind each stage poster (centres at 120/360 x and 220/485 y from the top)
    for (double x : {120.0, 360.0})
        for (double y : {220.0, 485.0}) radial(cr, x, y, 150, Rgb::hex(0xFF80AB), 0.22);
    radial(cr, 240, 440, 90, Rgb::hex(0xFFD23F), 0.35);
}

void emblem(cairo_t* cr, const UiPicture& s, Rgb c) {
    dot(cr, s.w / 2.0, s.h / 2.0, s.w / 2.0 - 2, Rgb{c.r, c.g, c.b, 0.5});
    ellipse(cr, s.w / 2.0, s.h / 2.0, s.w / 2.0 - 4, s.h / 2.0 - 4);
    setColor(cr, Rgb::hex(0xF5C542, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawText(cr, s.text, label(s.h * 0.3, Rgb::hex(0xF5C542, 0.85), Rgb::hex(0, 0), 0), s.w / 2.0, s.h / 2.0);
}

// A stone slab: the frame of the game's notices, grey-green with flecks and a gold edge.
void stone(cairo_t* cr, const UiPicture& s) {
    roundRect(cr, 2, 2, s.w - 4, s.h - 4, 18);
    fillVertical(cr, 0, Rgb::hex(0x4A5550), s.h, Rgb::hex(0x2A302D));
    cairo_save(cr);
    roundRect(cr, 2, 2, s.w - 4, s.h - 4, 18);
    cairo_clip(cr);
    Dice d(static_cast<uint32_t>(s.w * 31 + s.h));
    for (int i = 0; i < s.w * s.h / 60; ++i) {
        double r = d.uniform(0.6, 2.2);
        dot(cr, d.uniform(0, s.w), d.uniform(0, s.h), r,
            Rgb::hex(d.next() % 2 ? 0xFFFFFF : 0x000000, d.uniform(0.04, 0.12)));
    }
    for (int i = 0; i < 6; ++i) {
        double y = d.uniform(0, s.h);
        stroke(cr, 0, y, s.w / 2.0, y + d.uniform(-40, 40), s.w, y + d.uniform(-30, 30), d.uniform(1, 3),
               Rgb::hex(0xFFFFFF, 0.05));
    }
    cairo_restore(cr);
    roundRect(cr, 2, 2, s.w - 4, s.h - 4, 18);
    setColor(cr, Rgb::hex(0xF5C542));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    roundRect(cr, 9, 9, s.w - 18, s.h - 18, 12);
    setColor(cr, Rgb::hex(0x000000, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The settings board: captions over the two switches (their top centres at (115, 176) and
// (325, 176) from the bottom, mirrored about the middle) and a centred row of the background's
// caption and the two table thumbnails in their touch squares (x 216 and 266, 43 from the bottom).
void settings(cairo_t* cr, const UiPicture& s) {
    stone(cr, s);
    auto top = [&](double y) { return s.h - y; };  // the game measures from the bottom edge
    drawText(cr, "설정", label(28, Rgb::hex(0xFFD23F), Rgb::hex(0x000000, 0.8), 4), s.w / 2.0, 32);
    drawText(cr, "진동", label(20), 115, top(176) - 22);
    drawText(cr, "소리", label(20), 325, top(176) - 22);
    drawText(cr, "판 배경", label(20), 159, top(67));
    for (int i = 0; i < 2; ++i) {
        double x = 216 + 50 * i, y = top(43 + 48);
        roundRect(cr, x, y, 48, 48, 6);
        if (i == 0)
            fillVertical(cr, y, Rgb::hex(0x2E7D4F), y + 48, Rgb::hex(0x174A2E));
        else
            fillVertical(cr, y, Rgb::hex(0x8A5A33), y + 48, Rgb::hex(0x5A341C));
        roundRect(cr, x, y, 48, 48, 6);
        setColor(cr, Rgb::hex(0xFFFFFF, 0.8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// A self-closing notice: the word at the top, room below for the money the game writes in.
void notice(cairo_t* cr, const UiPicture& s, Rgb c) {
    UiPicture frame = s;
    stone(cr, frame);
    drawWord(cr, s.text, s.w / 2.0, s.h * 0.36, s.w - 40, s.h * 0.42, c.lighter(0.3), Rgb::hex(0x7A1A00));
    roundRect(cr, 30, s.h - 88, s.w - 60, 50, 10);
    setColor(cr, Rgb::hex(0x000000, 0.35));
    cairo_fill(cr);
}

// A stage poster of the audition map: the stage number in a star, its name on a ribbon.
void poster(cairo_t* cr, const UiPicture& s, Rgb c) {
    auto parts = splitBars(s.text);
    roundRect(cr, 3, 3, s.w - 6, s.h - 6, 20);
    fillVertical(cr, 0, c.lighter(0.35), s.h, c.darker(0.3));
    roundRect(cr, 3, 3, s.w - 6, s.h - 6, 20);
    setColor(cr, Rgb::hex(0xFFFFFF, 0.85));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    double cx = s.w / 2.0, cy = s.h * 0.42, r = s.w * 0.3;
    for (int i = 0; i <= 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else
            cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    fillStroke(cr, Rgb::hex(0xFFD23F), Rgb::hex(0x7A5A00), 2.5);
    if (parts.size() > 1)
        drawText(cr, parts[1], label(r * 0.7, Rgb::hex(0x7A1A00), Rgb::hex(0, 0), 0), cx, cy + 4);
    roundRect(cr, 12, s.h * 0.72, s.w - 24, s.h * 0.2, 10);
    setColor(cr, Rgb::hex(0x20242B, 0.8));
    cairo_fill(cr);
    fittedLabel(cr, parts[0], label(26, Rgb::hex(0xFFD23F), Rgb::hex(0, 0.8), 3), cx, s.h * 0.82, s.w - 36,
                s.h * 0.18);
}

void veil(cairo_t* cr, const UiPicture& s) {
    roundRect(cr, 3, 3, s.w - 6, s.h - 6, 20);
    setColor(cr, Rgb::hex(0x303338, 0.82));
    cairo_fill(cr);
}

// A stage spotlight: a cone of light opening downwards.
void spot(cairo_t* cr, const UiPicture& s, Rgb c) {
    cairo_move_to(cr, s.w * 0.42, 0);
    cairo_line_to(cr, s.w * 0.58, 0);
    cairo_line_to(cr, s.w, s.h);
    cairo_line_to(cr, 0, s.h);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, s.h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A speech bubble; its tail points at the speaker ("left" or "right").
void bubble(cairo_t* cr, const UiPicture& s, Rgb c) {
    bool left = s.text != "right";
    double tail = 18;
    roundRect(cr, left ? tail : 2, 2, s.w - tail - 2, s.h - 4, 20);
    double tx = left ? tail : s.w - tail;
    cairo_move_to(cr, tx, s.h * 0.45);
    cairo_line_to(cr, left ? 0 : s.w, s.h * 0.62);
    cairo_line_to(cr, tx, s.h * 0.66);
    cairo_close_path(cr);
    fillStroke(cr, c.lighter(0.8), c.darker(0.2), 3);
    roundRect(cr, left ? tail + 6 : 8, 8, s.w - tail - 14, s.h - 16, 15);
    setColor(cr, Rgb::hex(0xFFFFFF, 0.95));
    cairo_fill(cr);
}

}  // namespace gen::ui
