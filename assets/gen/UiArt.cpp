// paintUi: picks the painter of a style. The painters live in UiWidgets and UiBackdrops.
#include "UiArt.h"

#include <map>
#include <sstream>

#include "Ink.h"
#include "Text.h"
#include "UiParts.h"

namespace gen {

Rgb uiColour(const std::string& name, Rgb fallback) {
    static const std::map<std::string, uint32_t> colours = {
        {"red", 0xD32F2F},  {"blue", 0x1E88E5},   {"green", 0x2E7D4F},  {"gold", 0xF5C542},
        {"gray", 0x8A8F98}, {"purple", 0x7B4FB0}, {"orange", 0xF07A1A}, {"dark", 0x20242B},
        {"pink", 0xE86A92}, {"sky", 0x4FA3D9}};
    auto it = colours.find(name);
    return it == colours.end() ? fallback : Rgb::hex(it->second);
}

namespace ui {

std::vector<std::string> splitBars(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string part; std::getline(in, part, '|');) out.push_back(part);
    return out;
}

TextStyle label(double size, Rgb fill, Rgb outline, double ow) {
    TextStyle s;
    s.size = size;
    s.fill = fill;
    s.outline = outline;
    s.outlineWidth = ow;
    return s;
}

void fittedLabel(cairo_t* cr, const std::string& text, TextStyle s, double cx, double cy, double maxW,
                 double maxH) {
    drawText(cr, text, fitText(text, s, maxW, maxH), cx, cy);
}

}  // namespace ui

using namespace ui;

void drawWord(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double maxH, Rgb fill,
              Rgb outline) {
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
    if (st == "button")
        button(cr, s, c);
    else if (st == "round")
        roundButton(cr, s, c);
    else if (st == "panel")
        panel(cr, s, uiColour(s.colour, Rgb::hex(0x20242B)));
    else if (st == "band")
        band(cr, s, uiColour(s.colour, Rgb::hex(0x20242B)));
    else if (st == "word")
        drawWord(cr, s.text, s.w / 2.0, s.h / 2.0, s.w - 12, s.h - 10, c, Rgb::hex(0x7A1A00));
    else if (st == "title")
        title(cr, s);
    else if (st == "badge")
        badge(cr, s, c);
    else if (st == "check")
        check(cr, s, c);
    else if (st == "frame")
        frame(cr, s, c);
    else if (st == "plate")
        plate(cr, s, uiColour(s.colour, Rgb::hex(0x20242B)));
    else if (st == "glow")
        glow(cr, s, c);
    else if (st == "rays")
        rays(cr, s, c);
    else if (st == "star")
        star(cr, s, c);
    else if (st == "lock")
        lock(cr, s);
    else if (st == "arrow")
        arrow(cr, s, c);
    else if (st == "spinner")
        spinner(cr, s);
    else if (st == "input")
        input(cr, s);
    else if (st == "medal")
        medal(cr, s, c);
    else if (st == "icon")
        icon(cr, s, c);
    else if (st == "stamp")
        stamp(cr, s, c);
    else if (st == "toggle")
        toggle(cr, s, c);
    else if (st == "bar")
        bar(cr, s, c);
    else if (st == "felt")
        felt(cr, s.w, s.h);
    else if (st == "wood")
        wood(cr, s.w, s.h);
    else if (st == "scene")
        scene(cr, s, c);
    else if (st == "emblem")
        emblem(cr, s, c);
    else if (st == "stone")
        stone(cr, s);
    else if (st == "stage")
        stage(cr, s);
    else if (st == "settings")
        settings(cr, s);
    else if (st == "notice")
        notice(cr, s, c);
    else if (st == "poster")
        poster(cr, s, c);
    else if (st == "veil")
        veil(cr, s);
    else if (st == "spot")
        spot(cr, s, c);
    else if (st == "bubble")
        bubble(cr, s, c);
    // "blank" stays transparent: a holder whose size the layout reads.
}

std::string paintUiPng(const UiSpec& spec) {
    Canvas c(spec.w, spec.h);
    paintUi(c.cr(), spec);
    return c.png();
}

}  // namespace gen
