#include "game/OpponentSeat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

using namespace engine;

// Index: building | who sits there | hand and turn | blinking and talking | for tests

namespace {

constexpr int kPortraits = 375;  // game/seat/1..375; the endless passes wrap around the ladder
constexpr float kArt = 0.5f;     // the seat's pictures are drawn at twice their size on the table

// Where the backs fan out: left of the portrait, under the name, their middle at this point.
constexpr float kBacksX = 407, kBacksY = 689;  // the middle of the fan's lower edge
constexpr float kBackStep = 4.8f;              // ten backs span about 56 units
constexpr float kBackTurn = 5.0f;              // degrees between neighbours of the fan

// The human's light runs along the top of the hand's upper row, under the human's captures.
constexpr float kHandLeft = 0, kHandRight = 326, kHandLightY = 206;

constexpr float kBackFoot = 0.1f;  // the backs turn about this height of theirs, near the lower edge

// A back's place in the fan of `n`: a fan held in one hand, centred under the name, each card turned
// a little more than the one on its left and lifted towards the middle, so the count reads at a
// glance as cards in a hand.
struct FanPlace {
    Vec2 foot;
    float rotation;
};

FanPlace fanPlace(int i, int n) {
    const float off = static_cast<float>(i) - (static_cast<float>(n) - 1) / 2;
    return {{kBacksX + off * kBackStep, kBacksY - 0.08f * off * off}, off * kBackTurn};
}

std::string numbered(const char* pattern, int n) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// A slow breathing of the opacity, forever, never faint enough to miss; idle-friendly (the window
// slows it when nothing else moves).
std::unique_ptr<RepeatForever> breathing() {
    return RepeatForever::create(Sequence::create(FadeTo::create(0.55f, 150), FadeTo::create(0.55f, 255)));
}

engine::Rect unite(const engine::Rect& a, const engine::Rect& b) {
    if (a.size.width <= 0) return b;
    if (b.size.width <= 0) return a;
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
}

}  // namespace

// ======================================================================================= building ====

void OpponentSeat::build(Node& screen, int z) {
    _seat = screen.addChild(Node::create(), z);
    if (!_seat) return;
    _glow = _seat->addChild(Sprite::create("game/seat/glow.png"), 0);
    if (_glow) {
        _glow->setPosition(kPortraitX, kPortraitY);
        _glow->setScale(kArt);
        _glow->setVisible(false);
    }
    for (int i = 0; i < kMaxBacks; ++i) {
        _backs[i] = _seat->addChild(Sprite::create("game/seat/back.png"), 2 + i);
        if (!_backs[i]) continue;
        _backs[i]->setScale(kArt);
        // Turned about their lower edge, the way cards held in one hand open at the top.
        _backs[i]->setAnchorPoint({0.5f, kBackFoot});
        _backs[i]->setVisible(false);
    }
    _handLight = screen.addChild(Sprite::create("game/seat/hand_light.png"), z);
    if (_handLight) {
        const float w = _handLight->contentSize().width;
        _handLight->setPosition((kHandLeft + kHandRight) / 2, kHandLightY);
        _handLight->setScale(w > 0 ? (kHandRight - kHandLeft) / w : 1, kArt);
        _handLight->setVisible(false);
    }
    _myTurn = screen.addChild(Sprite::create("game/seat/my_turn.png"), z);
    if (_myTurn) {
        _myTurn->setScale(kArt);
        _myTurn->setAnchorPoint({0, 0.5f});
        _myTurn->setPosition(kHandRight + 2, kHandLightY);
        _myTurn->setVisible(false);
    }
    layOutBacks(0);
}

