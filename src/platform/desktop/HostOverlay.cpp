/*
 * Builds a modal window out of engine nodes and turns taps on its rows into calls. open fills in
 * the texts, rows and call-back, lets build lay out the children, and only then hands the finished
 * layer to the parent, which owns it from there on. _rows and _rowNodes run in parallel: rowAt
 * finds an index in the nodes, and touchEnded uses it to pick the action from the rows. Leaving
 * the scene ends in onExit, which reports once that the window went.
 */
#include "platform/desktop/HostOverlay.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kFont = "Roboto-Medium.ttf";
constexpr float kPanelWidth = 380, kRowWidth = 300, kRowHeight = 52, kRowGap = 10;
constexpr float kTitleHeight = 50, kBodyHeight = 120, kMargin = 24;
// Room under the title band before the body or the first row, so the title reads as the panel's
// heading and not as one more row (the rows themselves are kRowGap apart).
constexpr float kTitleGap = 16;
}  // namespace

HostOverlay* HostOverlay::open(Node* parent, const std::string& title, const std::string& body,
                               std::vector<Row> rows, std::function<void()> onGone) {
    // Without a parent nothing is built and onGone is dropped without being called, so the caller
    // has to handle the null itself.
    if (!parent) return nullptr;
    auto o = std::make_unique<HostOverlay>();
    o->_titleText = title;
    o->_bodyText = body;
    o->_rows = std::move(rows);
    o->_onGone = std::move(onGone);
    o->setTouchPriority(kPriority);
    o->setSwallowsTouches(true);
    o->setTouchEnabled(true);
    o->build();
    // The pointer returned is only borrowed: it is good for as long as the parent keeps the child.
    return parent->addChild(std::move(o), kZOrder);
}

void HostOverlay::build() {
    Size win = Director::get()->winSize();
    addChild(ColorLayer::create({0, 0, 0, 170}, win.width, win.height));

    // Each row brings its gap along, the last one too. Three rows and no body give 3 * 62 = 186,
    // and a panel of 24 + 50 + 16 + 0 + 186 + 24 = 300.
    const float rowsHeight = float(_rows.size()) * (kRowHeight + kRowGap);
    const float bodyHeight = _bodyText.empty() ? 0 : kBodyHeight;
    const float panelHeight = kMargin + kTitleHeight + kTitleGap + bodyHeight + rowsHeight + kMargin;
    const Vec2 centre{win.width / 2, win.height / 2};
    // y grows upwards, so the layout starts at the panel's top edge and subtracts its way down.
    const float top = centre.y + panelHeight / 2;

    // Plain sprites stretched to size: the panel and plate art is soft enough not to mind, and the
    // software renderer leaves no seams between slices this way.
    if (auto panel = Sprite::create("common/panel.png")) {
        panel->setScale(kPanelWidth / panel->contentSize().width, panelHeight / panel->contentSize().height);
        panel->setPosition(centre);
        addChild(std::move(panel));
    }
    if (auto t = Label::create(_titleText, kFont, 26, {kPanelWidth - 20, kTitleHeight}, TextHAlign::Center,
                               TextVAlign::Center)) {
        t->setPosition(centre.x, top - kMargin - kTitleHeight / 2);
        t->setColor({255, 230, 160});
        t->enableStroke(colors::black, 2);
        _title = addChild(std::move(t));
    }
    // No label is made for an empty body, and _body stays null.
    if (bodyHeight > 0)
        if (auto b = Label::create(_bodyText, kFont, 19, {kPanelWidth - 40, kBodyHeight}, TextHAlign::Center,
                                   TextVAlign::Center)) {
            b->setPosition(centre.x, top - kMargin - kTitleHeight - kTitleGap - bodyHeight / 2);
            _body = addChild(std::move(b));
        }
    // The centre of the first row, hence the half row height. In the 300 high panel that is 150 -
    // 24 - 50 - 16 - 26 = 34 above the middle, and the next rows follow at -28 and -90.
    float y = top - kMargin - kTitleHeight - kTitleGap - bodyHeight - kRowHeight / 2;
    for (const Row& r : _rows) {
        // The row is a holder of the row's size (its touch area), the plate and the text on it.
        auto holder = Node::create();
        holder->setContentSize({kRowWidth, kRowHeight});
        holder->setAnchorPoint({0.5f, 0.5f});
        holder->setPosition(centre.x, y);
        Node* node = addChild(std::move(holder));
        if (auto plate = Sprite::create("common/plate_n.png")) {
            plate->setScale(kRowWidth / plate->contentSize().width, kRowHeight / plate->contentSize().height);
            plate->setPosition(kRowWidth / 2, kRowHeight / 2);
            if (!r.enabled) plate->setOpacity(90);
            node->addChild(std::move(plate));
        }
        if (auto l = Label::create(r.text, kFont, 20, {kRowWidth - 20, kRowHeight}, TextHAlign::Center,
                                   TextVAlign::Center)) {
            l->setPosition(kRowWidth / 2, kRowHeight / 2);
            l->setColor(r.enabled ? colors::white : colors::gray);
            node->addChild(std::move(l));
        }
        // Added even when the plate or the label could not be made, so that index i means the same
        // row here and in _rows.
        _rowNodes.push_back(node);
        y -= kRowHeight + kRowGap;
    }
}

// Changes the text in place without a new layout, so a longer text has to fit the box made in
// build. With no body label only the stored text changes.
void HostOverlay::setBody(const std::string& text) {
    _bodyText = text;
    if (_body) _body->setString(text);
}

// An index out of range throws std::out_of_range through at(), here and in rowBox.
Vec2 HostOverlay::rowCentre(size_t i) const {
    const Node* n = _rowNodes.at(i);
    return n->convertToWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
}

Rect HostOverlay::titleBox() const {
    return _title ? _title->worldBoundingBox() : Rect{};
}

Rect HostOverlay::rowBox(size_t i) const {
    return _rowNodes.at(i)->worldBoundingBox();
}

int HostOverlay::rowAt(Vec2 world) const {
    for (size_t i = 0; i < _rowNodes.size(); ++i) {
        Size s = _rowNodes[i]->contentSize();
        // The point is taken into the row's own space, so the test follows wherever the row is
        // drawn. A point in the gap between two rows hits neither and gives -1.
        if (Rect(0, 0, s.width, s.height).containsPoint(_rowNodes[i]->convertToNodeSpace(world)))
            return int(i);
    }
    return -1;
}

bool HostOverlay::touchBegan(Touch& touch) {
    _pressed = rowAt(touch.location());
    // Claimed even off the rows, so the touch goes no further to the game.
    return true;
}

void HostOverlay::touchEnded(Touch& touch) {
    int at = rowAt(touch.location());
    // The test for -1 has to stay: a tap that starts and ends beside the rows has at equal to
    // _pressed, both -1, and would index _rows with it.
    if (at < 0 || at != _pressed) return;
    _pressed = -1;
    const Row& r = _rows[size_t(at)];
    if (!r.enabled || !r.fn) return;
    // Copied because closing may destroy the overlay and _rows with it while the function still
    // runs. For the same reason no member is touched after the call.
    auto fn = r.fn;  // the row's action usually closes this overlay
    fn();
}

void HostOverlay::onExit() {
    Layer::onExit();
    // Moved into a local first, so the call-back runs at most once and survives if it leads to
    // this overlay's destruction. A moved-from std::function has no specified content, hence the
    // explicit null. The call comes last, after the base class has finished its own exit.
    if (auto gone = std::move(_onGone)) {
        _onGone = nullptr;
        gone();
    }
}
