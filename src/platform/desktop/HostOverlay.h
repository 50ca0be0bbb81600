#pragma once
// HostOverlay: a window the desktop host draws over the game: a dimmed screen, a panel with a
// title, a body text and a column of rows to choose from.
//
// It sits above everything the game makes (z-order and a touch priority below every number the
// game hands out) and claims every touch, so nothing of the game reacts while it is open. A row
// fires when a tap starts and ends on it; a disabled row is drawn faded and does nothing.
// The host learns that the overlay went, whichever way, through the on-gone call-back.

#include <functional>
#include <string>
#include <vector>

#include "engine/Layer.h"

namespace engine {
class Label;
}

class HostOverlay : public engine::Layer {
  public:
    static constexpr int kPriority = -1000;  // the loading indicator is 0, the game counts down from the top
    static constexpr int kZOrder = 2147483647;

    struct Row {
        std::string text;
        bool enabled = true;
        std::function<void()> fn;
    };

    // Added to `parent` (the running scene). Null when there is no parent.
    static HostOverlay* open(engine::Node* parent, const std::string& title, const std::string& body,
                             std::vector<Row> rows, std::function<void()> onGone);

    void setBody(const std::string& text);
    const std::string& body() const { return _bodyText; }
    const std::string& title() const { return _titleText; }
    size_t rowCount() const { return _rows.size(); }
    const Row& row(size_t i) const { return _rows[i]; }
    // Where row i sits on screen (for tests and scripted runs).
    engine::Vec2 rowCentre(size_t i) const;
    // The title's band and row i's plate on screen (for tests of the layout).
    engine::Rect titleBox() const;
    engine::Rect rowBox(size_t i) const;

    bool touchBegan(engine::Touch& touch) override;
    void touchEnded(engine::Touch& touch) override;
    void onExit() override;

  private:
    int rowAt(engine::Vec2 world) const;
    void build();

    std::string _titleText, _bodyText;
    std::vector<Row> _rows;
    std::vector<engine::Node*> _rowNodes;
    engine::Label* _title = nullptr;
    engine::Label* _body = nullptr;
    std::function<void()> _onGone;
    int _pressed = -1;
};
