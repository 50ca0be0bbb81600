#pragma once
// A cairo image surface with the few helpers every drawing routine of the generator uses.
#include <cairo.h>

#include <cstdint>
#include <string>

namespace gen {

// An ARGB colour from a 0xRRGGBB literal (as the palette is written) and an opacity.
struct Rgb {
    double r, g, b, a = 1.0;
    static Rgb hex(uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    Rgb mix(Rgb o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgb lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Rgb darker(double t) const { return mix({0, 0, 0, a}, t); }
};

// A picture of width x height units. Its surface holds that many pixels, or `factor` times as many
// each way while a DrawingScale is alive on the thread (a sharper or smaller copy of the picture):
// cairo's device scale maps the units onto the pixels, so the drawing code draws in units and
// never knows, and a canvas painted onto another at a scale keeps its size in units.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    // The size in units, which the drawing code works in.
    int width() const { return width_; }
    int height() const { return height_; }
    // The size of the surface, for code that touches pixels.
    int pixelWidth() const { return cairo_image_surface_get_width(surface_); }
    int pixelHeight() const { return cairo_image_surface_get_height(surface_); }

    // The PNG file bytes. libpng via cairo writes no time stamp, so equal pixels give equal bytes.
    std::string png() const;

  private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// While alive, every Canvas made on this thread has `factor` pixels per unit (2: the "@2x" copy
// of a picture; 0.5: a half-size one). Scopes nest; the outer factor comes back at the end.
class DrawingScale {
  public:
    explicit DrawingScale(double factor);
    ~DrawingScale();
    DrawingScale(const DrawingScale&) = delete;
    DrawingScale& operator=(const DrawingScale&) = delete;
    // The factor for canvases made now on this thread (1 outside any scope).
    static double current();

  private:
    double previous_;
};

void setColor(cairo_t* cr, Rgb c);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fill the current path with c and stroke it with an outline of width lw (no outline when lw <= 0).
void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double lw);
// A vertical two-stop gradient fill of the current path.
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom);

}  // namespace gen
