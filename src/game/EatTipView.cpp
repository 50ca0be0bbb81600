/*
 * Shows the cards of one capture pile enlarged in a bubble that points at the pile. create() gives
 * nothing for an empty pile, which init() relies on when it reads the first and last card;
 * layout() does the arithmetic and init() puts the sprites where it says.
 */
#include "game/EatTipView.h"

#include <algorithm>
#include <cstdio>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "game/PaeNode.h"

using namespace engine;

namespace {
constexpr float kCellW = 42, kCellH = 67, kScreenW = 480;
}

std::unique_ptr<EatTipView> EatTipView::create(int side, const std::vector<PaeNode*>& cards) {
    if (cards.empty()) return nullptr;
    auto v = std::make_unique<EatTipView>(side, cards);
    if (!v->init()) return nullptr;
    return v;
}

EatTipView::Layout EatTipView::layout(int side, int n, Vec2 first, Vec2 last, float tailHeight) {
    Layout l;
    // Ten cells of 42 fill a row. Dividing by 420.1 keeps a full last row from adding an empty
    // one: 20 cards give 840 / 420.1 + 1 = 2.99, cut to 2 rows, and 21 give 3.
    if (static_cast<float>(n) * kCellW > 420) {
        l.columns = 10;
        l.rows = static_cast<int>(static_cast<float>(n) * kCellW / 420.1f + 1);
    } else {
        l.columns = n;
        l.rows = 1;
    }
    l.bubbleW = static_cast<float>(l.columns) * kCellW + 16;
    l.bubbleH = static_cast<float>(l.rows) * kCellH + 16;
    const float cx = (first.x + last.x) / 2;
    const float ty = side == 0 ? first.y + 33 : first.y - tailHeight - 33;
    l.tail = {cx, ty};
    const float by = side == 0 ? ty + tailHeight : ty - l.bubbleH;
    // Only the bubble is held inside the screen; the tail stays over the pile. At ten columns the
    // bubble is 436 wide, so its centre can move only between 218 and 262.
    const float bx = std::clamp(cx, l.bubbleW / 2, kScreenW - l.bubbleW / 2);
    l.bubble = {bx, by};
    // y grows upwards, so the first row of cells is the bottom one.
    for (int i = 0; i < n; ++i)
        l.cells.push_back({bx - l.bubbleW / 2 + 8 + static_cast<float>(i % l.columns) * kCellW,
                           by + 8 + static_cast<float>(i / l.columns) * kCellH});
    return l;
}

bool EatTipView::init() {
    if (!OOPopup::init()) return false;
    auto tail = Sprite::create("game/tail.png");
    const float tailH = tail ? tail->contentSize().height : 0;
    const Layout l = layout(_side, static_cast<int>(_cards.size()), _cards.front()->position(),
                            _cards.back()->position(), tailH);
    if (auto* b = addChild(Sprite::create("game/eat_tip.png"))) {
        b->setAnchorPoint({0.5f, 0});
        b->setPosition(l.bubble);
        const Size s = b->contentSize();
        if (s.width > 0 && s.height > 0) b->setScale(l.bubbleW / s.width, l.bubbleH / s.height);
    }
    if (tail) {
        tail->setAnchorPoint({0.5f, 0});
        tail->setFlipY(_side != 0);
        tail->setPosition(l.tail);
        addChild(std::move(tail), 1);
    }
    for (size_t i = 0; i < _cards.size(); ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "game/pae/l/%d.png", _cards[i]->paeNo());
        if (auto* c = addChild(Sprite::create(name), 2)) {
            c->setAnchorPoint({0, 0});
            c->setPosition(l.cells[i]);
            const Size s = c->contentSize();
            if (s.width > 0 && s.height > 0) c->setScale(kCellW / s.width, kCellH / s.height);
        }
    }
    return true;
}

bool EatTipView::touchBegan(Touch&) {
    close();
    return true;
}
