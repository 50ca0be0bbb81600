/*
 * Lays out, measures and draws styled text with pango on a cairo context. Measuring and drawing
 * build their layout through the same helper, so a size found by measuring holds for the drawing.
 * Fitting measures repeatedly at falling sizes and hands back a style to draw with.
 */
#include "Text.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace gen {

namespace {

// The syllables of a text, one per line: ribbons and banners write Korean top to bottom.
std::string stacked(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The first byte of a UTF-8 character gives its length: a Hangul syllable starting with
        // 0xEB takes 3 bytes, a Latin letter 1.
        size_t n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        if (!out.empty()) out += '\n';
        out += text.substr(i, n);
        i += n;
    }
    return out;
}

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, style.family.c_str());
    pango_font_description_set_weight(desc, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(desc, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    // Hinting depends on the screen; switched off so the pictures do not depend on the machine.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // Pango needs this call after its context's font options change, or the layout may keep
    // results computed with the old ones.
    pango_layout_context_changed(layout);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    if (style.lineSpacing != 1.0)
        pango_layout_set_line_spacing(layout, static_cast<float>(style.lineSpacing));
    if (style.maxWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.maxWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    std::string shown = style.vertical ? stacked(text) : text;
    pango_layout_set_text(layout, shown.c_str(), -1);
    return layout;
}

// A scratch context for measuring without a target picture.
struct Scratch {
    Canvas canvas{1, 1};
};

}  // namespace

TextSize measureText(const std::string& text, const TextStyle& style) {
    // One context per thread, reused between calls, so threads that measure at the same time share
    // no cairo state.
    thread_local Scratch scratch;
    PangoLayout* layout = makeLayout(scratch.canvas.cr(), text, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    g_object_unref(layout);
    // Half the stroke shows on each side, so the full width is added once: 100 pixels with an
    // outline of 5 measure 105. It counts even while the outline is transparent.
    return {static_cast<double>(logical.width) + style.outlineWidth,
            static_cast<double>(logical.height) + style.outlineWidth};
}

void drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double cx, double cy) {
    cairo_save(cr);
    PangoLayout* layout = makeLayout(cr, text, style);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double x = cx - logical.width / 2.0 - logical.x;
    double y = cy - logical.height / 2.0 - logical.y;
    // Pango centres the lines inside the wrap width, so the origin is that box's left edge: cx 100
    // with maxWidth 80 gives 60.
    if (style.maxWidth > 0) x = cx - style.maxWidth / 2.0;
    cairo_move_to(cr, x, y);
    if (style.outlineWidth > 0 && style.outline.a > 0) {
        pango_cairo_layout_path(cr, layout);
        setColor(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Stroking cleared the path and its current point, which the fill starts from.
        cairo_move_to(cr, x, y);
    }
    setColor(cr, style.fill);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_restore(cr);
}

TextStyle fitText(const std::string& text, TextStyle style, double maxW, double maxH) {
    // Stops the search for text that cannot fit; from size 30 it ends after at most 14 steps, and
    // the last size is returned unmeasured.
    double floor = style.size / 3;
    while (style.size > floor) {
        TextSize s = measureText(text, style);
        if (s.width <= maxW && s.height <= maxH) break;
        style.size *= 0.92;
    }
    return style;
}

}  // namespace gen
