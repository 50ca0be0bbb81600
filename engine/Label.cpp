#include "engine/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/FontCache.h"
#include "engine/Log.h"
#include "engine/RenderContext.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

struct Glyph {
    char32_t cp;
    int font;     // index in the chain
    int advance;  // pixels, for wrapping
};

struct Line {
    std::vector<Glyph> glyphs;
};

// A run of consecutive glyphs with the same font.
struct Run {
    int font;
    std::string utf8;
};

std::vector<Run> runsOf(const std::vector<Glyph>& glyphs) {
    std::vector<Run> runs;
    for (const Glyph& g : glyphs) {
        if (runs.empty() || runs.back().font != g.font) runs.push_back({g.font, {}});
        runs.back().utf8 += encodeUtf8(g.cp);
    }
    return runs;
}

int runWidth(const std::vector<TTF_Font*>& fonts, const Run& r) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(fonts[size_t(r.font)], r.utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

int lineWidth(const std::vector<TTF_Font*>& fonts, const Line& line) {
    int w = 0;
    for (const Run& r : runsOf(line.glyphs)) w += runWidth(fonts, r);
    return w;
}

int lineHeight(const std::vector<TTF_Font*>& fonts) {
    int ascent = 0, descent = 0;
    for (TTF_Font* f : fonts) {
        ascent = std::max(ascent, TTF_FontAscent(f));
        descent = std::max(descent, -TTF_FontDescent(f));
    }
    return std::max(ascent + descent, TTF_FontLineSkip(fonts[0]));
}

// Breaks paragraphs into lines no wider than maxWidth (0: no limit).
std::vector<Line> layoutLines(const std::vector<Glyph>& text, int maxWidth) {
    std::vector<Line> lines(1);
    int width = 0;
    size_t lastSpace = 0;  // index in the current line after which it may break (0: none)
    for (const Glyph& g : text) {
        if (g.cp == '\r') continue;
        if (g.cp == '\n') {
            lines.emplace_back();
            width = 0;
            lastSpace = 0;
            continue;
        }
        Line& cur = lines.back();
        if (maxWidth > 0 && width + g.advance > maxWidth && !cur.glyphs.empty() && g.cp != ' ') {
            Line next;
            if (lastSpace > 0) {
                // Break at the last space: the space itself disappears.
                next.glyphs.assign(cur.glyphs.begin() + long(lastSpace), cur.glyphs.end());
                cur.glyphs.resize(lastSpace - 1);
            }
            lines.push_back(std::move(next));
            width = 0;
            for (const Glyph& k : lines.back().glyphs) width += k.advance;
            lastSpace = 0;
        }
        Line& line = lines.back();
        line.glyphs.push_back(g);
        width += g.advance;
        if (g.cp == ' ') lastSpace = line.glyphs.size();
    }
    return lines;
}

}  // namespace

std::unique_ptr<Label> Label::create(const std::string& text, const std::string& fontName, float fontSize,
                                     Size box, TextHAlign h, TextVAlign v) {
    if (!Director::get()) {
        logWarning("Label: no director");
        return nullptr;
    }
    auto label = std::make_unique<Label>(fontName, fontSize);
    label->text_ = text;
    label->box_ = box;
    label->hAlign_ = h;
    label->vAlign_ = v;
    label->outputScale_ = Director::get()->backend().outputScale();
    if (!label->render()) return nullptr;
    return label;
}

Label::Label(std::string fontName, float fontSize) : fontName_(std::move(fontName)), fontSize_(fontSize) {}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setDimensions(Size box) {
    box_ = box;
    render();
}

void Label::setHorizontalAlignment(TextHAlign h) {
    hAlign_ = h;
    render();
}

void Label::setVerticalAlignment(TextVAlign v) {
    vAlign_ = v;
    render();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    render();
}

void Label::setColor(Color3B c) {
    if (c == fill_) return;
    fill_ = c;
    render();
}

void Label::enableStroke(Color3B color, float width) {
    stroke_ = width > 0;
    strokeColor_ = color;
    strokeWidth_ = width;
    render();
}

void Label::disableStroke() {
    stroke_ = false;
    render();
}

namespace {

// How a label's lines are drawn.
struct Ink {
    Color3B fill, stroke;
    TextHAlign h;
    TextVAlign v;
};

// The lines into a new W x H surface, with the stroke fonts under the fill fonts when there are.
SDL_Surface* drawLines(const Ink& ink, const std::vector<TTF_Font*>& fonts,
                       const std::vector<TTF_Font*>& strokeFonts, int outline, const std::vector<Line>& lines,
                       int W, int H) {
    // One line height for the whole label, baselines aligned across fonts.
    int ascent = 0;
    for (TTF_Font* f : fonts) ascent = std::max(ascent, TTF_FontAscent(f));
    const int lineH = lineHeight(fonts);
    const int textH = lineH * int(lines.size());
    // A transparent surface whose colour is already the edge colour, so the soft glyph edges
    // blend towards it and not towards black.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return nullptr;
    Color3B edge = outline > 0 ? ink.stroke : ink.fill;
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, edge.r, edge.g, edge.b, 0));
    int top = ink.v == TextVAlign::Top      ? outline
              : ink.v == TextVAlign::Center ? (H - textH) / 2
                                            : H - outline - textH;
    const int avail = W - 2 * outline;
    for (size_t li = 0; li < lines.size(); ++li) {
        const int width = lineWidth(fonts, lines[li]);
        int x = outline + (ink.h == TextHAlign::Left     ? 0
                           : ink.h == TextHAlign::Center ? (avail - width) / 2
                                                         : avail - width);
        int y = top + int(li) * lineH;
        for (const Run& r : runsOf(lines[li].glyphs)) {
            TTF_Font* f = fonts[size_t(r.font)];
            int baseY = y + ascent - TTF_FontAscent(f);
            if (!strokeFonts.empty()) {
                SDL_Color sc{ink.stroke.r, ink.stroke.g, ink.stroke.b, 255};
                if (SDL_Surface* s =
                        TTF_RenderUTF8_Blended(strokeFonts[size_t(r.font)], r.utf8.c_str(), sc)) {
                    SDL_Rect dst{x - outline, baseY - outline, s->w, s->h};
                    SDL_BlitSurface(s, nullptr, target, &dst);
                    SDL_FreeSurface(s);
                }
            }
            SDL_Color fc{ink.fill.r, ink.fill.g, ink.fill.b, 255};
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.utf8.c_str(), fc)) {
                SDL_Rect dst{x, baseY, s->w, s->h};
                SDL_BlitSurface(s, nullptr, target, &dst);
                SDL_FreeSurface(s);
            }
            x += runWidth(fonts, r);
        }
    }
    return target;
}

}  // namespace

