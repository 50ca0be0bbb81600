// The seat pictures are drawn at twice the size the table shows them, so they stay sharp on a window
// twice the layout's size and smooth (filtered down) at the layout's own.
#include "TableSeat.h"

#include <cmath>

#include "Canvas.h"
#include "CardArt.h"
#include "Face.h"
#include "Text.h"

namespace gen {

namespace {

constexpr int kOpponents = 375;
constexpr int kDisc = 96;  // the portrait's disc, 48 on the table
constexpr double kRing = 4;

// The head fills the disc: the face routine draws head and shoulders into a 3:4 box, of which the
// disc shows the upper part, from just above the hair to the collar.
void faceInDisc(cairo_t* cr, const FaceParams& p, FaceLayer layer) {
    const double r = kDisc / 2.0 - kRing;
    cairo_save(cr);
    cairo_arc(cr, kDisc / 2.0, kDisc / 2.0, r, 0, 2 * M_PI);
    cairo_clip(cr);
    const double w = kDisc * 1.05, h = w * 4 / 3;
    cairo_translate(cr, (kDisc - w) / 2, -h * 0.07);
    drawFace(cr, w, h, p, layer);
    cairo_restore(cr);
}

std::string seatPortrait(const FaceParams& p) {
    Canvas c(kDisc, kDisc);
    cairo_t* cr = c.cr();
    const double m = kDisc / 2.0, r = m - kRing;
    // A lit backdrop in the opponent's own colour, so neighbours on the ladder differ at a glance.
    cairo_arc(cr, m, m, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m * 0.8, 4, m, m, r);
    const Rgb in = p.accent.lighter(0.55), out = p.accent.darker(0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, in.r, in.g, in.b);
    cairo_pattern_add_color_stop_rgb(g, 1, out.r, out.g, out.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    faceInDisc(cr, p, FaceLayer::Full);
    // A dark rim with a thin gold line inside it: the frame the turn glow lights up around.
    cairo_arc(cr, m, m, r + kRing / 2, 0, 2 * M_PI);
    setColor(cr, Rgb::hex(0x1B1F24));
    cairo_set_line_width(cr, kRing);
    cairo_stroke(cr);
    cairo_arc(cr, m, m, r - 0.8, 0, 2 * M_PI);
    setColor(cr, Rgb::hex(0xE8C25A));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    return c.png();
}

std::string seatOverlay(const FaceParams& p, FaceLayer layer) {
    Canvas c(kDisc, kDisc);
    faceInDisc(c.cr(), p, layer);
    return c.png();
}

// The name in white with a dark outline, right-aligned towards the portrait beside it.
std::string seatName(const std::string& name) {
    const int w = 108, h = 34;
    Canvas c(w, h);
    TextStyle s;
    s.size = 27;
    s.fill = Rgb::hex(0xFFFFFF);
    s.outline = Rgb::hex(0x14181D);
    s.outlineWidth = 5;
    s = fitText(name, s, w - 6, h - 2);
    const double tw = measureText(name, s).width;
    drawText(c.cr(), name, s, w - 3 - tw / 2, h / 2.0);
    return c.png();
}

// A gold halo around the portrait's disc: a bright ring hugging the rim, fading out into a wide
// soft glow. The game pulses its opacity on the computer's turn.
std::string turnGlow() {
    const int size = 132;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double m = size / 2.0, rim = kDisc / 2.0;
    // Stops as radii: solid gold from under the rim to a few pixels past it, then the soft fall.
    const double inner = rim - 8;
    auto at = [&](double r) { return (r - inner) / (m - inner); };
    cairo_pattern_t* g = cairo_pattern_create_radial(m, m, inner, m, m, m);
    cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.9, 0.45, 1.0);
    cairo_pattern_add_color_stop_rgba(g, at(rim + 5), 1.0, 0.86, 0.32, 1.0);
    cairo_pattern_add_color_stop_rgba(g, at(rim + 10), 1.0, 0.78, 0.22, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.7, 0.2, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    return c.png();
}

// The light over the human's hand on the human's turn: a bright gold line with a soft glow above
// and below it, fading out at both ends. Stretched across the hand by the game.
std::string handLight() {
    const int w = 200, h = 28;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Row by row: the glow falls off away from the line, and every row fades out at both ends.
    for (int y = 0; y < h; ++y) {
        const double off = std::fabs(y + 0.5 - h / 2.0) / (h / 2.0);
        const double a = off < 0.16 ? 1.0 : 0.8 * (1 - off) * (1 - off);
        cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(across, 0, 1, 0.85, 0.35, 0);
        cairo_pattern_add_color_stop_rgba(across, 0.12, 1, 0.85, 0.35, a);
        cairo_pattern_add_color_stop_rgba(across, 0.88, 1, 0.85, 0.35, a);
        cairo_pattern_add_color_stop_rgba(across, 1, 1, 0.85, 0.35, 0);
        cairo_rectangle(cr, 0, y, w, 1);
        cairo_set_source(cr, across);
        cairo_fill(cr);
        cairo_pattern_destroy(across);
    }
    return c.png();
}

// "내 차례" on a small gold tag, at the end of the hand's light.
std::string myTurnTag() {
    const int w = 104, h = 34;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    fillVertical(cr, 2, Rgb::hex(0xFFE28A), h - 2, Rgb::hex(0xE0A92E));
    roundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    setColor(cr, Rgb::hex(0x5A3A08));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    TextStyle s;
    s.size = 19;
    s.fill = Rgb::hex(0x3A2405);
    drawText(cr, "내 차례", s, w / 2.0, h / 2.0 + 1);
    return c.png();
}

// One back of the computer's hand as the seat fans them: a card back inside a thin ivory edge, so
// neighbours in the fan stay apart at their small size and the count reads as cards.
std::string smallBack() {
    const int w = 26, h = 38;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
    fillStroke(cr, Rgb::hex(0xF7F0DE), Rgb::hex(0x3A0A0D), 1);
    cairo_save(cr);
    cairo_translate(cr, 2.5, 2.5);
    drawCardBack(cr, w - 5, h - 5);
    cairo_restore(cr);
    return c.png();
}

}  // namespace

void addTableSeat(Plan& plan, const std::vector<std::string>& names) {
    for (int n = 1; n <= kOpponents && n <= static_cast<int>(names.size()); ++n) {
        const FaceParams p = FaceParams::forSeed(static_cast<uint32_t>(n));
        const std::string base = "images/game/seat/" + std::to_string(n);
        plan.add(base + ".png", [p] { return seatPortrait(p); });
        plan.add(base + "_i.png", [p] { return seatOverlay(p, FaceLayer::EyesClosed); });
        plan.add(base + "_m.png", [p] { return seatOverlay(p, FaceLayer::MouthOpen); });
        plan.add(base + "_n.png", [name = names[n - 1]] { return seatName(name); });
    }
    plan.add("images/game/seat/glow.png", turnGlow);
    plan.add("images/game/seat/hand_light.png", handLight);
    plan.add("images/game/seat/my_turn.png", myTurnTag);
    plan.add("images/game/seat/back.png", smallBack);
}

}  // namespace gen
