#include "widgets/OOLoadingIndicator.h"

#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "widgets/WidgetsState.h"

using namespace engine;

OOLoadingIndicator*& OOLoadingIndicator::_current = WidgetsState::state.loading;
Sprite*& OOLoadingIndicator::_indicator = WidgetsState::state.loadingSpin;

OOLoadingIndicator* OOLoadingIndicator::run(const std::string& image, Node* parent, float scale,
                                            float speed) {
    if (!parent) return nullptr;
    auto spinner = Sprite::create(image);
    if (!spinner) return nullptr;
    stop();
    Size win = Director::get()->winSize();
    auto layer = std::make_unique<OOLoadingIndicator>();
    layer->setContentSize(win);
    // 1-2. Served first (priority 0) and swallowing: nothing else sees a touch meanwhile.
    layer->setTouchPriority(kPriority);
    layer->setSwallowsTouches(true);
    layer->setTouchEnabled(true);
    layer->registerWithTouchDispatcher();
    // 3. The image in the middle.
    spinner->setPosition(win.width / 2, win.height / 2);
    spinner->setScale(scale);
    _indicator = layer->addChild(std::move(spinner));
    // 4. The layer turns about the screen centre, so the image spins in place.
    float turn = speed > 0 ? 1.0f / speed : 1.0f;
    layer->runAction(RepeatForever::create(RotateBy::create(turn, 360)));
    _current = parent->addChild(std::move(layer), kZOrder);
    return _current;
}

void OOLoadingIndicator::stop() {
    if (!_current) return;
    OOLoadingIndicator* c = _current;
    _current = nullptr;
    _indicator = nullptr;
    c->removeFromParent();
}

bool OOLoadingIndicator::touchBegan(Touch&) {
    return true;
}

void OOLoadingIndicator::onExit() {
    Layer::onExit();
    setTouchEnabled(false);
    // Leaving with its screen (a scene change mid-request) must not leave a dangling current.
    if (_current == this) {
        _current = nullptr;
        _indicator = nullptr;
    }
}

OOLoadingIndicator::~OOLoadingIndicator() {
    if (_current == this) {
        _current = nullptr;
        _indicator = nullptr;
    }
}
