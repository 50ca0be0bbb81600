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

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The PNG file bytes. libpng via cairo writes no time stamp, so equal pixels give equal bytes.
    std::string png() const;

  private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColor(cairo_t* cr, Rgb c);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Fill the current path with c and stroke it with an outline of width lw (no outline when lw <= 0).
void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double lw);
// A vertical two-stop gradient fill of the current path.
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom);

}  // namespace gen