void OpponentSeat::buildPortrait() {
    for (Sprite** s : {&_face, &_name})
        if (*s) (*s)->removeFromParent();
    if (_level) _level->removeFromParent();
    _face = _eyes = _mouth = _name = nullptr;
    _level = nullptr;
    if (!_seat) return;
    // Over the backs: the fan's right end tucks under the portrait, as cards held by the one sitting there.
    _face = _seat->addChild(Sprite::create(numbered("game/seat/%d.png", _number)), 20);
    if (_face) {
        _face->setPosition(kPortraitX, kPortraitY);
        _face->setScale(kArt);
        // The overlays cover the portrait exactly and show only while the eyes close or the mouth opens.
        for (Sprite** s : {&_eyes, &_mouth}) {
            *s = _face->addChild(
                Sprite::create(numbered(s == &_eyes ? "game/seat/%d_i.png" : "game/seat/%d_m.png", _number)));
            if (!*s) continue;
            (*s)->setAnchorPoint({0, 0});
            (*s)->setVisible(false);
        }
    }
    _name = _seat->addChild(Sprite::create(numbered("game/seat/%d_n.png", _number)), 1);
    if (_name) {
        // Right-aligned in its picture, towards the portrait.
        _name->setAnchorPoint({1, 0.5f});
        _name->setScale(kArt);
        _name->setPosition(kPortraitX - kPortraitSize / 2 - 2, 721);
    }
    _level = _seat->addChild(
        Label::create("", "Roboto-Medium.ttf", 11, {40, 13}, TextHAlign::Center, TextVAlign::Center), 21);
    if (_level) {
        _level->setColor({255, 226, 138});
        _level->enableStroke({20, 24, 29}, 2);
        // On the lower rim of the portrait, like a name plate.
        _level->setPosition(kPortraitX, kPortraitY - kPortraitSize / 2 + 5);
    }
}

// ================================================================================ who sits there ====

void OpponentSeat::seatOpponent(int opponentId) {
    const int m = opponentId % kPortraits;
    const int number = (m < 0 ? m + kPortraits : m) + 1;
    if (_level) _level->setString("Lv." + std::to_string(opponentId + 1));
    if (number == _number && _face) return;
    _number = number;
    buildPortrait();
    if (_level) _level->setString("Lv." + std::to_string(opponentId + 1));
    // Each opponent blinks in a rhythm of its own, the same every time it sits down.
    _random = ScreenRandom(0x9E3779B97F4A7C15ULL ^ static_cast<unsigned long long>(number));
    startBlinking();
}

// ================================================================================= hand and turn ====

void OpponentSeat::follow(bool turnStarted, int player) {
    const H2& h = _match.state();
    int n = -_offFan;
    for (int c : h.playerPaes[1])
        if (c != 99) ++n;
    if (n != _shownBacks) layOutBacks(n);
    if (turnStarted) showCue(player == 1 ? Cue::Computer : Cue::Human);
}

void OpponentSeat::clearTurn() {
    _offFan = 0;
    showCue(Cue::None);
    follow(false, 0);
}

void OpponentSeat::layOutBacks(int n) {
    n = std::clamp(n, 0, kMaxBacks);
    _shownBacks = n;
    for (int i = 0; i < kMaxBacks; ++i) {
        Sprite* b = _backs[i];
        if (!b) continue;
        b->setVisible(i < n);
        if (i >= n) continue;
        const FanPlace f = fanPlace(i, n);
        b->setPosition(f.foot);
        b->setRotation(f.rotation);
    }
}

void OpponentSeat::leaveFan(int cards) {
    _offFan += cards;
    follow(false, 0);
}

OpponentSeat::BackPose OpponentSeat::backPose(int index, int count) const {
    const FanPlace f = fanPlace(std::clamp(index, 0, std::max(0, count - 1)), std::max(count, 1));
    Size size{13, 19};
    if (_backs[0]) size = {_backs[0]->contentSize().width * kArt, _backs[0]->contentSize().height * kArt};
    // The backs turn about a point low on their middle line; the centre lies above it along the turn.
    const float rise = (0.5f - kBackFoot) * size.height;
    const float a = f.rotation * 3.14159265f / 180;
    return {{f.foot.x + rise * std::sin(a), f.foot.y + rise * std::cos(a)}, f.rotation, size};
}

