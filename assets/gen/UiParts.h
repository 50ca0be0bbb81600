#pragma once
// The painters behind paintUi, shared by UiArt (the dispatch), UiWidgets (buttons, badges, marks)
// and UiBackdrops (screens, tables, panels). Not for use outside these files.
#include <string>
#include <vector>

#include "Text.h"
#include "UiArt.h"

namespace gen::ui {

std::vector<std::string> splitBars(const std::string& s);  // "a|b|c" -> a, b, c
TextStyle label(double size, Rgb fill = Rgb::hex(0xFFFFFF), Rgb outline = Rgb::hex(0x000000, 0.55),
                double ow = 3);
// Draws the text centred on (cx, cy), shrunk until it fits maxW x maxH.
void fittedLabel(cairo_t* cr, const std::string& text, TextStyle s, double cx, double cy, double maxW,
                 double maxH);

void button(cairo_t* cr, const UiPicture& s, Rgb c);
void roundButton(cairo_t* cr, const UiPicture& s, Rgb c);
void panel(cairo_t* cr, const UiPicture& s, Rgb c);
void band(cairo_t* cr, const UiPicture& s, Rgb c);
void title(cairo_t* cr, const UiPicture& s);
void badge(cairo_t* cr, const UiPicture& s, Rgb c);
void check(cairo_t* cr, const UiPicture& s, Rgb c);
void frame(cairo_t* cr, const UiPicture& s, Rgb c);
void plate(cairo_t* cr, const UiPicture& s, Rgb c);
void glow(cairo_t* cr, const UiPicture& s, Rgb c);
void rays(cairo_t* cr, const UiPicture& s, Rgb c);
void star(cairo_t* cr, const UiPicture& s, Rgb c);
void lock(cairo_t* cr, const UiPicture& s);
void arrow(cairo_t* cr, const UiPicture& s, Rgb c);
void spinner(cairo_t* cr, const UiPicture& s);
void input(cairo_t* cr, const UiPicture& s);
void medal(cairo_t* cr, const UiPicture& s, Rgb c);
void icon(cairo_t* cr, const UiPicture& s, Rgb c);
void stamp(cairo_t* cr, const UiPicture& s, Rgb c);
void toggle(cairo_t* cr, const UiPicture& s, Rgb c);
void bar(cairo_t* cr, const UiPicture& s, Rgb c);
void tableZones(cairo_t* cr, int w);
void felt(cairo_t* cr, int w, int h);
void wood(cairo_t* cr, int w, int h);
void scene(cairo_t* cr, const UiPicture& s, Rgb c);
void spot(cairo_t* cr, const UiPicture& s, Rgb c);
void stage(cairo_t* cr, const UiPicture& s);
void auditionMap(cairo_t* cr, const UiPicture& s);
void emblem(cairo_t* cr, const UiPicture& s, Rgb c);
void stone(cairo_t* cr, const UiPicture& s);
void settings(cairo_t* cr, const UiPicture& s);
void notice(cairo_t* cr, const UiPicture& s, Rgb c);
void poster(cairo_t* cr, const UiPicture& s, Rgb c);
void veil(cairo_t* cr, const UiPicture& s);
void bubble(cairo_t* cr, const UiPicture& s, Rgb c);

}  // namespace gen::ui
