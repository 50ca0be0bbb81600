#pragma once
// Korean and Latin text through pango, so Hangul is shaped by HarfBuzz and drawn from the Nanum fonts.
#include <string>

#include "Canvas.h"

namespace gen {

struct TextStyle {
    std::string family = "NanumSquareRound";  // rounded bold Hangul for game words and buttons
    bool bold = true;
    double size = 20;  // pixels
    Rgb fill = Rgb::hex(0xffffff);
    Rgb outline = Rgb::hex(0x000000, 0);  // no outline while transparent
    double outlineWidth = 0;              // full stroke width; half of it shows outside the glyph
    double maxWidth = 0;                  // wrap width in pixels (0: one line)
    bool vertical = false;                // one syllable above the other (ribbon writing)
    double lineSpacing = 1.0;
};

struct TextSize {
    double width, height;
};

// Measures the text as drawText would lay it out.
TextSize measureText(const std::string& text, const TextStyle& style);
// Draws the text centred on (cx, cy): outline first, then the fill, so outlines never cover letters.
void drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double cx, double cy);
// Shrinks the style's size until the text fits in the box (never below a third of the size).
TextStyle fitText(const std::string& text, TextStyle style, double maxW, double maxH);

}  // namespace gen
