/*
 * Keeps typed text and shows it through one label child. Taps lead to beginEditing or endEditing,
 * which attach the field to the director as text input target or detach it; the input calls then
 * change text_ or composition_, and refresh rebuilds the label from both. Fields should come from
 * create, because the constructor leaves label_ null and refresh does nothing without it.
 */
#include "engine/TextField.h"

#include "engine/Utf8.h"

namespace engine {
namespace {
constexpr float kInnerMargin = 6;
}  // namespace

std::unique_ptr<TextField> TextField::create(Size size, const std::string& background,
                                             const std::string& fontName, float fontSize) {
    if (!Director::get()) return nullptr;
    auto f = std::make_unique<TextField>(size, fontName, fontSize);
    if (!background.empty()) {
        auto bg = NineSlice::create(background);
        if (!bg) return nullptr;
        bg->setPreferredSize(size);
        bg->setAnchorPoint({0, 0});
        f->addChild(std::move(bg), -1);
    }
    // The margin is taken off both sides: a field 200 wide gets a label 188 wide.
    auto label = Label::create("", fontName, fontSize, {size.width - 2 * kInnerMargin, size.height},
                               TextHAlign::Left, TextVAlign::Center);
    if (!label) return nullptr;
    label->setAnchorPoint({0, 0});
    label->setPosition(kInnerMargin, 0);
    f->label_ = f->addChild(std::move(label));
    f->refresh();
    return f;
}

TextField::TextField(Size size, std::string fontName, float fontSize)
    : fontName_(std::move(fontName)), fontSize_(fontSize) {
    setContentSize(size);
    setAnchorPoint({0, 0});
}

TextField::~TextField() {
    // Detaching here keeps the director from holding a pointer to a destroyed field.
    if (Director* d = Director::get()) d->detachTextInput(this);
}

void TextField::setText(const std::string& text) {
    // Text set from code is neither cut to maxLength_ nor reported to the delegate.
    text_ = text;
    refresh();
}

void TextField::setPlaceholder(const std::string& text, Color3B color) {
    placeholder_ = text;
    placeholderColor_ = color;
    refresh();
}

void TextField::setFontColor(Color3B c) {
    fontColor_ = c;
    refresh();
}

void TextField::setInputMode(TextInputMode m) {
    mode_ = m;
    if (label_)
        label_->setVerticalAlignment(m == TextInputMode::MultiLine ? TextVAlign::Top : TextVAlign::Center);
}

void TextField::setTouchPriority(int priority) {
    priority_ = priority;
    // Before onEnter the field is not registered; the stored priority is used when it registers
    // there.
    if (Director* d = Director::get(); d && d->touchDispatcher().isRegistered(this))
        d->touchDispatcher().setPriority(this, priority);
}

void TextField::refresh() {
    if (!label_) return;
    // Once editing starts, an empty field shows the cursor bar in place of the placeholder.
    if (text_.empty() && composition_.empty() && !editing_) {
        label_->setString(placeholder_);
        label_->setColor(placeholderColor_);
        return;
    }
    label_->setString(text_ + composition_ + (editing_ ? "|" : ""));
    label_->setColor(fontColor_);
}

bool TextField::hit(Vec2 world) const {
    Size s = contentSize();
    return Rect{0, 0, s.width, s.height}.containsPoint(convertToNodeSpace(world));
}

bool TextField::touchBegan(Touch& touch) {
    if (!isRunning() || !isVisible()) return false;
    if (hit(touch.location())) return true;
    // A tap elsewhere ends editing and goes on to whatever is there.
    if (editing_) endEditing();
    return false;
}

void TextField::touchEnded(Touch& touch) {
    // Tested again on release, so a press that slides off the box starts nothing.
    if (hit(touch.location())) beginEditing();
}

void TextField::beginEditing() {
    Director* d = Director::get();
    if (editing_ || !d) return;
    editing_ = true;
    d->attachTextInput(this, worldBoundingBox());
    refresh();
    if (delegate_) delegate_->editingDidBegin(this);
}

void TextField::endEditing() {
    if (!editing_) return;
    // Cleared before the delegate is called, so a nested endEditing returns at once.
    editing_ = false;
    // Unfinished composition is discarded, not added to the text.
    composition_.clear();
    if (Director* d = Director::get()) d->detachTextInput(this);
    refresh();
    if (delegate_) delegate_->editingDidEnd(this);
}

void TextField::insertText(const std::string& utf8) {
    composition_.clear();
    std::string added;
    for (char32_t cp : decodeUtf8(utf8)) {
        if (cp == '\n' || cp == '\r') {
            if (mode_ == TextInputMode::SingleLine) continue;
        }
        // Counts characters, not bytes, before each one is added. With a limit of 5 and "abcd"
        // present, inserting "xyz" adds only "x".
        if (maxLength_ > 0 && utf8Length(text_ + added) >= maxLength_) break;
        added += encodeUtf8(cp);
    }
    if (!added.empty()) {
        text_ += added;
        if (delegate_) delegate_->textChanged(this, text_);
    }
    refresh();
}

void TextField::setComposition(const std::string& utf8) {
    composition_ = utf8;
    refresh();
}

void TextField::deleteBackward() {
    // While the input method composes, Backspace belongs to it.
    if (!composition_.empty() || text_.empty()) return;
    text_ = dropLastUtf8Char(text_);
    if (delegate_) delegate_->textChanged(this, text_);
    refresh();
}

void TextField::returnPressed() {
    if (delegate_) delegate_->returnPressed(this);
    // Does nothing if the delegate has already ended editing.
    endEditing();
}

void TextField::onEnter() {
    Node::onEnter();
    if (Director* d = Director::get()) d->touchDispatcher().addDelegate(this, priority_, false);
}

void TextField::onExit() {
    // Runs while the field is still entered, so the delegate hears of the end before the touch
    // registration goes.
    endEditing();
    if (Director* d = Director::get()) d->touchDispatcher().removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
