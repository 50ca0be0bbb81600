/*
 * Builds a playing card from layered children (a face, two backs, two shadows, a dimming cover and
 * three marks) and switches them on and off as the card turns, lifts or becomes playable. create()
 * attaches the children, and the setters rely on that having happened. The action builders return
 * work that runs later on the card through a raw pointer, so the card must outlive the actions.
 * Touches arrive through the director's dispatcher once the card is registered. The landing
 * markers are shared between cards: the first landing creates them, and initShare() forgets them.
 */
#include "game/PaeNode.h"

#include <cstdio>

#include "engine/ActionGroup.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/OrbitCamera.h"
#include "engine/TextureCache.h"
#include "game/GameState.h"

using namespace engine;

namespace {

constexpr float kFaceScale = 0.51f;

// The landing markers are shared by every card and live on the board layer; initShare() forgets them
// when a new match clears that layer.
// In GameState::state, so the process reset forgets them.
Sprite*& gPutOn = GameState::state.putOn;
Sprite* (&gPutEmpty)[3] = GameState::state.putEmpty;

std::string faceFile(int paeNo) {
    char name[40];
    std::snprintf(name, sizeof name, "game/pae/l/%d.png", paeNo);
    return name;
}

std::unique_ptr<ColorLayer> blackBox(uint8_t alpha) {
    return ColorLayer::create({0, 0, 0, alpha}, PaeNode::kWidth, PaeNode::kHeight);
}

// A shadow picture is placed by its centre, as the card's layout names it.
void centreBox(Node* box, float cx, float cy) {
    if (box) box->setPosition(cx, cy);
}

// A soft rounded shadow with its edge faded out; a card that lifts casts it further and fainter.
std::unique_ptr<Sprite> softShadow(uint8_t opacity) {
    auto s = Sprite::create("game/pae/shadow.png");
    if (s) s->setOpacity(opacity);
    return s;
}

}  // namespace

std::function<bool()> PaeNode::isEventProcess;

std::unique_ptr<PaeNode> PaeNode::create(int paeNo, int touchPriority) {
    auto node = std::make_unique<PaeNode>(paeNo, touchPriority);
    // The constructor makes no children, so this must run before the card is used: setOpen(),
    // setMyPae() and others dereference _cover without a null check.
    node->createSpecials();
    return node;
}

void PaeNode::initShare() {
    // Only the pointers are dropped; the sprites belong to their layer. If they stayed set after
    // the layer freed its children, the next landing would touch dead sprites.
    gPutOn = nullptr;
    for (auto*& s : gPutEmpty) s = nullptr;
}

PaeNode::PaeNode(int paeNo, int touchPriority) : _paeNo(paeNo), _touchPriority(touchPriority) {
    setContentSize({kWidth, kHeight});
    // The card's position is its middle, which throwEndEffect() relies on when it measures
    // downwards from position().
    setAnchorPoint({0.5f, 0.5f});
}

PaeNode::~PaeNode() {
    // The dispatcher was given a raw pointer to this card, so it has to be withdrawn before the
    // memory goes.
    if (Director* d = Director::get()) d->touchDispatcher().removeDelegate(this);
}

void PaeNode::createSpecials() {
    _face = addChild(Sprite::create(faceFile(_paeNo)));
    if (_face) {
        _face->setScale(kFaceScale);
        _face->setPosition(kWidth / 2, kHeight / 2);
        // Mirrored in advance, because an open card is itself drawn with a squash of -1 and the
        // two mirrorings cancel out.
        _face->setFlipX(true);
        _face->setVisible(false);
    }
    _giriBack = addChild(Sprite::create("game/pae/l/giri3.png"));
    if (_giriBack) {
        _giriBack->setScale(1 / 0.637f, 1 / 0.67f);
        _giriBack->setPosition(kWidth / 2, kHeight / 2);
    }
    _singleBack = addChild(Sprite::create("game/pae/l/giri.png"));
    if (_singleBack) {
        _singleBack->setScale(kFaceScale);
        _singleBack->setPosition(kWidth / 2, kHeight / 2);
        _singleBack->setVisible(false);
    }
    // The shadows fall a little to the lower right of the card, as under a lamp above the table.
    _dropShadow = addChild(softShadow(200), -100);
    // When the picture is missing, a fully transparent box takes its place, so later code can
    // show, hide and move the shadow without a null check.
    if (!_dropShadow) _dropShadow = addChild(blackBox(0), -100);
    centreBox(_dropShadow, 57, 68);
    _dropShadow->setVisible(false);
    _liftShadow = addChild(softShadow(150), -200);
    if (!_liftShadow) _liftShadow = addChild(blackBox(0), -200);
    centreBox(_liftShadow, 60, 64);
    _liftShadow->setVisible(false);
    // The cover lies above the face and backs but below the marks at 11, so dimming a card leaves
    // its marks bright.
    _cover = addChild(blackBox(128), 10);
    _cover->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "game/pae/%d.png", i);
        _marks[i] = addChild(Sprite::create(name), 11);
        if (!_marks[i]) continue;
        _marks[i]->setVisible(false);
        _marks[i]->setScale(1.4f);
        _marks[i]->setAnchorPoint({0.5f, 1});
        _marks[i]->setPosition(kWidth / 2, kHeight);
    }
    if (_marks[2]) {
        _marks[2]->setAnchorPoint({1, 1});
        // The content width is unscaled while the mark is drawn at 1.4. For a picture 20 wide, the
        // right edge lies at 29 and the left edge at 29 - 28 = 1.
        _marks[2]->setPosition(_marks[2]->contentSize().width + 9, kHeight);
    }
}

