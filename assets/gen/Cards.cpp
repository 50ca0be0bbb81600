// The card files: every face, the two backs, the hand marks and the landing markers.
#include <cmath>

#include "Canvas.h"
#include "CardArt.h"
#include "Ink.h"
#include "Plan.h"
#include "Text.h"

namespace gen {

using namespace ink;

namespace {

std::string face(int card) {
    Canvas c(kCardW, kCardH);
    drawCardFace(c.cr(), card);
    return c.png();
}

std::string back() {
    Canvas c(kCardW, kCardH);
    drawCardBack(c.cr(), kCardW, kCardH);
    return c.png();
}

// The pile back is seen on a card of the draw pile: a back with a visible edge below and to the
// right, so the pile reads as a stack of cards.
std::string pileBack() {
    Canvas c(kPileBackW, kPileBackH);
    cairo_t* cr = c.cr();
    roundRect(cr, 3, 3, kPileBackW - 3, kPileBackH - 3, 4);
    setColor(cr, Rgb::hex(0x5A0A0F));
    cairo_fill(cr);
    drawCardBack(cr, kPileBackW - 3, kPileBackH - 3);
    return c.png();
}

// Hand marks, hung from the top edge of a hand card (drawn at 1.4): 0 a month already opened by a
// capture, 1 a month nobody has taken yet, 2 the mission card.
std::string handMark(int type) {
    int w = type == 2 ? 26 : 22, h = type == 2 ? 15 : 14;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    if (type == 2) {
        roundRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
        fillStroke(cr, Rgb::hex(0xE53935), Rgb::hex(0x7A1A00), 1);
        TextStyle s;
        s.size = 9;
        drawText(cr, "미션", s, w / 2.0, h / 2.0);
    } else {
        cairo_move_to(cr, 1, 1);
        cairo_line_to(cr, w - 1, 1);
        cairo_line_to(cr, w / 2.0, h - 1);
        cairo_close_path(cr);
        fillStroke(cr, type == 0 ? Rgb::hex(0x42A5F5) : Rgb::hex(0xFFC107), Rgb::hex(0x1D1A16), 1.2);
    }
    return c.png();
}

// The flash of a card landing on another card.
std::string putOn() {
    Canvas c(70, 44);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 10; ++i) {
        double a = i * M_PI / 5;
        stroke(cr, 35 + std::cos(a) * 8, 22 + std::sin(a) * 5, 35 + std::cos(a) * 20, 22 + std::sin(a) * 12,
               35 + std::cos(a) * 32, 22 + std::sin(a) * 20, 3, Rgb::hex(0xFFF3B0, 0.9));
    }
    dot(c.cr(), 35, 22, 7, Rgb::hex(0xFFFFFF, 0.9));
    return c.png();
}

// The three frames of the ring spreading where a card lands on an empty place.
std::string putEmpty(int frame) {
    Canvas c(90, 50);
    cairo_t* cr = c.cr();
    double t = (frame + 1) / 3.0;
    ellipse(cr, 45, 25, 16 + 26 * t, 9 + 14 * t);
    setColor(cr, Rgb::hex(0xFFF6DA, 1.0 - 0.25 * frame));
    cairo_set_line_width(cr, 4 - frame);
    cairo_stroke(cr);
    return c.png();
}

// The shadow under a card: a rounded card shape whose edge fades out over a dozen pixels, drawn
// as stacked rounded rectangles of low alpha so the middle is dark and the rim melts into the felt.
std::string cardShadow() {
    const int w = 126, h = 174, soft = 12;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    for (int i = 0; i < soft; ++i) {
        roundRect(cr, i, i, w - 2 * i, h - 2 * i, 14 + soft - i);
        setColor(cr, Rgb::hex(0x000000, 0.045));
        cairo_fill(cr);
    }
    return c.png();
}

}  // namespace

void addCards(Plan& plan) {
    plan.add("images/game/pae/shadow.png", cardShadow);
    for (int card = 0; card <= kLastCard; ++card)
        plan.add("images/game/pae/l/" + std::to_string(card) + ".png", [card] { return face(card); });
    plan.add("images/game/pae/l/giri.png", back);
    plan.add("images/game/pae/l/giri3.png", pileBack);
    for (int t = 0; t < 3; ++t) {
        plan.add("images/game/pae/" + std::to_string(t) + ".png", [t] { return handMark(t); });
        plan.add("images/game/pae/put_on_empty" + std::to_string(t) + ".png", [t] { return putEmpty(t); });
    }
    plan.add("images/game/pae/put_on.png", putOn);
}

}  // namespace gen
