#pragma once
// Label: TrueType text drawn into a texture through SDL_ttf.
//
// Layout: explicit line breaks ("\n", "\r\n") always break; with a box width, lines also wrap at
// spaces (a word wider than the box breaks between characters). Lines are aligned horizontally
// in the box and the block vertically. Without a box the content size is the text's own size;
// with one it is the box (text beyond the box height is cut off).
// Colour: setColor sets the text colour (the stroke keeps its own); the quad itself is untinted.
// Each character uses the first font of the chain that has it (Latin + Hangul in one label).
// Resolution: the layout (line breaks, content size) is worked out at the design size, and the
// pixels are drawn at the window's resolution (the backend's output scale, in quarter steps, 1 to
// 4): in a 1440 x 2400 window a label has three times the pixels each way and the same design
// size. A window that changes size has its labels drawn again at their next frame.

#include <string>

#include "engine/Sprite.h"

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

class Label : public Sprite {
  public:
    // Null when no font can be opened at all.
    static std::unique_ptr<Label> create(const std::string& text, const std::string& fontName, float fontSize,
                                         Size box = {}, TextHAlign h = TextHAlign::Center,
                                         TextVAlign v = TextVAlign::Top);
    Label(std::string fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setDimensions(Size box);
    Size dimensions() const { return box_; }
    void setHorizontalAlignment(TextHAlign h);
    void setVerticalAlignment(TextVAlign v);
    TextHAlign horizontalAlignment() const { return hAlign_; }
    TextVAlign verticalAlignment() const { return vAlign_; }
    void setFontSize(float size);
    float fontSize() const { return fontSize_; }
    void setColor(Color3B c) override;
    Color3B textColor() const { return fill_; }
    // An outline of `width` points around every glyph.
    void enableStroke(Color3B color, float width);
    void disableStroke();

    // The laid-out lines (after wrapping), for callers that need to know how the text broke.
    const std::vector<std::string>& lines() const { return lines_; }

    // Pixels per design unit the text is drawn at for a backend's output scale.
    static float scaleFor(float outputScale);
    static constexpr float kMaxScale = 4;
    float drawnScale() const { return drawnScale_; }

    void draw(RenderContext& ctx, const Affine& world, uint8_t opacity) override;

  private:
    bool render();

    std::string text_;
    std::string fontName_;
    float fontSize_;
    Size box_;
    TextHAlign hAlign_ = TextHAlign::Center;
    TextVAlign vAlign_ = TextVAlign::Top;
    Color3B fill_ = colors::white;
    bool stroke_ = false;
    Color3B strokeColor_ = colors::black;
    float strokeWidth_ = 0;
    std::vector<std::string> lines_;
    float outputScale_ = 1;  // the backend's, when the label was made or last drawn
    float drawnScale_ = 1;   // pixels per design unit of the texture
};

}  // namespace engine