void PaeNode::setPaeNo(int paeNo) {
    if (paeNo == _paeNo) return;
    _paeNo = paeNo;
    if (!_face) return;
    // If the new picture can't be loaded, the face keeps its previous texture.
    if (auto tex = Director::get()->textures().addImage(faceFile(paeNo))) _face->setTexture(tex);
}

void PaeNode::setOpen(bool open) {
    _open = open;
    if (_face) _face->setVisible(open);
    if (_giriBack) _giriBack->setVisible(!open);
    // Closing makes both backs visible; a later setGiriUp() leaves just one of them showing.
    if (_singleBack) _singleBack->setVisible(!open);
    _cover->setVisible(false);
    if (open) {
        // Seen from behind: the mirrored face reads right, and the shadows must still fall to the
        // lower right once the whole card is mirrored.
        setOrbitSquash(-1);
        // Each shadow's x is mirrored about 51: 57 becomes 45, and 60 becomes 42. The heights stay
        // the same.
        centreBox(_dropShadow, 45, 68);
        centreBox(_liftShadow, 42, 64);
    }
}

void PaeNode::setGiriUp(bool up) {
    // On an open card this would bring a back into view together with the face.
    if (_open) return;
    if (_giriBack) _giriBack->setVisible(!up);
    if (_singleBack) _singleBack->setVisible(up);
}

void PaeNode::setMyPae(bool mine) {
    _myPae = mine;
    setTouchEnabled(mine);
    // A card that stops being playable also loses its marks and dimming. The mission mark is
    // hidden too, though _mission keeps its value.
    if (!mine) {
        for (auto* m : _marks)
            if (m) m->setVisible(false);
        _cover->setVisible(false);
    }
}

void PaeNode::setTouchEnabled(bool on) {
    Director* d = Director::get();
    // The flag makes repeated calls harmless, with one registration at a time. Without a director
    // it stays unchanged, so a later call can still register the card.
    if (!d || on == _touchOn) return;
    _touchOn = on;
    if (on)
        d->touchDispatcher().addDelegate(this, _touchPriority, true);
    else
        d->touchDispatcher().removeDelegate(this);
}

// Type 0 or 1 shows the mark of that index and any other value hides both; the mission mark is
// left alone. Card 50 with type 0 shows neither mark, but its cover still follows the argument.
void PaeNode::setMarkType(int type, bool cover) {
    const bool special = _paeNo >= 48 && _paeNo <= 51;  // bonus and blank cards have no month marks
    if (_marks[0]) _marks[0]->setVisible(!special && type == 0);
    if (_marks[1]) _marks[1]->setVisible(!special && type == 1);
    _cover->setVisible(cover);
}

void PaeNode::setDisable(bool cover) {
    _cover->setVisible(cover);
}

void PaeNode::setMission(bool mission) {
    _mission = mission;
    if (_marks[2]) _marks[2]->setVisible(mission);
}

bool PaeNode::isCovered() const {
    return _cover->isVisible();
}

int PaeNode::markShown() const {
    for (int i = 0; i < 2; ++i)
        if (_marks[i] && _marks[i]->isVisible()) return i;
    return -1;
}

bool PaeNode::touchHits(const Vec2& world) const {
    const Vec2 p = convertToNodeSpace(world);
    return Rect(0, 0, kWidth, kHeight).containsPoint(p);
}

bool PaeNode::touchBegan(Touch& touch) {
    if (!_myPae || !isVisible()) return false;
    // An unset gate lets touches through; a gate that is set must return true. Returning false
    // leaves the touch unclaimed by this card.
    if (isEventProcess && !isEventProcess()) return false;
    if (!touchHits(touch.location())) return false;
    if (_handler) _handler(this);
    return true;
}

void PaeNode::onExit() {
    Sprite::onExit();
    // _myPae is not cleared here, so a card put back on screen receives touches again only after
    // setTouchEnabled(true).
    setTouchEnabled(false);
}

// ================================================================================== actions ====

std::unique_ptr<FiniteTimeAction> PaeNode::flipAction(float duration, bool) {
    // The card turns over in one step at the start; the delay then holds up the rest of a sequence
    // for the full duration.
    return Sequence::create(openAction(), DelayTime::create(duration));
}

std::unique_ptr<FiniteTimeAction> PaeNode::flipAction2(float duration, bool toRight) {
    const float half = duration / 2;
    const float delta = toRight ? 90.0f : -90.0f;
    // The face is swapped while the card is edge-on and the change can't be seen. With a duration
    // of 0.4, a right flip turns from 0 to 90 degrees in 0.2 seconds, then from 90 to 180. A left
    // flip goes from 0 to -90, then continues from the equivalent 270 down to 180.
    return Sequence::create(OrbitCamera::create(half, 1, 0, 0, delta, 0, 0), openAction(),
                            OrbitCamera::create(half, 1, 0, toRight ? 90.0f : 270.0f, delta, 0, 0));
}

