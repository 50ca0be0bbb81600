#pragma once
// Painters for interface pictures: buttons, panels, bands, words, badges and the like, each drawn
// from a style name, a size, a text and a colour name (the rows of tables/images.txt).
#include <string>

#include "Canvas.h"

namespace gen {

// How one interface picture looks: the painter that draws it, its size, its text and its colour.
struct UiPicture {
    std::string style;
    int w = 0, h = 0;
    std::string text;
    std::string colour;
};

// The named colour of the interface palette ("red", "blue", ...); `fallback` when empty or unknown.
Rgb uiColour(const std::string& name, Rgb fallback);
void paintUi(cairo_t* cr, const UiPicture& picture);
std::string paintUiPng(const UiPicture& picture);

// The big outlined effect-word style: a bright fill, a dark outline and a soft drop shadow.
void drawWord(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double maxH, Rgb fill,
              Rgb outline);

}  // namespace gen
