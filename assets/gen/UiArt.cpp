// paintUi: picks the painter of a style. The painters live in UiWidgets and UiBackdrops.
#include "UiArt.h"

#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Ink.h"
#include "Text.h"
#include "UiParts.h"

namespace gen {

// An unknown name quietly gives the fallback, unlike an unknown style, which throws in paintUi.
Rgb uiColour(const std::string& name, Rgb fallback) {
    static const std::map<std::string, uint32_t> colours = {
        {"red", 0xD32F2F},  {"blue", 0x1E88E5},   {"green", 0x2E7D4F},  {"gold", 0xF5C542},
        {"gray", 0x8A8F98}, {"purple", 0x7B4FB0}, {"orange", 0xF07A1A}, {"dark", 0x20242B},
        {"pink", 0xE86A92}, {"sky", 0x4FA3D9}};
    auto it = colours.find(name);
    return it == colours.end() ? fallback : Rgb::hex(it->second);
}

namespace ui {

// Empty parts between bars are kept, but one after a final bar is not: "a||b" gives three parts,
// "a|" gives one.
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

// The style's size is the upper limit: text that fits keeps it, longer text shrinks.
void fittedLabel(cairo_t* cr, const std::string& text, TextStyle s, double cx, double cy, double maxW,
                 double maxH) {
    drawText(cr, text, fitText(text, s, maxW, maxH), cx, cy);
}

}  // namespace ui

using namespace ui;

// Paints three layers from back to front: shadow, outlined word, shine. They share one fitted
// size, so their letters line up. The size starts at 0.8 of maxH, so a box 50 high begins at 40
// with an outline of 6.4.
void drawWord(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double maxH, Rgb fill,
              Rgb outline) {
    TextStyle s;
    s.size = maxH * 0.8;
    s.outlineWidth = std::max(4.0, s.size * 0.16);
    s = fitText(text, s, maxW, maxH);
    // Fitting changes only the size, so the outline is worked out again to stay in proportion,
    // with 4 as its minimum. It can only get thinner here, so the word still fits.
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
    // The clip ends slightly above the centre line, so only the upper part of the letters is
    // lightened: with cy 50 and maxH 100 it covers y from -50 to 45. The restore below lifts it
    // again for later drawing.
    cairo_rectangle(cr, cx - maxW, cy - maxH, 2 * maxW, maxH * 0.95);
    cairo_clip(cr);
    drawText(cr, text, shine, cx, cy);
    cairo_restore(cr);
}

// Looks the style up in a table that is built on the first call and wraps every painter to one
// signature. A new style needs an entry here, or its pictures throw when they are painted.
void paintUi(cairo_t* cr, const UiPicture& s) {
    using Painter = std::function<void(cairo_t*, const UiPicture&, Rgb)>;
    auto plain = [](void (*f)(cairo_t*, const UiPicture&)) {
        return Painter([f](cairo_t* c, const UiPicture& u, Rgb) { f(c, u); });
    };
    auto coloured = [](void (*f)(cairo_t*, const UiPicture&, Rgb)) { return Painter(f); };
    // Ignores the colour it is handed, which already has red filled in for a missing name, and
    // looks the name up again with a dark fallback. A panel without a colour is therefore dark,
    // while a button is red.
    auto darkByDefault = [](void (*f)(cairo_t*, const UiPicture&, Rgb)) {
        return Painter(
            [f](cairo_t* c, const UiPicture& u, Rgb) { f(c, u, uiColour(u.colour, Rgb::hex(0x20242B))); });
    };
    static const std::map<std::string, Painter> painters = {
        {"button", coloured(button)},
        {"round", coloured(roundButton)},
        {"panel", darkByDefault(panel)},
        {"band", darkByDefault(band)},
        {"plate", darkByDefault(plate)},
        {"word", Painter([](cairo_t* c, const UiPicture& u, Rgb k) {
             // The margins leave 6 pixels at each side and 5 above and below; the drop shadow
             // falls partly into them.
             drawWord(c, u.text, u.w / 2.0, u.h / 2.0, u.w - 12, u.h - 10, k, Rgb::hex(0x7A1A00));
         })},
        {"title", plain(title)},
        {"badge", coloured(badge)},
        {"check", coloured(check)},
        {"frame", coloured(frame)},
        {"glow", coloured(glow)},
        {"rays", coloured(rays)},
        {"star", coloured(star)},
        {"lock", plain(lock)},
        {"arrow", coloured(arrow)},
        {"spinner", plain(spinner)},
        {"input", plain(input)},
        {"medal", coloured(medal)},
        {"icon", coloured(icon)},
        {"stamp", coloured(stamp)},
        {"toggle", coloured(toggle)},
        {"bar", coloured(bar)},
        {"felt", Painter([](cairo_t* c, const UiPicture& u, Rgb) { felt(c, u.w, u.h); })},
        {"wood", Painter([](cairo_t* c, const UiPicture& u, Rgb) { wood(c, u.w, u.h); })},
        {"scene", coloured(scene)},
        {"emblem", coloured(emblem)},
        {"stone", plain(stone)},
        {"stage", plain(stage)},
        {"map", plain(auditionMap)},
        {"settings", plain(settings)},
        {"notice", coloured(notice)},
        {"poster", coloured(poster)},
        {"veil", plain(veil)},
        {"spot", coloured(spot)},
        {"bubble", coloured(bubble)},
        {"blank", Painter([](cairo_t*, const UiPicture&, Rgb) {})},  // a holder whose size the layout reads
    };
    auto it = painters.find(s.style);
    if (it == painters.end()) throw std::runtime_error("images.txt: unknown style " + s.style);
    it->second(cr, s, uiColour(s.colour, Rgb::hex(0xD32F2F)));
}

// The picture's size becomes the canvas size in pixels, and an unknown style's exception passes
// through to the caller.
std::string paintUiPng(const UiPicture& picture) {
    Canvas c(picture.w, picture.h);
    paintUi(c.cr(), picture);
    return c.png();
}

}  // namespace gen