std::unique_ptr<FiniteTimeAction> PaeNode::openAction() {
    return CallFunc::create([this] {
        // Half-way through a camera flip the squash is 0; keep it for the second half to animate.
        const float squash = orbitSquash();
        setOpen(!_open);
        // A flat card keeps the value setOpen() has just chosen: 1 becomes -1 on opening. In
        // mid-flip, a squash of 0 is put back, as -1 would flash the card at full width.
        setOrbitSquash(squash == 1 || squash == -1 ? orbitSquash() : squash);
    });
}

std::unique_ptr<FiniteTimeAction> PaeNode::giriUpAction() {
    return CallFunc::create([this] { setGiriUp(true); });
}

// The flag and its picture change together, so the shadow actions go through here.
void PaeNode::setShadowFlag(bool back, bool on) {
    (back ? _shadowBack : _shadow) = on;
    (back ? _liftShadow : _dropShadow)->setVisible(on);
}

std::unique_ptr<FiniteTimeAction> PaeNode::showShadow() {
    return CallFunc::create([this] { setShadowFlag(false, true); });
}
std::unique_ptr<FiniteTimeAction> PaeNode::hideShadow() {
    return CallFunc::create([this] { setShadowFlag(false, false); });
}
std::unique_ptr<FiniteTimeAction> PaeNode::showShadowBack() {
    return CallFunc::create([this] { setShadowFlag(true, true); });
}
std::unique_ptr<FiniteTimeAction> PaeNode::hideShadowBack() {
    return CallFunc::create([this] { setShadowFlag(true, false); });
}
std::unique_ptr<FiniteTimeAction> PaeNode::reZOrder() {
    // The change is relative, so each run sinks the card further: from 500 to 100, then to -300.
    return CallFunc::create([this] { setZOrder(zOrder() - 400); });
}

std::unique_ptr<FiniteTimeAction> PaeNode::throwEndEffect(bool onCard) {
    // The action lasts as long as the marker shows, so whatever follows a landing in a sequence
    // waits for it: one flash on a card, three frames on an empty place.
    return Sequence::create(
        CallFunc::create([this, onCard] {
            // The markers join the parent of the first card to land, and later cards place them by
            // their own position(), so landing cards need to share that layer.
            Node* layer = parent();
            if (!layer) return;
            if (!gPutOn) {
                gPutOn = layer->addChild(Sprite::create("game/pae/put_on.png"), 250);
                for (int i = 0; i < 3; ++i) {
                    char name[40];
                    std::snprintf(name, sizeof name, "game/pae/put_on_empty%d.png", i);
                    gPutEmpty[i] = layer->addChild(Sprite::create(name), 250);
                }
                for (Sprite* s : {gPutOn, gPutEmpty[0], gPutEmpty[1], gPutEmpty[2]})
                    if (s) s->setVisible(false);
            }
            const Vec2 at = position();
            // A fifth of the card's drawn height, so the marker sits below the middle by an amount
            // that shrinks with the card.
            const float d = scaleY() * kHeight / 5;
            if (onCard) {
                if (!gPutOn) return;
                // A flash still running from an earlier landing would otherwise hide the marker
                // too soon for this one.
                gPutOn->stopAllActions();
                gPutOn->setPosition(at.x + 10, at.y - d);
                gPutOn->runAction(Sequence::create(Show::create(), DelayTime::create(0.15f), Hide::create()));
                return;
            }
            if (!gPutEmpty[0] || !gPutEmpty[1] || !gPutEmpty[2]) return;
            // The three frames run one after another on the first marker's clock.
            Sprite* a = gPutEmpty[0];
            Sprite* b = gPutEmpty[1];
            Sprite* c = gPutEmpty[2];
            for (Sprite* s : {a, b, c}) {
                s->stopAllActions();
                s->setPosition(at.x, at.y - d);
            }
            // The first frame shows from 0 to 0.08 seconds, the second to 0.16 and the third to
            // 0.24. Stopping the first marker's actions therefore stops the whole chain.
            a->runAction(Sequence::create(Show::create(), DelayTime::create(0.08f), Hide::create(),
                                          CallFunc::create([b] { b->setVisible(true); }),
                                          DelayTime::create(0.08f), CallFunc::create([b, c] {
                                              b->setVisible(false);
                                              c->setVisible(true);
                                          }),
                                          DelayTime::create(0.08f),
                                          CallFunc::create([c] { c->setVisible(false); })));
        }),
        DelayTime::create(onCard ? kPutOnSeconds : kPutEmptySeconds));
}

int PaeNode::landingMarkersShown() {
    int n = 0;
    // Markers not yet created, or forgotten by initShare(), are null and count as zero.
    for (Sprite* s : {gPutOn, gPutEmpty[0], gPutEmpty[1], gPutEmpty[2]}) n += s && s->isVisible();
    return n;
}
