/*
 * Builds a tick box from two images and flips it on release; _state holds the truth and the mark's
 * visibility follows it through setCheck.
 */
#include "widgets/OOCheckBox.h"

#include "engine/Sprite.h"
#include "widgets/WidgetsState.h"

std::string& OOCheckBox::_commonClickSound = WidgetsState::state.checkBoxClickSound;

std::unique_ptr<OOCheckBox> OOCheckBox::create(const std::string& background, const std::string& mark,
                                               bool state, engine::Vec2 markAt, int priority) {
    auto c = std::make_unique<OOCheckBox>(priority);
    if (!c->initWithImage(background)) return nullptr;
    auto m = engine::Sprite::create(mark);
    if (!m) return nullptr;
    m->setPosition(markAt);
    c->addChild(std::move(m), 0, kCheckTag);
    // Needs the mark already added, as setCheck finds it by tag.
    c->setCheck(state);
    c->setTouchEnabled(true);
    return c;
}

void OOCheckBox::setCheck(bool on) {
    _state = on;
    if (engine::Node* m = getChildByTag(kCheckTag)) m->setVisible(on);
}

void OOCheckBox::touchEnded(engine::Touch& touch) {
    if (!isVisible()) return;
    if (touchHits(touch)) {
        _state = !_state;
        if (auto fn = _onChanged) fn(_state, this);  // a copy: the call-back may replace itself
        playClickSound(_clickSound, _commonClickSound);
        // Reads _state again, so a call-back's own setCheck wins: a tap makes it true, the
        // call-back sets false, and the mark stays hidden.
        setCheck(_state);
    }
    scaleTo(1);
}
