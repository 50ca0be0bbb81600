#include "UiArt.h"

#include "Ink.h"
#include "Text.h"

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

namespace gen {

using namespace ink;

Rgb uiColour(const std::string& name, Rgb fallback) {
    static const std::map<std::string, uint32_t> colours = {
        {"red", 0xD32F2F}, {"blue", 0x1E88E5}, {"green", 0x2E7D4F}, {"gold", 0xF5C542}, {"gray", 0x8A8F98},
        {"purple", 0x7B4FB0}, {"orange", 0xF07A1A}, {"dark", 0x20242B}, {"pink", 0xE86A92}, {"sky", 0x4FA3D9}};
    auto it = colours.find(name);
    return it == colours.end() ? fallback : Rgb::hex(it->second);
}

namespace {

std::vector<std::string> splitBars(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string part; std::getline(in, part, '|');) out.push_back(part);
    return out;
}

TextStyle label(double size, Rgb fill = white, Rgb outline = Rgb::hex(0x000000, 0.55), double ow = 3) {
    TextStyle s;
    s.size = size;
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = ow;
    return s;
}

void fittedLabel(cairo_t* cr, const std::string& text, TextStyle s, double cx, double cy, double maxW, double maxH) {
    drawText(cr, text, fitText(text, s, maxW, maxH), cx, cy);
}

void button(cairo_t* cr, const UiSpec& s, Rgb c) {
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
    fittedLabel(cr, s.text, label(s.h * 0.45), s.w / 2.0, s.h / 2.0 - 2, s.w - 14, s.h - 10);
}

void roundButton(cairo_t* cr, const UiSpec& s, Rgb c) {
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

void panel(cairo_t* cr, const UiSpec& s, Rgb c) {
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
        fittedLabel(cr, parts[0], label(26, Rgb::hex(0xF5C542), Rgb::hex(0x000000, 0.8), 4), s.w / 2.0, 30, s.w - 40, 40);
    } else if (parts.size() == 4) {
        // The result panel: captions beside the numbers the result screen writes, whose rows it
        // places from the panel's bottom edge: points and doubles at 196, the total at 140, the stake
        // at 100 (the money won or lost sits at 35 without a caption).
        struct Caption {
            double x, yUp;
        };
        static const Caption kCaptions[4] = {{24, 196}, {180, 196}, {24, 140}, {24, 100}};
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

void band(cairo_t* cr, const UiSpec& s, Rgb c) {
    auto parts = splitBars(s.text);
    bool tabs = parts.size() == 4 && !s.colour.empty() && std::isdigit(static_cast<unsigned char>(s.colour[0]));
    if (tabs) {
        // The shop's tab bar: a header strip for the counts, four tabs below, the chosen one lit.
        int chosen = std::stoi(s.colour) - 1;
        roundRect(cr, 1, 1, s.w - 2, 36, 10);
        setColor(cr, Rgb::hex(0x20242B, 0.92));
        cairo_fill(cr);
        drawText(cr, "◆", label(16, Rgb::hex(0xE53935)), 24, 19);
        drawText(cr, "냥", label(16, Rgb::hex(0xF5C542)), 170, 19);
        for (int i = 0; i < 4; ++i) {
            double x = 4 + i * 79;
            roundRect(cr, x, 40, 77, 35, 8);
            Rgb t = i == chosen ? Rgb::hex(0xF5C542) : Rgb::hex(0x4A505A);
            fillVertical(cr, 40, t.lighter(0.2), 75, t.darker(0.15));
            drawText(cr, parts[i], label(17, i == chosen ? Rgb::hex(0x3A2000) : white, Rgb::hex(0, 0), 0), x + 38.5, 57.5);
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
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, 0.75);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, Rgb::hex(0xF5C542, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (parts.size() == 3) {
        // The score band: captions right of the three numbers (points, goes, multiplier).
        const double xs[] = {66, 116, 200};
        for (int i = 0; i < 3; ++i) drawText(cr, parts[i], label(16, Rgb::hex(0xF5C542)), xs[i], s.h / 2.0 + 1);
    } else if (!s.text.empty()) {
        fittedLabel(cr, s.text, label(s.h * 0.42), s.w / 2.0, s.h / 2.0, s.w - 30, s.h - 8);
    }
}

// A title word. "판돈|142|배로!" leaves room for a 60-pixel badge that the game anchors by its right
// edge at x 142: the first words go left of the badge, the rest right of it.
void title(cairo_t* cr, const UiSpec& s) {
    TextStyle t = label(s.h * 0.7, Rgb::hex(0xFFD23F), Rgb::hex(0x5A2A00), 5);
    auto parts = splitBars(s.text);
    if (parts.size() != 3) return fittedLabel(cr, s.text, t, s.w / 2.0, s.h / 2.0, s.w - 8, s.h - 4);
    double badgeRight = std::stod(parts[1]), badgeLeft = badgeRight - 60;
    fittedLabel(cr, parts[0], t, badgeLeft / 2.0, s.h / 2.0, badgeLeft - 6, s.h - 4);
    fittedLabel(cr, parts[2], t, (badgeRight + s.w) / 2.0, s.h / 2.0, s.w - badgeRight - 6, s.h - 4);
}

void badge(cairo_t* cr, const UiSpec& s, Rgb c) {
    roundRect(cr, 1, 1, s.w - 2, s.h - 2, s.h / 2.0 - 1);
    fillStroke(cr, c, Rgb::hex(0xFFFFFF), 1.5);
    if (!s.text.empty()) fittedLabel(cr, s.text, label(s.h * 0.6, white, c.darker(0.5), 2), s.w / 2.0, s.h / 2.0, s.w - 8, s.h - 4);
}

void check(cairo_t* cr, const UiSpec& s, Rgb c) {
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

void frame(cairo_t* cr, const UiSpec& s, Rgb c) {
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

void plate(cairo_t* cr, const UiSpec& s, Rgb c) {
    roundRect(cr, 1, 1, s.w - 2, s.h - 2, 10);
    fillVertical(cr, 0, c.lighter(0.25), s.h, c.darker(0.1));
    roundRect(cr, 1, 1, s.w - 2, s.h - 2, 10);
    setColor(cr, c.lighter(0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void glow(cairo_t* cr, const UiSpec& s, Rgb c) {
    // A frame of a pulsing light: the number in `text` picks the phase.
    int phase = s.text.empty() ? 1 : std::stoi(s.text);
    double k = 0.55 + 0.15 * std::sin(phase * M_PI / 2);
    cairo_pattern_t* p = cairo_pattern_create_radial(s.w / 2.0, s.h / 2.0, 0, s.w / 2.0, s.h / 2.0, std::max(s.w, s.h) / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, k);
    cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, k * 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void rays(cairo_t* cr, const UiSpec& s, Rgb c) {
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

void star(cairo_t* cr, const UiSpec& s, Rgb c) {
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

void lock(cairo_t* cr, const UiSpec& s) {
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

void arrow(cairo_t* cr, const UiSpec& s, Rgb c) {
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

void spinner(cairo_t* cr, const UiSpec& s) {
    double cx = s.w / 2.0, cy = s.h / 2.0, r = s.w * 0.36;
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        stroke(cr, cx + std::cos(a) * r * 0.5, cy + std::sin(a) * r * 0.5, cx + std::cos(a) * r * 0.75, cy + std::sin(a) * r * 0.75,
               cx + std::cos(a) * r, cy + std::sin(a) * r, s.w * 0.08, Rgb::hex(0xFFFFFF, 0.25 + 0.75 * i / 11));
    }
}

void input(cairo_t* cr, const UiSpec& s) {
    roundRect(cr, 1, 1, s.w - 2, s.h - 2, 8);
    fillStroke(cr, Rgb::hex(0x0E1014, 0.85), Rgb::hex(0x8A8F98), 1.5);
}

void medal(cairo_t* cr, const UiSpec& s, Rgb c) {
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

void icon(cairo_t* cr, const UiSpec& s, Rgb c) {
    double r = std::min(s.w, s.h) / 2.0 - 1;
    ellipse(cr, s.w / 2.0, s.h / 2.0, r, r);
    fillVertical(cr, 0, c.lighter(0.3), s.h, c.darker(0.2));
    ellipse(cr, s.w / 2.0, s.h / 2.0, r, r);
    setColor(cr, Rgb::hex(0xFFFFFF, 0.8));
    cairo_set_line_width(cr, std::max(1.0, r / 12));
    cairo_stroke(cr);
    if (!s.text.empty()) fittedLabel(cr, s.text, label(r * 1.0, white, c.darker(0.5), 2), s.w / 2.0, s.h / 2.0, r * 1.6, r * 1.5);
}

void stamp(cairo_t* cr, const UiSpec& s, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, s.w / 2.0, s.h / 2.0);
    cairo_rotate(cr, -12 * M_PI / 180);
    bool round = std::abs(s.w - s.h) < 8;
    if (round) ellipse(cr, 0, 0, s.w * 0.44, s.h * 0.44);
    else roundRect(cr, -s.w * 0.44, -s.h * 0.38, s.w * 0.88, s.h * 0.76, 8);
    setColor(cr, c);
    cairo_set_line_width(cr, std::max(3.0, s.w / 20.0));
    cairo_stroke(cr);
    TextStyle t = label(s.h * 0.4, c, Rgb::hex(0, 0), 0);
    drawText(cr, s.text, fitText(s.text, t, s.w * 0.75, s.h * 0.6), 0, 0);
    cairo_restore(cr);
}

void toggle(cairo_t* cr, const UiSpec& s, Rgb c) {
    roundRect(cr, 1, 1, s.w - 2, s.h - 2, s.h / 2.0 - 1);
    fillVertical(cr, 0, c.lighter(0.2), s.h, c.darker(0.2));
    bool on = s.text == "ON";
    dot(cr, on ? s.w - s.h / 2.0 : s.h / 2.0, s.h / 2.0, s.h / 2.0 - 4, white);
    drawText(cr, s.text, label(s.h * 0.4, white, Rgb::hex(0, 0.4), 2), on ? s.w * 0.38 : s.w * 0.62, s.h / 2.0);
}

void bar(cairo_t* cr, const UiSpec& s, Rgb c) {
    roundRect(cr, 0, 0, s.w, s.h, std::min(s.w, s.h) / 2.0);
    setColor(cr, Rgb{c.r, c.g, c.b, 0.85});
    cairo_fill(cr);
}

// Quiet darker strips where the cards gather (the table is 480 x 800, y measured from the top
// here): the computer's capture row at the top, the human's above the hand, the hand at the bottom.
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

void scene(cairo_t* cr, const UiSpec& s, Rgb c) {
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
        fillStroke(cr, i % 2 ? Rgb::hex(0xA8161E, 0.55) : Rgb::hex(0xF7F0DE, 0.35), Rgb::hex(0xFFFFFF, 0.3), 1);
        cairo_restore(cr);
    }
    if (!s.text.empty()) drawText(cr, s.text, label(40, Rgb::hex(0xFFD23F, 0.9), Rgb::hex(0x000000, 0.6), 6), s.w / 2.0, 60);
}

void spot(cairo_t* cr, const UiSpec& s, Rgb c);

// The versus stage: red curtains at the sides, spotlights from above, a wooden floor.
void stage(cairo_t* cr, const UiSpec& s) {
    cairo_rectangle(cr, 0, 0, s.w, s.h);
    fillVertical(cr, 0, Rgb::hex(0x0E0B1A), s.h, Rgb::hex(0x2A1838));
    for (int i = 0; i < 3; ++i) {
        UiSpec light{"spot", s.w / 2, static_cast<int>(s.h * 0.8), "", i == 1 ? "gold" : "pink"};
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
        cairo_curve_to(cr, x0 + dir * s.w * 0.12, s.h * 0.3, x0 + dir * s.w * 0.16, s.h * 0.6, x0 + dir * s.w * 0.06, s.h * 0.85);
        cairo_line_to(cr, x0, s.h * 0.85);
        cairo_close_path(cr);
        fillVertical(cr, 0, Rgb::hex(0xB71C1C), s.h, Rgb::hex(0x5A0A0F));
    }
    cairo_rectangle(cr, 0, 0, s.w, 26);
    fillVertical(cr, 0, Rgb::hex(0x7F1010), 26, Rgb::hex(0xB71C1C));
}

void emblem(cairo_t* cr, const UiSpec& s, Rgb c) {
    dot(cr, s.w / 2.0, s.h / 2.0, s.w / 2.0 - 2, Rgb{c.r, c.g, c.b, 0.5});
    ellipse(cr, s.w / 2.0, s.h / 2.0, s.w / 2.0 - 4, s.h / 2.0 - 4);
    setColor(cr, Rgb::hex(0xF5C542, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawText(cr, s.text, label(s.h * 0.3, Rgb::hex(0xF5C542, 0.85), Rgb::hex(0, 0), 0), s.w / 2.0, s.h / 2.0);
}


// A stone slab: the frame of the game's notices, grey-green with flecks and a gold edge.
void stone(cairo_t* cr, const UiSpec& s) {
    roundRect(cr, 2, 2, s.w - 4, s.h - 4, 18);
    fillVertical(cr, 0, Rgb::hex(0x4A5550), s.h, Rgb::hex(0x2A302D));
    cairo_save(cr);
    roundRect(cr, 2, 2, s.w - 4, s.h - 4, 18);
    cairo_clip(cr);
    Dice d(static_cast<uint32_t>(s.w * 31 + s.h));
    for (int i = 0; i < s.w * s.h / 60; ++i) {
        double r = d.uniform(0.6, 2.2);
        dot(cr, d.uniform(0, s.w), d.uniform(0, s.h), r, Rgb::hex(d.next() % 2 ? 0xFFFFFF : 0x000000, d.uniform(0.04, 0.12)));
    }
    for (int i = 0; i < 6; ++i) {
        double y = d.uniform(0, s.h);
        stroke(cr, 0, y, s.w / 2.0, y + d.uniform(-40, 40), s.w, y + d.uniform(-30, 30), d.uniform(1, 3), Rgb::hex(0xFFFFFF, 0.05));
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

// The settings board: captions over the two switches (their top centres at (160, 176) and
// (370, 176) from the bottom) and the two table thumbnails in their touch squares.
void settings(cairo_t* cr, const UiSpec& s) {
    stone(cr, s);
    auto top = [&](double y) { return s.h - y; };  // the game measures from the bottom edge
    drawText(cr, "설정", label(28, Rgb::hex(0xFFD23F), Rgb::hex(0x000000, 0.8), 4), s.w / 2.0, 32);
    drawText(cr, "진동", label(20), 160, top(176) - 22);
    drawText(cr, "소리", label(20), 370, top(176) - 22);
    drawText(cr, "판 배경", label(20), 160, top(67));
    for (int i = 0; i < 2; ++i) {
        double x = 234 + 50 * i, y = top(43 + 48);
        roundRect(cr, x, y, 48, 48, 6);
        if (i == 0) fillVertical(cr, y, Rgb::hex(0x2E7D4F), y + 48, Rgb::hex(0x174A2E));
        else fillVertical(cr, y, Rgb::hex(0x8A5A33), y + 48, Rgb::hex(0x5A341C));
        roundRect(cr, x, y, 48, 48, 6);
        setColor(cr, Rgb::hex(0xFFFFFF, 0.8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// A self-closing notice: the word at the top, room below for the money the game writes in.
void notice(cairo_t* cr, const UiSpec& s, Rgb c) {
    UiSpec frame = s;
    stone(cr, frame);
    drawWord(cr, s.text, s.w / 2.0, s.h * 0.36, s.w - 40, s.h * 0.42, c.lighter(0.3), Rgb::hex(0x7A1A00));
    roundRect(cr, 30, s.h - 88, s.w - 60, 50, 10);
    setColor(cr, Rgb::hex(0x000000, 0.35));
    cairo_fill(cr);
}

// A stage poster of the audition map: the stage number in a star, its name on a ribbon.
void poster(cairo_t* cr, const UiSpec& s, Rgb c) {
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
        if (i == 0) cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
        else cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    fillStroke(cr, Rgb::hex(0xFFD23F), Rgb::hex(0x7A5A00), 2.5);
    if (parts.size() > 1) drawText(cr, parts[1], label(r * 0.7, Rgb::hex(0x7A1A00), Rgb::hex(0, 0), 0), cx, cy + 4);
    roundRect(cr, 12, s.h * 0.72, s.w - 24, s.h * 0.2, 10);
    setColor(cr, Rgb::hex(0x20242B, 0.8));
    cairo_fill(cr);
    fittedLabel(cr, parts[0], label(26, Rgb::hex(0xFFD23F), Rgb::hex(0, 0.8), 3), cx, s.h * 0.82, s.w - 36, s.h * 0.18);
}

void veil(cairo_t* cr, const UiSpec& s) {
    roundRect(cr, 3, 3, s.w - 6, s.h - 6, 20);
    setColor(cr, Rgb::hex(0x303338, 0.82));
    cairo_fill(cr);
}

// A stage spotlight: a cone of light opening downwards.
void spot(cairo_t* cr, const UiSpec& s, Rgb c) {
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
void bubble(cairo_t* cr, const UiSpec& s, Rgb c) {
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

}  // namespace

void drawWord(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double maxH, Rgb fill, Rgb outline) {
    TextStyle s;
    s.size = maxH * 0.8;
    s.outlineWidth = std::max(4.0, s.size * 0.16);
    s = fitText(text, s, maxW, maxH);
    s.outlineWidth = std::max(4.0, s.size * 0.16);
    TextStyle shadow = s;
    shadow.fill = Rgb::hex(0x000000, 0.35);
    shadow.outline = Rgb::hex(0x000000, 0.35);
    drawText(cr, text, shadow, cx + 3, cy + 4);
    s.fill = fill;
    s.outline = outline;
    drawText(cr, text, s, cx, cy);
    // A light rim along the top of the letters, the glossy look of the game's big words.
    TextStyle shine = s;
    shine.outlineWidth = 0;
    shine.fill = Rgb::hex(0xFFFFFF, 0.25);
    cairo_save(cr);
    cairo_rectangle(cr, cx - maxW, cy - maxH, 2 * maxW, maxH * 0.95);
    cairo_clip(cr);
    drawText(cr, text, shine, cx, cy);
    cairo_restore(cr);
}

void paintUi(cairo_t* cr, const UiSpec& s) {
    Rgb c = uiColour(s.colour, Rgb::hex(0xD32F2F));
    const std::string& st = s.style;
    if (st == "button") button(cr, s, c);
    else if (st == "round") roundButton(cr, s, c);
    else if (st == "panel") panel(cr, s, uiColour(s.colour, Rgb::hex(0x20242B)));
    else if (st == "band") band(cr, s, uiColour(s.colour, Rgb::hex(0x20242B)));
    else if (st == "word") drawWord(cr, s.text, s.w / 2.0, s.h / 2.0, s.w - 12, s.h - 10, c, Rgb::hex(0x7A1A00));
    else if (st == "title") title(cr, s);
    else if (st == "badge") badge(cr, s, c);
    else if (st == "check") check(cr, s, c);
    else if (st == "frame") frame(cr, s, c);
    else if (st == "plate") plate(cr, s, uiColour(s.colour, Rgb::hex(0x20242B)));
    else if (st == "glow") glow(cr, s, c);
    else if (st == "rays") rays(cr, s, c);
    else if (st == "star") star(cr, s, c);
    else if (st == "lock") lock(cr, s);
    else if (st == "arrow") arrow(cr, s, c);
    else if (st == "spinner") spinner(cr, s);
    else if (st == "input") input(cr, s);
    else if (st == "medal") medal(cr, s, c);
    else if (st == "icon") icon(cr, s, c);
    else if (st == "stamp") stamp(cr, s, c);
    else if (st == "toggle") toggle(cr, s, c);
    else if (st == "bar") bar(cr, s, c);
    else if (st == "felt") felt(cr, s.w, s.h);
    else if (st == "wood") wood(cr, s.w, s.h);
    else if (st == "scene") scene(cr, s, c);
    else if (st == "emblem") emblem(cr, s, c);
    else if (st == "stone") stone(cr, s);
    else if (st == "stage") stage(cr, s);
    else if (st == "settings") settings(cr, s);
    else if (st == "notice") notice(cr, s, c);
    else if (st == "poster") poster(cr, s, c);
    else if (st == "veil") veil(cr, s);
    else if (st == "spot") spot(cr, s, c);
    else if (st == "bubble") bubble(cr, s, c);
    // "blank" stays transparent: a holder whose size the layout reads.
}

std::string paintUiPng(const UiSpec& spec) {
    Canvas c(spec.w, spec.h);
    paintUi(c.cr(), spec);
    return c.png();
}

}  // namespace gen