void OpponentSeat::showCue(Cue cue) {
    if (cue == _cue) return;
    _cue = cue;
    auto set = [](Sprite* s, bool on) {
        if (!s) return;
        s->stopAllActions();
        s->setOpacity(255);
        s->setVisible(on);
        if (on) s->runAction(breathing());
    };
    set(_glow, cue == Cue::Computer);
    // The name lights up in gold with the glow; on the human's turn the portrait steps back into
    // the shade, so the two cues differ at a glance and never both call for the eye.
    if (_name) _name->setColor(cue == Cue::Computer ? Color3B{255, 214, 90} : colors::white);
    const Color3B face = cue == Cue::Human ? Color3B{165, 165, 165} : colors::white;
    for (Sprite* s : {_face, _eyes, _mouth})
        if (s) s->setColor(face);
    set(_handLight, cue == Cue::Human);
    if (_myTurn) _myTurn->setVisible(cue == Cue::Human);
}

// ========================================================================= blinking and talking ====

void OpponentSeat::startBlinking() {
    if (!_eyes) return;
    // Eight blinks between 1.8 and 5.3 seconds apart, one in five of them double, then the same
    // eight again: regular blinking reads as a machine, this as a person.
    FiniteActionList seq;
    for (int k = 0; k < 8; ++k) {
        seq.push_back(DelayTime::create(1.8f + static_cast<float>(_random.next() % 3500) / 1000.0f));
        seq.push_back(Show::create());
        seq.push_back(DelayTime::create(0.13f));
        seq.push_back(Hide::create());
        if (_random.next() % 5 == 0) {
            seq.push_back(DelayTime::create(0.12f));
            seq.push_back(Show::create());
            seq.push_back(DelayTime::create(0.11f));
            seq.push_back(Hide::create());
        }
    }
    _eyes->runAction(RepeatForever::create(Sequence::create(std::move(seq))));
}

void OpponentSeat::talk() {
    ++_talks;
    if (!_mouth) return;
    _mouth->stopAllActions();
    // A few syllables: open and shut, a little unevenly, for about as long as a call shows.
    FiniteActionList seq;
    for (float open : {0.09f, 0.12f, 0.08f, 0.13f, 0.1f}) {
        seq.push_back(Show::create());
        seq.push_back(DelayTime::create(open));
        seq.push_back(Hide::create());
        seq.push_back(DelayTime::create(0.07f));
    }
    _mouth->runAction(Sequence::create(std::move(seq)));
}

// ===================================================================================== for tests ====

int OpponentSeat::backsShown() const {
    int n = 0;
    for (const Sprite* b : _backs)
        if (b && b->isVisible()) ++n;
    return n;
}

bool OpponentSeat::glowShown() const {
    return _glow && _glow->isVisible();
}

bool OpponentSeat::handLightShown() const {
    return _handLight && _handLight->isVisible() && _myTurn && _myTurn->isVisible();
}

bool OpponentSeat::mouthOpen() const {
    return _mouth && _mouth->isVisible();
}

bool OpponentSeat::talking() const {
    return _mouth && _mouth->hasActions();
}

bool OpponentSeat::eyesClosed() const {
    return _eyes && _eyes->isVisible();
}

std::string OpponentSeat::nameFile() const {
    return _name ? numbered("game/seat/%d_n.png", _number) : "";
}

std::string OpponentSeat::levelText() const {
    return _level ? _level->string() : "";
}

engine::Rect OpponentSeat::area() const {
    engine::Rect r;
    for (const Node* n :
         {static_cast<const Node*>(_face), static_cast<const Node*>(_name), static_cast<const Node*>(_level)})
        if (n) r = unite(r, n->worldBoundingBox());
    for (const Sprite* b : _backs)
        if (b && b->isVisible()) r = unite(r, b->worldBoundingBox());
    return r;
}

engine::Rect OpponentSeat::handLightArea() const {
    return _handLight ? _handLight->worldBoundingBox() : engine::Rect{};
}

engine::Rect OpponentSeat::myTurnTagArea() const {
    return _myTurn ? _myTurn->worldBoundingBox() : engine::Rect{};
}