float Label::scaleFor(float outputScale) {
    // Quarter steps, rounded up: a window dragged wider redraws its text a few times, not at
    // every pixel (and opens a few font sizes, not dozens). Never below the design size.
    const float steps = std::ceil(outputScale * 4 - 0.01f) / 4;
    return std::clamp(steps, 1.0f, kMaxScale);
}

void Label::draw(RenderContext& ctx, const Affine& world, uint8_t opacity) {
    // The window changed size since the text was drawn (or the label moved to another backend).
    outputScale_ = ctx.outputScale();
    if (scaleFor(outputScale_) != drawnScale_) render();
    Sprite::draw(ctx, world, opacity);
}

bool Label::render() {
    Director* d = Director::get();
    if (!d) return false;
    const int px = std::max(1, int(std::lround(fontSize_)));
    const int outline = stroke_ ? std::max(1, int(std::lround(strokeWidth_))) : 0;
    std::vector<TTF_Font*> fonts = d->fonts().chain(fontName_, px);
    if (fonts.empty()) return false;

    // 1. Characters, each with the first font that has it.
    std::vector<Glyph> glyphs;
    for (char32_t cp : decodeUtf8(text_)) {
        int font = 0;
        for (size_t i = 0; i < fonts.size(); ++i)
            if (TTF_GlyphIsProvided32(fonts[i], Uint32(cp))) {
                font = int(i);
                break;
            }
        int adv = 0;
        TTF_GlyphMetrics32(fonts[size_t(font)], Uint32(cp), nullptr, nullptr, nullptr, nullptr, &adv);
        glyphs.push_back({cp, font, adv});
    }

    // 2. Lines, broken at the design size so the text wraps the same in every window.
    const int boxW = int(std::floor(box_.width)) - 2 * outline;
    std::vector<Line> lines = layoutLines(glyphs, box_.width > 0 ? std::max(1, boxW) : 0);
    lines_.clear();
    for (const Line& l : lines) {
        std::string s;
        for (const Glyph& g : l.glyphs) s += encodeUtf8(g.cp);
        lines_.push_back(std::move(s));
    }

    // 3. The design size, from the metrics at the design size.
    int textW = 0;
    for (const Line& l : lines) textW = std::max(textW, lineWidth(fonts, l));
    const int textH = lineHeight(fonts) * int(lines.size());
    const int W = box_.width > 0 ? int(std::ceil(box_.width)) : textW + 2 * outline;
    const int H = box_.height > 0 ? int(std::ceil(box_.height)) : textH + 2 * outline;
    setContentSize({float(W), float(H)});
    drawnScale_ = scaleFor(outputScale_);
    if (text_.empty() || W <= 0 || H <= 0) {
        Size keep = contentSize();
        Sprite::setTexture(nullptr);
        setContentSize(keep);
        return true;
    }

    // 4. The pixels, drawn with the fonts at the window's resolution into a surface that many
    //    times the design size (the same fonts when the window shows the design at its size).
    float k = drawnScale_;
    std::vector<TTF_Font*> drawFonts = fonts;
    if (k != 1) {
        drawFonts = d->fonts().chain(fontName_, std::max(1, int(std::lround(float(px) * k))));
        if (drawFonts.size() != fonts.size()) {
            drawFonts = fonts;
            k = 1;
        }
    }
    const int drawOutline = outline > 0 ? std::max(1, int(std::lround(float(outline) * k))) : 0;
    std::vector<TTF_Font*> strokeFonts;
    if (drawOutline > 0)
        strokeFonts = d->fonts().chain(fontName_, k == 1 ? px : std::max(1, int(std::lround(float(px) * k))),
                                       drawOutline);
    if (strokeFonts.size() != drawFonts.size()) strokeFonts.clear();
    const int pw = k == 1 ? W : std::max(1, int(std::lround(float(W) * k)));
    const int ph = k == 1 ? H : std::max(1, int(std::lround(float(H) * k)));
    SDL_Surface* target = drawLines({fill_, strokeColor_, hAlign_, vAlign_}, drawFonts, strokeFonts,
                                    drawOutline, lines, pw, ph);
    if (!target) return false;
    auto tex = Texture::createFromSurface(target, "label:" + text_);
    if (!tex) return false;
    tex->setDesignSize(W, H);
    Sprite::setTexture(std::move(tex));
    return true;
}

}  // namespace engine
