// The digit sheets of the character-map labels: one row of equal cells, the characters in code
// order from the sheet's first character. Sheets that start at '*' also carry the money units the
// formatters write in atlas mode: '*' 냥, '+' 만, ',' 억, '-' 조, '.' 경, '/' 해, and after the
// digits ':' for the minus sign of a negative amount ('-' is already 조).
//
// A money sheet's cells are as narrow as a digit, so an amount reads as one number ("4만9300냥"),
// not as letters spaced out across the screen. The unit syllables are wider than a digit: they are
// drawn at the digits' height and narrowed to the cell, with a thin outline, so their small strokes
// (the bar of the vowel in 만 that tells it from 민) stay open at play size.
#include <algorithm>
#include <string>

#include "Canvas.h"
#include "Plan.h"
#include "Text.h"

namespace gen {

namespace {

struct Sheet {
    const char* path;
    int cellW, cellH;
    char first;
    uint32_t fill, outline;
};

const Sheet kSheets[] = {
    {"game/number.png", 13, 23, '0', 0xFFFFFF, 0x000000},
    {"game/eatnum.png", 14, 25, '0', 0xFFE14D, 0x3A1A00},
    {"game/panmoney_num.png", 14, 26, '*', 0xFFD23F, 0x3A1A00},
    {"game/mission/double_num2.png", 60, 81, '/', 0xFFD23F, 0x7A1A00},
    {"popup/first_bbuk/num.png", 19, 35, '*', 0xFFD23F, 0x7A1A00},
    {"result/num_opp.png", 15, 30, '*', 0xFFFFFF, 0x1E3A5A},
    {"result/num_l.png", 18, 37, '*', 0xFFD23F, 0x7A1A00},
    {"result/num_my.png", 17, 32, '*', 0xFFFFFF, 0x3A1A00},
    {"result/num_m.png", 15, 28, '*', 0xFFE14D, 0x3A1A00},
    {"ranking/number.png", 16, 30, '0', 0xFFD23F, 0x3A1A00},
    {"gift/number.png", 10, 17, '/', 0xFFFFFF, 0x20242B},
    {"shop/number.png", 9, 15, '/', 0xFFFFFF, 0x20242B},
};

// The last character of a sheet: money sheets go one past the digits, to the minus sign.
char lastChar(char first) {
    return first == '*' ? ':' : '9';
}

// What a cell shows: digits as themselves, the unit characters as their Hangul, '/' on a sheet that
// starts with it as the multiplier sign, ':' as the minus sign.
std::string glyph(char c, char first) {
    if (c >= '0' && c <= '9') return std::string(1, c);
    if (c == ':') return "-";
    if (first == '/' && c == '/') return "x";
    switch (c) {
        case '*':
            return "냥";
        case '+':
            return "만";
        case ',':
            return "억";
        case '-':
            return "조";
        case '.':
            return "경";
        case '/':
            return "해";
        default:
            return "";
    }
}

bool isUnit(const std::string& text) {
    return static_cast<unsigned char>(text[0]) >= 0x80;
}

// A digit or sign at the cell's height, shrunk only if it would not fit the cell (its side bearings
// may reach past the cell's edges: the cell is clipped and they are empty).
void drawFigure(cairo_t* cr, const std::string& text, const Sheet& s, double cx) {
    TextStyle t;
    t.family = "Roboto";
    t.size = s.cellH * 0.95;
    t.fill = Rgb::hex(s.fill);
    t.outline = Rgb::hex(s.outline);
    t.outlineWidth = std::max(2.0, s.cellH / 9.0);
    t = fitText(text, t, s.cellW + 1, s.cellH);
    t.outlineWidth = std::max(2.0, t.size / 9.0);
    if (text == "x") {
        // The multiplication sign is narrower than its cell and always stands before a figure
        // ("x2", "x16"): set against the cell's right edge it reads with the figure, not apart.
        cx += (s.cellW - measureText(text, t).width) / 2 - 1;
    }
    drawText(cr, text, t, cx, s.cellH / 2.0);
}

// A unit syllable, a little lower than a digit and narrowed to the cell: a syllable is wider than a
// digit, and narrowed by more than a fifth its short strokes run together (the bar of the vowel of
// 만, which is all that tells it from 민), so it is made smaller until a fifth is enough. Its outline
// is thinner than a digit's, since a thick dark rim closes those strokes too.
void drawUnit(cairo_t* cr, const std::string& text, const Sheet& s, double cx) {
    constexpr double kMostSqueeze = 0.8;
    TextStyle t;
    t.family = "NanumSquareRound";
    t.size = s.cellH * 0.8;
    t.fill = Rgb::hex(s.fill);
    t.outline = Rgb::hex(s.outline);
    // The logical width holds the side bearings, which are empty and may leave the cell.
    const double room = s.cellW + 1;
    TextSize natural{};
    for (;;) {
        t.outlineWidth = std::max(1.5, t.size / 10.0);
        natural = measureText(text, t);
        if (natural.width * kMostSqueeze <= room || t.size < s.cellH * 0.4) break;
        t.size *= 0.95;
    }
    const double squeeze = std::min(1.0, room / natural.width);
    cairo_save(cr);
    cairo_translate(cr, cx, 0);
    cairo_scale(cr, squeeze, 1);
    drawText(cr, text, t, 0, s.cellH / 2.0);
    cairo_restore(cr);
}

std::string sheet(const Sheet& s) {
    int count = lastChar(s.first) - s.first + 1;
    Canvas c(s.cellW * count, s.cellH);
    for (int i = 0; i < count; ++i) {
        std::string text = glyph(static_cast<char>(s.first + i), s.first);
        cairo_save(c.cr());
        cairo_rectangle(c.cr(), i * s.cellW, 0, s.cellW, s.cellH);
        cairo_clip(c.cr());
        const double cx = i * s.cellW + s.cellW / 2.0;
        if (isUnit(text))
            drawUnit(c.cr(), text, s, cx);
        else
            drawFigure(c.cr(), text, s, cx);
        cairo_restore(c.cr());
    }
    return c.png();
}

}  // namespace

void addDigits(Plan& plan) {
    for (const Sheet& s : kSheets) plan.add(std::string("images/") + s.path, [s] { return sheet(s); });
}

}  // namespace gen
