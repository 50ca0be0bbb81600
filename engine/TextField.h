#pragma once
// TextField: a one-box text entry. A tap on it starts editing: SDL text input goes on (the input
// method's composition window follows the box), typed text is appended up to the maximum length
// in characters, the composition in progress is shown after the text, Backspace removes the last
// character, and Return (or a tap outside) ends editing. Hangul typed through an input method
// arrives as committed syllables and is counted as one character each.

#include <memory>
#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NineSlice.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class TextField;

class TextFieldDelegate {
  public:
    virtual ~TextFieldDelegate() = default;
    virtual void editingDidBegin(TextField*) {}
    virtual void textChanged(TextField*, const std::string& /*text*/) {}
    virtual void editingDidEnd(TextField*) {}
    virtual void returnPressed(TextField*) {}
};

enum class TextInputMode { SingleLine, MultiLine };

class TextField : public Node, public TouchDelegate, public TextInputTarget {
  public:
    // background: a stretchable image (empty for none). Null when the font cannot be opened or
    // the background is missing.
    static std::unique_ptr<TextField> create(Size size, const std::string& background,
                                             const std::string& fontName, float fontSize);
    TextField(Size size, std::string fontName, float fontSize);
    ~TextField() override;

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    void setPlaceholder(const std::string& text, Color3B color = colors::gray);
    void setFontColor(Color3B c);
    void setMaxLength(size_t characters) { maxLength_ = characters; }
    size_t maxLength() const { return maxLength_; }
    void setInputMode(TextInputMode m);
    void setDelegate(TextFieldDelegate* d) { delegate_ = d; }
    void setTouchPriority(int priority);
    int touchPriority() const { return priority_; }

    void beginEditing();
    void endEditing();
    bool isEditing() const { return editing_; }
    const std::string& composition() const { return composition_; }

    bool touchBegan(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void insertText(const std::string& utf8) override;
    void setComposition(const std::string& utf8) override;
    void deleteBackward() override;
    void returnPressed() override;
    void onEnter() override;
    void onExit() override;

  private:
    bool hit(Vec2 world) const;
    void refresh();

    std::string fontName_;
    float fontSize_;
    Label* label_ = nullptr;
    std::string text_;
    std::string composition_;
    std::string placeholder_;
    Color3B placeholderColor_ = colors::gray;
    Color3B fontColor_ = colors::white;
    size_t maxLength_ = 0;  // 0: no limit
    TextInputMode mode_ = TextInputMode::SingleLine;
    TextFieldDelegate* delegate_ = nullptr;
    int priority_ = 0;
    bool editing_ = false;
};

}  // namespace engine
