// A card face: the red rim and ivory face, then the month's plant, then what the card is (bright,
// animal, ribbon, pi), then the marks a player reads at a glance: the 光 disk, the month numeral and
// the double-pi badge.
#include "CardArt.h"

#include <cmath>

#include "Canvas.h"
#include "Ink.h"
#include "Text.h"

namespace gen {

using namespace ink;

Kind cardKind(int card) {
    static const int kinds[53] = {1, 3, 4, 4, 2, 3, 4, 4, 1, 3, 4, 4, 2, 3, 4, 4, 2, 3,
                                  4, 4, 2, 3, 4, 4, 2, 3, 4, 4, 1, 2, 4, 4, 2, 3, 4, 4,
                                  2, 3, 4, 4, 1, 5, 4, 4, 1, 2, 3, 5, 5, 5, 6, 7, 6};
    return static_cast<Kind>(kinds[card]);
}

int cardMonth(int card) {
    return card < 48 ? card / 4 + 1 : card == 51 ? 14 : 13;
}

std::string cardLabel(int card) {
    static const char* names[] = {"", "광", "열끗", "띠", "피", "쌍피", "3피", "빈패"};
    int m = cardMonth(card);
    std::string month = m <= 12 ? std::to_string(m) + "월 " : m == 13 ? "보너스 " : "";
    return std::to_string(card) + "  " + month + names[static_cast<int>(cardKind(card))];
}

namespace {

void faceFrame(cairo_t* cr) {
    roundRect(cr, 0, 0, kCardW, kCardH, 14);
    setColor(cr, rim);
    cairo_fill(cr);
    roundRect(cr, 8, 8, kCardW - 16, kCardH - 16, 7);
    fillVertical(cr, 8, ivory, kCardH - 8, paper);
    roundRect(cr, 8, 8, kCardW - 16, kCardH - 16, 7);
    setColor(cr, rim.darker(0.35));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void clipFace(cairo_t* cr) {
    roundRect(cr, 8.5, 8.5, kCardW - 17, kCardH - 17, 7);
    cairo_clip(cr);
}

// The paper ribbon hanging across the plant: red or blue, with its set written top to bottom.
void ribbon(cairo_t* cr, int month) {
    bool blue = month == 6 || month == 9 || month == 10;
    const char* text = month <= 3 ? "홍단" : blue ? "청단" : "";
    Rgb fill = blue ? blueRibbon : redRibbon, line = blue ? blueRibbonLine : redRibbonLine;
    cairo_save(cr);
    cairo_translate(cr, 112, 28);
    cairo_rotate(cr, 8 * M_PI / 180);
    cairo_move_to(cr, -17, 0);
    cairo_line_to(cr, 17, 0);
    cairo_line_to(cr, 17, 168);
    cairo_line_to(cr, 0, 158);
    cairo_line_to(cr, -17, 168);
    cairo_close_path(cr);
    fillStroke(cr, fill, line, 2.2);
    cairo_move_to(cr, -12, 4);
    cairo_line_to(cr, -12, 156);
    setColor(cr, fill.lighter(0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (*text) {
        TextStyle s;
        s.family = "NanumMyeongjo";
        s.size = 30;
        s.fill = Rgb::hex(0x141414);
        s.vertical = true;
        s.lineSpacing = 0.9;
        drawText(cr, text, s, 1, 78);
    }
    cairo_restore(cr);
}

// The numeral's disk: clear of the ribbon's right edge (x < 130), inside the rim (x < 192).
constexpr double kNumeralX = 163, kNumeralY = 40, kNumeralR = 28;

void kwangDisk(cairo_t* cr, double x, double y) {
    dot(cr, x, y, 19, Rgb::hex(0xFFF4D6));
    dot(cr, x, y, 16, Rgb::hex(0xD0231B));
    TextStyle s;
    s.family = "NanumMyeongjo";
    s.size = 22;
    drawText(cr, "光", s, x, y + 1);
}

// The month numeral sits on a light disk of its own, drawn over the art, in the top right corner
// where no ribbon, bright disk or badge goes. It is drawn for the board and the hand, where a card
// is about 65 px wide (a third of this face) and the figure a dozen pixels tall: there a thin or
// small 8 closes its counters and reads as a 3, a 0 or a B on the red sky of month 8, and the
// tendrils of month 4 and the willow of month 12 swallow it. So the figure is large and bold and
// fills the disk's height, in a face whose 8 has round, open counters and whose 3, 5 and 6 stay
// open on the left; the two-digit months take a condensed face, so they stand nearly as tall as
// the others with a clear gap between their digits.
void monthNumeral(cairo_t* cr, int month) {
    const double x = kNumeralX, y = kNumeralY, r = kNumeralR;
    dot(cr, x, y, r + 1.5, black.mix(ivory, 0.35));
    dot(cr, x, y, r, Rgb::hex(0xFFFBEF));
    const std::string text = std::to_string(month);
    TextStyle s;
    s.family = month >= 10 ? "Roboto Condensed" : "NanumGothic";
    s.size = 52;
    s.fill = black;
    // A stroke of the ink's own colour thickens the figure, so it stays dark once the card is
    // shrunk to a third; the close pair of a two-digit month takes less, or its digits would touch.
    s.outline = black;
    s.outlineWidth = month >= 10 ? 1.5 : 2.5;
    // Only the width binds: the figures stand well inside the line height the box is measured on.
    s = fitText(text, s, 2 * r - 14, 2 * r + 30);
    // The line box has more room below the figures than above: lifted to sit in the middle.
    drawText(cr, text, s, x, y - 1);
}

void badge(cairo_t* cr, const std::string& text, double x, double y, double r) {
    dot(cr, x, y, r + 2, white);
    dot(cr, x, y, r, gold);
    TextStyle s;
    s.size = r * 1.05;
    s.fill = Rgb::hex(0x8E0E12);
    drawText(cr, text, s, x, y + 1);
}

void bonusFace(cairo_t* cr, int card) {
    bool triple = cardKind(card) == Kind::SamPi;
    roundRect(cr, 18, 18, kCardW - 36, kCardH - 36, 8);
    setColor(cr, gold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    roundRect(cr, 26, 26, kCardW - 52, kCardH - 52, 5);
    setColor(cr, gold.lighter(0.4));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A stylised gold flower behind the word: no plant, so it can never pass for a month card.
    for (int i = 0; i < 8; ++i)
        leaf(cr, 100, 150, i * M_PI / 4, 62, 20, gold.lighter(0.55), gold.lighter(0.2));
    dot(cr, 100, 150, 16, gold.lighter(0.3));
    TextStyle top;
    top.size = 20;
    top.fill = Rgb::hex(0x8E0E12);
    drawText(cr, "보너스", top, 100, 52);
    TextStyle word;
    word.size = triple ? 62 : 54;
    word.fill = Rgb::hex(0x8E0E12);
    word.outline = white;
    word.outlineWidth = 6;
    drawText(cr, triple ? "3피" : "쌍피", word, 100, 150);
    badge(cr, triple ? "+3" : "+2", 100, 236, 24);
}

void dummyFace(cairo_t* cr) {
    // The card a bomb leaves in hand: played, it passes the turn. It must read at a glance as
    // "not a month card": a dark red field with warning stripes, a round bomb, and the word 패스.
    const Rgb field = Rgb::hex(0x7A1016), stripe = Rgb::hex(0x5A0A0F);
    cairo_rectangle(cr, 0, 0, kCardW, kCardH);
    setColor(cr, field);
    cairo_fill(cr);
    for (int i = -20; i < 30; ++i) {
        cairo_move_to(cr, i * 28, 0);
        cairo_line_to(cr, i * 28 + 294, 294);
    }
    setColor(cr, stripe);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // The bomb: a black ball with a light rim, a fuse and its spark.
    dot(cr, 100, 118, 46, Rgb::hex(0xF2E6C8));
    dot(cr, 100, 118, 41, Rgb::hex(0x1B1B1B));
    dot(cr, 86, 102, 10, Rgb::hex(0x5A5A5A));
    cairo_move_to(cr, 126, 86);
    cairo_curve_to(cr, 138, 70, 150, 74, 156, 58);
    setColor(cr, Rgb::hex(0xF2E6C8));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        stroke(cr, 156 + std::cos(a) * 5, 58 + std::sin(a) * 5, 156 + std::cos(a) * 10, 58 + std::sin(a) * 10,
               156 + std::cos(a) * 16, 58 + std::sin(a) * 16, 3, Rgb::hex(0xFFD23F));
    }
    TextStyle word;
    word.size = 50;
    word.fill = Rgb::hex(0xFFFFFF);
    word.outline = Rgb::hex(0x1B1B1B);
    word.outlineWidth = 6;
    drawText(cr, "패스", word, 100, 222);
}

}  // namespace

void drawCardFace(cairo_t* cr, int card) {
    cairo_save(cr);
    faceFrame(cr);
    cairo_save(cr);
    clipFace(cr);
    int month = cardMonth(card);
    Kind kind = cardKind(card);
    if (month == 13) {
        bonusFace(cr, card);
    } else if (month == 14) {
        dummyFace(cr);
    } else if (kind == Kind::Pi || (kind == Kind::SsangPi && month == 11)) {
        // The two pi of a month are the same picture weighted to the other side.
        bool mirrored = card % 4 == 3;
        cairo_save(cr);
        if (mirrored) {
            cairo_translate(cr, kCardW, 0);
            cairo_scale(cr, -1, 1);
        }
        drawPlant(cr, month, true);
        cairo_restore(cr);
        if (kind == Kind::SsangPi) {
            // The paulownia double pi: its own tinted band, as the decks mark it.
            cairo_rectangle(cr, 0, 118, kCardW, 40);
            setColor(cr, Rgb::hex(0xF2C94C, 0.92));
            cairo_fill(cr);
            TextStyle s;
            s.size = 22;
            s.fill = Rgb::hex(0x8E0E12);
            drawText(cr, "쌍피", s, 100, 139);
        }
    } else if (kind == Kind::Ribbon) {
        drawPlant(cr, month, false);
        ribbon(cr, month);
    } else {
        drawSkyBehind(cr, card);
        // The phoenix rises from behind the paulownia leaves, so its plant goes on top; the
        // lightning card has no plant at all.
        if (card != 47 && card != 40) drawPlant(cr, month, false);
        drawMotif(cr, card);
        if (card == 40) drawPlant(cr, month, false);
    }
    cairo_restore(cr);
    if (kind == Kind::Kwang) kwangDisk(cr, 34, card == 44 ? 36 : 258);
    if (month <= 12) monthNumeral(cr, month);
    if (kind == Kind::SsangPi && month <= 12) badge(cr, "2", 170, 262, 14);
    cairo_restore(cr);
}

void drawCardBack(cairo_t* cr, double w, double h) {
    double r = w * 0.07;
    roundRect(cr, 0, 0, w, h, r);
    setColor(cr, backDark);
    cairo_fill(cr);
    double inset = std::max(1.5, w * 0.025);
    roundRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r * 0.8);
    fillVertical(cr, 0, backMain.lighter(0.08), h, backMain);
    // The fine diamond emboss that makes a hwatu back grip the blanket.
    cairo_save(cr);
    roundRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r * 0.8);
    cairo_clip(cr);
    double step = w / 14;
    for (double d = -h; d < w + h; d += step) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d, h);
        cairo_line_to(cr, d + h, 0);
    }
    setColor(cr, backEmboss.mix(backMain, 0.35));
    cairo_set_line_width(cr, std::max(0.6, w / 160));
    cairo_stroke(cr);
    cairo_restore(cr);
    // A slight bevel: light on the top-left edge, dark on the bottom-right.
    roundRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r * 0.8);
    cairo_set_line_width(cr, std::max(1.0, w / 90));
    setColor(cr, Rgb::hex(0xE0574F, 0.6));
    cairo_stroke(cr);
    ellipse(cr, w / 2, h / 2, w * 0.16, w * 0.16);
    setColor(cr, backDark.mix(backMain, 0.4));
    cairo_fill(cr);
    ellipse(cr, w / 2, h / 2, w * 0.16, w * 0.16);
    setColor(cr, backEmboss);
    cairo_set_line_width(cr, std::max(0.8, w / 120));
    cairo_stroke(cr);
    // The small embossed plum blossom in the middle: a mark of the maker, not a picture.
    flower(cr, w / 2, h / 2, w * 0.1, 5, backEmboss.mix(backMain, 0.2), backDark, -M_PI / 2);
}

}  // namespace gen
