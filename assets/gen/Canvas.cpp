/*
 * Wraps a cairo image surface and its context, with helpers that build and paint paths. Drawing
 * code works in the canvas's own width and height, while a per-thread factor, set for the life of
 * a DrawingScale, decides how many pixels lie behind them. roundRect() and ellipse() add to the
 * current path; fillStroke() and fillVertical() paint it and use it up.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {
// A factor set on one thread does not reach canvases made on another.
thread_local double tDrawingScale = 1.0;

cairo_surface_t* scaledSurface(int width, int height) {
    const double k = tDrawingScale;
    if (k == 1.0) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // 101 wide at 0.5 gives 51 pixels; tiny sizes still get 1.
    const int w = std::max(1, static_cast<int>(std::lround(width * k)));
    const int h = std::max(1, static_cast<int>(std::lround(height * k)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // A rounded side (a half-size copy of an odd width) keeps the whole picture on the surface.
    cairo_surface_set_device_scale(s, double(w) / width, double(h) / height);
    return s;
}
}  // namespace

// Keeps the outer factor so that scopes can nest; they must end in reverse order, on the same
// thread.
DrawingScale::DrawingScale(double factor) : previous_(tDrawingScale) {
    tDrawingScale = factor;
}

DrawingScale::~DrawingScale() {
    tDrawingScale = previous_;
}

double DrawingScale::current() {
    return tDrawingScale;
}

// The factor is read here once. cr_ needs surface_, so surface_ must be declared before it.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(scaledSurface(width, height)), cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::string Canvas::png() const {
    cairo_surface_flush(surface_);
    std::string out;
    cairo_surface_write_to_png_stream(
        surface_,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo delivers the file in pieces, so they are appended by length.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    return out;
}

void setColor(cairo_t* cr, Rgb c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A 100 x 20 box with radius 15 gets 10, so the corner arcs cannot overlap.
    double r = std::min(radius, std::min(w, h) / 2);
    // Without this, cairo would join the previous point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore, and a later stroke keeps an even width. rx and ry must not be
    // 0, as cairo rejects such a scale.
    cairo_restore(cr);
}

void fillStroke(cairo_t* cr, Rgb fill, Rgb line, double lw) {
    setColor(cr, fill);
    if (lw > 0) {
        // Keeps the path for the outline, which is centred on the edge and covers half its width
        // of the fill.
        cairo_fill_preserve(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // Drops this function's reference; the context holds its own.
    cairo_pattern_destroy(p);
}

}  // namespace gen
