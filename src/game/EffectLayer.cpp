/*
 * Plays the match's call-outs, such as captures, card sets, go, stop and the mission, as sprites
 * on this layer. run() picks one method by effect number; the method starts its sounds and queues
 * action sequences without waiting for them. run() then starts a timer of duration() seconds,
 * after which end() clears the layer and calls the caller's continuation. The turn therefore goes
 * on by that timer and not by the sprites' actions. DR is the time factor the methods multiply
 * into their sequences, and _afterFour carries the four of a kind over to the go or stop that
 * follows it.
 */
#include "game/EffectLayer.h"

#include <cstdio>

#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animation.h"
#include "engine/AtlasLabel.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "game/BoardLayout.h"
#include "game/EventVoice.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "rules/H2Effect.h"

using namespace engine;

// Index: common part | jjok, bbuk, ddadak, bbuk pile, bomb, sweep | kwang, godori, ribbons, warnings |
// nagari, four of a kind, go, stop | mission

namespace {

// The buffer holds 63 characters and snprintf cuts off the rest. The format has to fit the
// argument types of the overload, since nothing checks it here.
std::string fmt(const char* f, int v) {
    char b[64];
    std::snprintf(b, sizeof b, f, v);
    return b;
}
std::string fmt(const char* f, const char* s) {
    char b[64];
    std::snprintf(b, sizeof b, f, s);
    return b;
}
std::string fmt(const char* f, const char* s, int v) {
    char b[64];
    std::snprintf(b, sizeof b, f, s, v);
    return b;
}

// Accepts a null node and then drops the actions, so a caller can pass on a sprite that was not
// created without testing it first.
template <class... A>
void runSeq(Node* n, std::unique_ptr<A>... actions) {
    if (n) n->runAction(Sequence::create(std::move(actions)...));
}

// The go, stop and nagari flash: a soft round light opening from the word's line and fading as it
// grows, so the board shows through it the whole time.
void softFlash(Sprite* flash, float seconds, float largest) {
    if (!flash) return;
    flash->setScale(0.5f);
    flash->setOpacity(230);
    // The growth takes the whole time while the fade waits for the first 30 percent. For go, 0.5 *
    // 0.7 gives 0.35 seconds, of which the last 0.245 fade.
    runSeq(flash, Spawn::create(
                      EaseExponentialOut(ScaleTo::create(seconds, largest)),
                      Sequence::create(DelayTime::create(seconds * 0.3f), FadeOut::create(seconds * 0.7f))));
}

}  // namespace

// ==================================================================================== common part ====

std::unique_ptr<EffectLayer> EffectLayer::create() {
    return std::make_unique<EffectLayer>();
}

// Seconds from the start of an effect to end(), written as its length times its time factor. The
// factor must equal the DR the effect runs with, and the length must cover its longest sequence,
// because end() removes the sprites whether they are finished or not. The bomb's word takes 0.3 +
// 0.5 + 0.3 = 1.1 units, which at 0.7 is 0.77 seconds.
float EffectLayer::duration(int effect) {
    switch (effect) {
        case H2E_JJOK:
            return 0.4f * 1.4f;
        case H2E_BBUK:
            return 0.76f * 1.4f;
        case H2E_DDADAK:
            return 0.3f * 1.4f;
        case H2E_EAT_JABBUK:
        case H2E_EAT_BBUK:
            return 0.09f * 1.4f;
        case H2E_CHOOSE:
        case H2E_QUIET6:
        case H2E_SHAKE:
            return 0;
        case H2E_BOMB:
            return 1.1f * 0.7f;
        case H2E_SSUL:
            return 0.72f * 1.4f;
        case H2E_KWANG3:
        case H2E_KWANG4:
        case H2E_KWANG5:
        case H2E_GODORI:
            return 1.2f * 0.7f;
        case H2E_CHONGDAN:
        case H2E_HONGDAN:
        case H2E_CHODAN:
            return 1.4f * 0.7f;
        case H2E_ALERT_GODORI:
        case H2E_ALERT_CHONGDAN:
        case H2E_ALERT_HONGDAN:
        case H2E_ALERT_CHODAN:
            return 0.6f * 1.4f;
        case H2E_NAGARI:
            return 1.0f * 1.4f;
        case H2E_CHONGTONG:
            return 2.1f * 0.7f;
        case H2E_GO:
            return 0.8f * 0.7f;
        case H2E_STOP:
            return 0.5f * 0.7f;
        case H2E_MISSION:
            // The 0.4 is not scaled because the mission opens with a fixed wait of 0.3 seconds.
            // Its cards need 0.3 + 1.37 * 1.4 = 2.218 seconds, within the 2.458 given here.
            return 0.4f + 1.47f * 1.4f;
        case H2E_NONE:
            return 0.014f;
        default:
            return 0;
    }
}

void EffectLayer::run(int effect, std::function<void()> done, int value) {
    // Set again for each run, since several effects change it to 0.7 and leave it there.
    DR = 1.4f;
    // One effect at a time: a run() before the previous end() would overwrite a continuation that
    // has not been called yet, and that one would never run.
    _done = std::move(done);
    if (effect < 0 || effect > H2E_NONE) {
        // Never asked for by the screen; rather than leave the turn hanging, finish on the next frame.
        runSeq(this, DelayTime::create(0), CallFunc::create([this] { end(); }));
        return;
    }
    _running = true;
    _lastEffect = effect;
    // `value` has two meanings: for the two bbuk captures it is the board slot, for kwang, the
    // warnings, the four of a kind and go it is the player, 0 for the human and 1 for the
    // computer. The other effects ignore it.
    const int player = value;
    switch (effect) {
        case H2E_JJOK:
            jjok();
            break;
        case H2E_BBUK:
            bbuk();
            break;
        case H2E_DDADAK:
            ddadak();
            break;
        case H2E_EAT_JABBUK:
        case H2E_EAT_BBUK:
            eatBbuk(value);
            break;
        case H2E_BOMB:
            bomb();
            break;
        case H2E_SSUL:
            ssul();
            break;
        case H2E_KWANG3:
        case H2E_KWANG4:
        case H2E_KWANG5:
            // Gives 3, 4 or 5, which holds only while the three kwang effects are numbered one
            // after the other.
            kwang(effect - H2E_KWANG3 + 3, player);
            break;
        case H2E_GODORI:
            godori();
            break;
        case H2E_CHONGDAN:
        case H2E_HONGDAN:
        case H2E_CHODAN:
            dan(effect);
            break;
        case H2E_ALERT_GODORI:
        case H2E_ALERT_CHONGDAN:
        case H2E_ALERT_HONGDAN:
        case H2E_ALERT_CHODAN:
            alert(effect, player);
            break;
        case H2E_NAGARI:
            nagari();
            break;
        case H2E_CHONGTONG:
            chongtong(player);
            break;
        case H2E_GO:
            go(player);
            break;
        case H2E_STOP:
            stop();
            break;
        case H2E_MISSION:
            mission();
            break;
        default:
            break;  // choose, shake and none show nothing
    }
    // The timer runs beside the sequences started above, not after them. Effects of length 0 also
    // pass through it, so that they finish by the same path through end().
    runSeq(this, DelayTime::create(duration(effect)), CallFunc::create([this] { end(); }));
}

// The continuation may start the next effect at once. That is why the flag, the old sprites and
// _done are all dealt with before the call: done afterwards, the clean-up would wipe the new
// effect's sprites and its continuation.
void EffectLayer::end() {
    _running = false;
    removeAllChildren();
    auto fn = std::move(_done);
    _done = nullptr;
    if (fn) fn();
}

// The layer owns the sprite, so the returned pointer is good only until end() removes the
// children. It is null when there was no sprite to add; callers test for that, and the effect then
// goes on without this piece.
Sprite* EffectLayer::picture(const std::string& file, float x, float y, int z) {
    Sprite* s = addChild(Sprite::create(file), z);
    if (s) s->setPosition(x, y);
    return s;
}

Sprite* EffectLayer::frame(const std::string& name, float x, float y, int z) {
    Sprite* s = addChild(Sprite::createWithSpriteFrameName(name), z);
    if (s) s->setPosition(x, y);
    return s;
}

void EffectLayer::playSound(const std::string& name) {
    if (Prefs::sound) Director::get()->audio().playEffect("bgm/" + name + ".ogg");
}

// The suffix follows the player's chosen character, so each voice name needs both a _W and an _M
// recording.
void EffectLayer::playVoice(const std::string& name) {
    if (Prefs::sound)
        Director::get()->audio().playEffect("effect/" + name + (Player::useCharac ? "_W" : "_M") + ".ogg");
}

bool EffectLayer::humanTurn() const {
    // Without a match to ask, the turn counts as the human's.
    return !_match || _match->humanTurn();
}

// ================================================= jjok, bbuk, ddadak, bbuk pile, bomb, sweep ====

void EffectLayer::jjok() {
    playSound("jok");
    EventVoice::callOut(humanTurn(), "voice_jjok");
    Sprite* sheet = frame("jjok_1", 240, 480);
    if (sheet) {
        std::vector<std::string> names;
        for (int i = 1; i <= 12; ++i) names.push_back(fmt("jjok_%d", i));
        sheet->setScale(2);
        sheet->setVisible(false);
        // Hidden until its turn, then twelve frames: 0.02 + 12 * 0.02 = 0.26 units, well inside
        // the 0.4 of this effect.
        runSeq(sheet, DelayTime::create(0.02f * DR), Show::create(),
               Animate::create(Animation::fromFrameNames(names, 0.02f * DR)), Hide::create());
    }
    if (Sprite* text = frame("jjok_text", 240, 480, 1)) {
        text->setVisible(false);
        text->setOpacity(0);
        // The word jumps to twice its size and keeps it while it fades: it leaves, it does not shrink.
        runSeq(text, Show::create(),
               Spawn::create(EaseBounceOut(ScaleTo::create(0.05f * DR, 2)), FadeIn::create(0.05f * DR)),
               DelayTime::create(0.2f * DR),
               Spawn::create(ScaleBy::create(0.05f * DR, 1), FadeOut::create(0.05f * DR)));
    }
}

void EffectLayer::bbuk() {
    playSound("bbuk");
    EventVoice::callOut(humanTurn(), "voice_bbuk");
    for (int i = 0; i < 3; ++i) {
        // Three cards pile up 0.04 units apart, each one 30 further right, 30 lower and 0.2
        // larger: the first at (150, 520) and scale 0.6, the last at (210, 460) and full size.
        Sprite* c = picture("game/effect/bbuk/pae.png", 150 + 30.0f * i, 520 - 30.0f * i, i);
        if (!c) continue;
        c->setVisible(false);
        c->setScale(0.6f + 0.2f * i);
        runSeq(c, DelayTime::create(0.04f * i * DR), Show::create());
    }
    // The star spins behind the burst that carries the word, never over it.
    if (Sprite* word = picture("game/effect/bbuk/bbuk.png", 240, 400, 2))
        word->runAction(RotateBy::create(0.16f * DR, 90));
    if (Sprite* burst = picture("game/effect/bbuk/burst.png", 275, 355, 3)) {
        burst->setVisible(false);
        // The burst appears at 0.16 units, the moment the quarter turn started above is complete.
        runSeq(burst, DelayTime::create(0.16f * DR), Show::create());
    }
    if (Prefs::vibration && _stage) {
        // The whole match screen shakes three times, each time less, each way at random. The
        // jolts stay small (at most kBbukShakeMost points): beyond the table there is only the
        // black of the window, and a lurch of a tenth of the screen bares it like a broken frame.
        for (int m = 0; m < 3; ++m) {
            // The three jolts have 5/5, 3/5 and 1/5 of the largest size.
            const float a = kBbukShakeMost * (5 - 2.0f * m) / 5;
            // One step of a linear congruential generator, kept in a member so that the sequence
            // goes on from one effect to the next. The sign is taken from bit 16 because the
            // lowest bit of such a generator merely alternates.
            _shakeRand = _shakeRand * 1103515245 + 12345;
            const float rx = ((_shakeRand >> 16) % 2) ? 1.0f : -1.0f;
            _shakeRand = _shakeRand * 1103515245 + 12345;
            const float ry = ((_shakeRand >> 16) % 2) ? 1.0f : -1.0f;
            // Each jolt goes out and back in 0.08 + 0.08 = 0.16 units, exactly the spacing of the
            // start delays, so the jolts follow one another without overlapping. Each pair of
            // moves cancels out, which leaves the screen where it was. The actions belong to
            // _stage, so end() does not cut them off; the last one finishes at 0.48 units, before
            // the effect's 0.76.
            runSeq(_stage, DelayTime::create(0.16f * m * DR),
                   EaseBounceOut(MoveBy::create(0.08f * DR, {a * rx, a * ry})),
                   EaseBounceOut(MoveBy::create(0.08f * DR, {-a * rx, -a * ry})));
        }
    }
}

void EffectLayer::ddadak() {
    playSound("dadak_com");
    EventVoice::callOut(humanTurn(), "voice_ddadak");
    // A burst under the two hops gives the double catch the weight of a 쪽 or a bomb.
    if (Sprite* burst = picture("game/effect/ddadak/burst.png", 240, 420, 0)) {
        burst->setScale(0.4f);
        burst->setOpacity(0);
        runSeq(burst,
               Spawn::create(EaseBounceOut(ScaleTo::create(0.08f * DR, 1)), FadeIn::create(0.08f * DR)),
               DelayTime::create(0.16f * DR), FadeOut::create(0.06f * DR));
    }
    Sprite* one = addChild(Sprite::create("game/effect/ddadak/1.png"), 1);
    Sprite* two = addChild(Sprite::create("game/effect/ddadak/2.png"), 1);
    if (one) {
        // Each picture stands half its own width from x = 240, so the two meet at the middle of
        // the screen whatever their sizes.
        one->setPosition(240 - one->contentSize().width / 2, 400);
        const float h = one->contentSize().height / 2;
        runSeq(one, MoveBy::create(0.1f * DR, {0, h}), MoveBy::create(0.1f * DR, {0, -h}));
    }
    if (two) {
        two->setPosition(240 + two->contentSize().width / 2, 400);
        const float h = two->contentSize().height / 2;
        // The second picture waits while the first one rises, then rises while that one falls. It
        // lands at 0.1 + 0.1 + 0.1 = 0.3 units, the full length of the effect.
        runSeq(two, DelayTime::create(0.1f * DR), MoveBy::create(0.1f * DR, {0, h}),
               MoveBy::create(0.1f * DR, {0, -h}));
    }
}

void EffectLayer::eatBbuk(int slot) {
    // slotOrigin() does not check its index, so anything outside the twelve slots is shown at slot
    // 0.
    if (slot < 0 || slot > 11) slot = 0;
    const engine::Vec2 at = BoardLayout::slotOrigin(slot);
    const float X = at.x, Y = at.y;
    Sprite* horz = picture("game/effect/eat_bbuk/cross_horz.png", X - 32.5f, Y - 49);
    Sprite* vert = picture("game/effect/eat_bbuk/cross_vert.png", X, Y - 49);
    for (Sprite* s : {horz, vert}) {
        if (!s) continue;
        const Size sz = s->contentSize();
        // Stretches the bars to 2400 points across and 4000 points up, whatever the picture size.
        // A picture without a size keeps scale 1 instead of dividing by zero.
        if (s == horz)
            s->setScale(sz.width > 0 ? 2400 / sz.width : 1, 1.9f);
        else
            s->setScale(1.4f, sz.height > 0 ? 4000 / sz.height : 1);
        s->setVisible(false);
        // The shrink to a tenth has to come before Show, or the full bar would flash up first. The
        // horizontal bar goes from 2400 points to 240, back to 2400 in 0.04 units, then down to
        // 480 while it fades in 0.05. Together that is the 0.09 of duration().
        runSeq(s, ScaleBy::create(0, 0.1f), Show::create(), ScaleBy::create(0.04f * DR, 10),
               Spawn::create(ScaleBy::create(0.05f * DR, 0.2f), FadeOut::create(0.05f * DR)));
    }
}

void EffectLayer::bomb() {
    // Has to come before the sequences are built: the factor is multiplied into the times when an
    // action is created, so a later change would not reach it.
    DR = 0.7f;
    playSound("bomb");
    EventVoice::callOut(humanTurn(), "voice_bomb");
    if (Sprite* sheet = frame("bomb_1", 240, 480)) {
        std::vector<std::string> names;
        for (int i = 1; i <= 12; ++i) names.push_back(fmt("bomb_%d", i));
        sheet->setScale(2);
        sheet->setVisible(false);
        runSeq(sheet, DelayTime::create(0.05f * DR), Show::create(),
               Animate::create(Animation::fromFrameNames(names, 0.05f * DR)), Hide::create());
    }
    if (Sprite* text = frame("bomb_text", 240, 400, 1)) {
        text->setOpacity(0);
        runSeq(text, Spawn::create(EaseBounceIn(ScaleTo::create(0.3f * DR, 2)), FadeIn::create(0.3f * DR)),
               DelayTime::create(0.5f * DR),
               Spawn::create(ScaleTo::create(0.3f * DR, 1), FadeOut::create(0.3f * DR)));
    }
}

void EffectLayer::ssul() {
    playSound("ssle_com");
    EventVoice::callOut(humanTurn(), "voice_ssul");
    if (Sprite* anim = picture("game/effect/ssul/1.png", 240, 480)) {
        Animation a;
        // These frames are separate files and not part of a sprite sheet, so the animation is put
        // together by hand. A file that does not load is left out, which makes the animation 0.05
        // units shorter.
        for (int i = 1; i <= 12; ++i)
            if (auto t = Director::get()->textures().addImage(fmt("game/effect/ssul/%d.png", i)))
                a.frames.push_back(SpriteFrame::whole(t));
        a.delayPerUnit = 0.05f * DR;
        a.restoreOriginalFrame = true;
        anim->setVisible(false);
        runSeq(anim, DelayTime::create(0.05f * DR), Show::create(), Animate::create(a), Hide::create());
    }
    if (Sprite* word = picture("game/effect/ssul/ssul.png", 240, 480, 1)) {
        word->setVisible(false);
        word->setScale(0.2f);
        runSeq(word, DelayTime::create(0.02f * DR), Show::create(),
               EaseBounceOut(ScaleTo::create(0.05f * DR, 1)), DelayTime::create(0.1f * DR),
               EaseBounceOut(ScaleTo::create(0.05f * DR, 1)));
    }
}

// ============================================================== kwang, godori, ribbons, warnings ====

void EffectLayer::kwang(int n, int player) {
    DR = 0.7f;
    // The human's set is called by the voice of the chosen character, the computer's by a plain
    // sound. godori() and dan() do the same.
    if (humanTurn())
        playVoice(fmt("voice_%d_gwang", n));
    else
        playSound("gwang_com");
    if (player != 0 && player != 1) player = 0;
    int cards[5];
    int count = 0;
    if (_match) {
        // Shown in card order; the match's own list keeps its order (the screen changes no state).
        int sorted[5];
        for (int i = 0; i < 5; ++i) sorted[i] = _match->state().eatKwang[player][i];
        H2::sortPaes(sorted, 5);
        // 99 marks an empty place. Stopping at n keeps the cards within the fan row for n. Fewer
        // may be found, and without a match there are none: the flare, the number and the word
        // then play alone.
        for (int i = 0; i < 5 && count < n; ++i)
            if (sorted[i] != 99) cards[count++] = sorted[i];
    }
    // For each card the turn in degrees, then the x and y offset. The first index is n - 3, so n
    // must be 3, 4 or 5, as run() passes it.
    static const float kFan[3][5][3] = {
        {{-8, -100, -14}, {0, 0, 0}, {8, 100, -14}},
        {{-15, -100, -14}, {-6, -35, -2}, {6, 35, -2}, {15, 100, -14}},
        {{-15, -118, -15}, {-8, -60, -4}, {0, 0, 0}, {8, 60, -4}, {15, 118, -15}},
    };
    for (int i = 0; i < count; ++i) {
        Sprite* c = picture(fmt("game/pae/l/%d.png", cards[i]), 240, 480, i);
        if (!c) continue;
        const float* f = kFan[n - 3][i];
        const bool middle = (n % 2 == 1) && i == n / 2;
        c->setScale(0.7956f);
        c->setVisible(false);
        // The cards start on one spot, spread out, wait, and fold back by the exact opposite turn
        // and move before they hide. That takes 0.1 + 0.1 + 0.7 + 0.1 = 1.0 of the 1.2 units.
        runSeq(c, DelayTime::create(0.1f * DR), Show::create(),
               Spawn::create(RotateBy::create(0.1f * DR, f[0]), MoveBy::create(0.1f * DR, {f[1], f[2]})),
               DelayTime::create(middle ? 0.9f * DR - 0.2f * DR : 0.7f * DR),
               Spawn::create(RotateBy::create(0.1f * DR, -f[0]), MoveBy::create(0.1f * DR, {-f[1], -f[2]})),
               Hide::create());
    }
    if (Sprite* sun = picture("game/effect/kwang/sun_white.png", 240, 400, 10)) {
        sun->setScale(0, 0);
        sun->setOpacity(0);
        // Grows wide while it gets flatter, from 3 by 0.5 to 10 by 0.1, so the light ends as a
        // thin streak.
        runSeq(sun, DelayTime::create(0.4f * DR),
               Spawn::create(ScaleTo::create(0.15f * DR, 3, 0.5f), FadeIn::create(0.15f * DR)),
               Spawn::create(ScaleTo::create(0.15f * DR, 10, 0.1f), FadeOut::create(0.15f * DR)));
    }
    Sprite* num = addChild(Sprite::create(fmt("game/effect/kwang/%d.png", n)), 11);
    Sprite* word = addChild(Sprite::create("game/effect/kwang/kwang.png"), 11);
    for (Sprite* s : {num, word}) {
        if (!s) continue;
        const float w = s->contentSize().width / 2;
        // Number and word meet at x = 240, each half its own width away from it, so a wider number
        // picture needs no other layout.
        s->setPosition(s == num ? 240 - w : 240 + w, 400);
        s->setScale(s == num ? 3.0f : 2.0f);
        s->setOpacity(0);
        s->setVisible(false);
        runSeq(s, DelayTime::create(0.3f * DR), Show::create(),
               Spawn::create(ScaleTo::create(0.1f * DR, 1), FadeIn::create(0.1f * DR)),
               DelayTime::create(0.6f * DR),
               Spawn::create(ScaleTo::create(0.1f * DR, 2), FadeOut::create(0.1f * DR)), Hide::create());
    }
}

void EffectLayer::godori() {
    DR = 0.7f;
    if (humanTurn())
        playVoice("voice_godori");
    else
        playSound("godori_com");
    // The three sprites start at different times but end together at 1.2 units, the length of the
    // effect: the sun with 0.3 + 0.4 + 0.4 + 0.1, the bird with 0.3 + 0.2 + 0.5 + 0.2, the word
    // with 0.1 + 0.2 + 0.7 + 0.2. A change to one step has to be made up for in the same sequence.
    if (Sprite* sun = picture("game/effect/godori/sun.png", 240, 480)) {
        sun->setScale(0);
        sun->setOpacity(0);
        sun->setVisible(false);
        runSeq(sun, DelayTime::create(0.3f * DR), Show::create(),
               Spawn::create(ScaleTo::create(0.4f * DR, 0.6f), FadeIn::create(0.4f * DR)),
               ScaleTo::create(0.4f * DR, 1.2f),
               Spawn::create(ScaleTo::create(0.1f * DR, 1.4f), FadeOut::create(0.1f * DR)));
    }
    if (Sprite* bird = picture("game/effect/godori/bird.png", 240, 480, 1)) {
        bird->setScale(1.5f);
        bird->setOpacity(0);
        bird->setVisible(false);
        runSeq(bird, DelayTime::create(0.3f * DR), Show::create(),
               Spawn::create(ScaleTo::create(0.2f * DR, 1), FadeIn::create(0.2f * DR)),
               DelayTime::create(0.5f * DR),
               Spawn::create(ScaleTo::create(0.2f * DR, 1.5f), FadeOut::create(0.2f * DR)));
    }
    if (Sprite* word = picture("game/effect/godori/godori.png", 240, 320, 2)) {
        word->setScale(0);
        word->setOpacity(0);
        word->setVisible(false);
        runSeq(word, DelayTime::create(0.1f * DR), Show::create(),
               Spawn::create(ScaleTo::create(0.2f * DR, 1), FadeIn::create(0.2f * DR)),
               DelayTime::create(0.7f * DR),
               Spawn::create(ScaleTo::create(0.2f * DR, 0), FadeOut::create(0.2f * DR)));
    }
}

void EffectLayer::dan(int effect) {
    DR = 0.7f;
    static const char* kNames[3] = {"chongdan", "hongdan", "chodan"};
    static const char* kVoices[3] = {"voice_chung_dan", "voice_hong_dan", "voice_cho_dan"};
    // Index into both tables, which must stay in the order of the effect numbers: chongdan,
    // hongdan, chodan.
    const int i = effect - H2E_CHONGDAN;
    if (humanTurn())
        playVoice(kVoices[i]);
    else
        playSound("godori_com");
    const char* s = kNames[i];
    // The burst and the word are drawn at the size they are shown: the burst stamps in with an
    // overshoot and turns slowly, the word drops onto it from a little above its size.
    if (Sprite* back = frame(fmt("%s_%d", s, 11), 240, 400)) {
        back->setVisible(false);
        back->setScale(0.3f);
        // 0.18 + 0.07 + 0.9 + 0.25 = 1.4 units, so the burst fills the effect's whole time and is
        // gone just as end() clears the layer.
        runSeq(back, Show::create(), EaseExponentialOut(ScaleTo::create(0.18f * DR, 1.15f)),
               ScaleTo::create(0.07f * DR, 1), RotateBy::create(0.9f * DR, 20), FadeOut::create(0.25f * DR));
    }
    if (Sprite* anim = frame(fmt("%s_%d", s, 1), 240, 320, 1)) {
        std::vector<std::string> names;
        for (int k = 1; k <= 10; ++k) names.push_back(fmt("%s_%d", s, k));
        anim->setScale(1.6f);
        anim->setVisible(false);
        runSeq(anim, DelayTime::create(0.3f * DR), Show::create(),
               Animate::create(Animation::fromFrameNames(names, 0.05f * DR)), Hide::create());
    }
    if (Sprite* text = frame(fmt("%s_text", s), 240, 400, 2)) {
        text->setVisible(false);
        text->setScale(1.5f);
        text->setOpacity(0);
        runSeq(text, DelayTime::create(0.5f * DR), Show::create(),
               Spawn::create(EaseBounceOut(ScaleTo::create(0.2f * DR, 1)), FadeIn::create(0.1f * DR)),
               DelayTime::create(0.45f * DR), FadeOut::create(0.2f * DR));
    }
}

void EffectLayer::alert(int effect, int player) {
    playSound("alert");
    if (player != 0 && player != 1) player = 0;
    // 0 to 3 for godori, chongdan, hongdan and chodan. The `lists` table below relies on the same
    // order.
    const int set = effect - H2E_ALERT_GODORI;
    const float Y = player == 1 ? 720 : 360;
    const float X = set == 0 ? 100 : 177;
    auto box = ColorLayer::create({0, 0, 0, 30}, 104, 79);
    if (ColorLayer* b = addChild(std::move(box))) {
        // Both boxes come to rest with their lower edge at Y - 79, after a slide of 50 points: the
        // human's rises from 231 to 281, the computer's drops from 691 to 641.
        const float startY = player == 0 ? Y - 129 : Y - 29;
        b->setPosition(X, startY);
        b->setOpacity(0);
        // A faint shade behind the two cards: the score band under it stays readable.
        runSeq(b, Spawn::create(FadeTo::create(0.2f * DR, 30), MoveTo::create(0.2f * DR, {X, Y - 79})));
    }
    if (Sprite* a = picture("game/effect/alert/alert.png", X, Y, 2)) {
        a->setAnchorPoint({0, 1});
        a->setVisible(false);
        runSeq(a, DelayTime::create(0.2f * DR), Show::create(), Blink::create(0.4f * DR, 3));
    }
    if (!_match) return;
    const H2& h = _match->state();
    const int* lists[4] = {h.eatGodori[player], h.eatChongDan[player], h.eatHongDan[player],
                           h.eatChoDan[player]};
    // The box has room for two cards, so only the first two entries of the list are looked at; 99
    // is an empty place.
    for (int i = 0; i < 2; ++i) {
        const int card = lists[set][i];
        if (card == 99) continue;
        if (Sprite* c = picture(fmt("game/pae/l/%d.png", card), X + 9 + 46.0f * i, Y - 7, 1)) {
            c->setScale(0.209866f, 0.220738f);
            c->setAnchorPoint({0, 1});
            c->setVisible(false);
            runSeq(c, DelayTime::create(0.2f * DR), Show::create());
        }
    }
}

// ============================================================ nagari, four of a kind, go, stop ====

void EffectLayer::nagari() {
    playSound("nagari");
    _afterFour = false;  // both players' fours: nobody decides, the deal is void
    softFlash(picture("game/effect/impact.png", 240, 480, 0), 0.8f * DR, 7);
    if (Sprite* word = addChild(Sprite::create("game/effect/nagari.png"), 1)) {
        // Half the word's width beyond the right edge, so it starts fully out of sight. It is in
        // place after 0.9 of the effect's 1.0 units.
        word->setPosition(480 + word->contentSize().width / 2, 480);
        word->runAction(EaseBounceOut(MoveTo::create(0.9f * DR, {240, 480})));
    }
}

void EffectLayer::chongtong(int player) {
    DR = 0.7f;
    playSound("chongtong");
    _afterFour = true;  // the go or stop that follows is the four of a kind's decision
    if (player != 0 && player != 1) player = 0;
    int m = 1;
    if (_match) {
        const H2& h = _match->state();
        const int month = h.checkPresident[player][0];
        // Outside 1 to 12 the month stays 1, which keeps the card numbers below within 0 to 47.
        // Each month has four cards in a row: month 3 gives 4 * 2 + i, that is 8 to 11.
        if (month >= 1 && month <= 12) m = month;
    }
    static const float kFan[4][3] = {{-40, -120, -55}, {-15, -50, -20}, {15, 50, -20}, {40, 120, -55}};
    for (int i = 0; i < 4; ++i) {
        if (Sprite* c = picture(fmt("game/pae/l/%d.png", 4 * (m - 1) + i), 240, 600, 2)) {
            c->setScale(0.663f);
            runSeq(c, DelayTime::create(0.1f * DR),
                   Spawn::create(RotateBy::create(0.3f * DR, kFan[i][0]),
                                 MoveBy::create(0.3f * DR, {kFan[i][1], kFan[i][2]})));
        }
    }
    // A carrier for the two word pictures, so that one scale action moves both, while the fades
    // run on each picture. Both sequences follow the same times, 0.5 + 0.1 + 1.3 + 0.1 = 2.0 of
    // the 2.1 units, and have to be changed together.
    if (Sprite* holder = picture("common/none.png", 240, 400, 3)) {
        const Size hs = holder->contentSize();
        for (int k = 0; k < 2; ++k) {
            if (Sprite* img = holder->addChild(Sprite::create(fmt("game/effect/president/%d.png", k)))) {
                const float w = img->contentSize().width / 2;
                img->setPosition(k == 0 ? 25 - w : 25 + w, hs.height / 2);
                img->setOpacity(0);
                runSeq(img, DelayTime::create(0.5f * DR), FadeIn::create(0.1f * DR),
                       DelayTime::create(1.3f * DR), FadeOut::create(0.1f * DR));
            }
        }
        holder->setVisible(false);
        holder->setScale(3);
        runSeq(holder, DelayTime::create(0.5f * DR), Show::create(), ScaleTo::create(0.1f * DR, 1),
               DelayTime::create(1.3f * DR), ScaleTo::create(0.1f * DR, 3), Hide::create());
    }
    // Depth -1 puts the light behind the cards (2) and the words (3); in kwang() the same picture
    // lies in front of the cards.
    if (Sprite* sun = picture("game/effect/kwang/sun_white.png", 240, 400, -1)) {
        sun->setScale(0, 0);
        sun->setOpacity(0);
        runSeq(sun, DelayTime::create(0.6f * DR),
               Spawn::create(ScaleTo::create(0.15f * DR, 3, 0.5f), FadeIn::create(0.15f * DR)),
               Spawn::create(ScaleTo::create(0.15f * DR, 10, 0.1f), FadeOut::create(0.15f * DR)));
    }
}

void EffectLayer::go(int player) {
    DR = 0.7f;
    if (player != 0 && player != 1) player = 0;
    int g = 1;
    if (_match) {
        const H2& h = _match->state();
        g = h.goCount[player];
        // The human's own go (also the go on after a four of a kind in the human's hand) is spoken
        // up to the seventh; the computer's go, and the human's beyond seven, get the call sound.
        if (player == 0 && h.goCount[0] >= 1 && h.goCount[0] <= 7) {
            playVoice(fmt("voice_%dgo", h.goCount[0]));
            if (h.goCount[0] == 3) {
                // The pause before the second announcement depends on which voice is speaking. The
                // callback keeps `this`, so the layer must still exist when the screen runs it.
                const float wait = Player::useCharac ? 1.0f : 2.0f;
                // The announcement outlives the effect, so it runs on the screen, not on this layer.
                runSeq(_stage, DelayTime::create(wait),
                       CallFunc::create([this] { playVoice("voice_double_from_now"); }));
            }
        } else {
            playSound("opposite_go_call");
            if (player == 1) EventVoice::announce(false);
        }
    }
    // The four of a kind's decision is used up here; left set, a later stop() would take its
    // speaker from nowChongtong.
    _afterFour = false;
    softFlash(picture("game/effect/impact.png", 240, 400, 1), 0.5f * DR, 7);
    Node* count = nullptr;
    float countW = 0;
    // Ten is put together from the pictures of 1 and 0, because go/10.png holds the word and not
    // the number. The digits meet at x = 0 of an otherwise empty carrier, one anchored on its
    // right edge and the other on its left.
    if (g == 10) {
        count = picture("common/none.png", 480, 400, 3);
        if (count) {
            const float hh = count->contentSize().height / 2 - 20;
            if (Sprite* one = count->addChild(Sprite::create("game/effect/go/1.png"))) {
                one->setAnchorPoint({1, 0.5f});
                one->setPosition(0, hh);
                countW += one->contentSize().width;
            }
            if (Sprite* zero = count->addChild(Sprite::create("game/effect/go/0.png"))) {
                zero->setAnchorPoint({0, 0.5f});
                zero->setPosition(0, hh);
                countW += zero->contentSize().width;
            }
        }
    } else {
        // Single digits only: below 1 the picture of 1 is shown, above 10 the picture of 9.
        count = picture(fmt("game/effect/go/%d.png", g < 1 ? 1 : (g > 9 ? 9 : g)), 480, 400, 3);
        if (count) countW = count->contentSize().width;
    }
    Sprite* word = picture("game/effect/go/10.png", 480 + countW + (g == 10 ? 20.0f : 10.0f), 400, 3);
    // Both move by the same distance, so the word keeps its gap to the number. The number comes to
    // rest at 480 - 312 = 168, after 0.5 of the 0.8 units.
    for (Node* n : {count, static_cast<Node*>(word)})
        if (n) runSeq(n, DelayTime::create(0.1f * DR), EaseBounceOut(MoveBy::create(0.4f * DR, {-312, 0})));
}

void EffectLayer::stop() {
    DR = 0.7f;
    if (_match) {
        const H2& h = _match->state();
        // After a four of a kind the decision belongs to the player named by nowChongtong,
        // otherwise to the one whose turn it is. The flag must be read here before it is cleared
        // below.
        const bool computer = _afterFour ? h.nowChongtong != 0 : h.now == 1;
        EventVoice::callOut(!computer, "voice_stop");
    }
    softFlash(picture("game/effect/impact.png", 240, 480, 0), 0.4f * DR, 7);
    _afterFour = false;
    if (Sprite* word = addChild(Sprite::create("game/effect/stop.png"), 1)) {
        word->setScale(0.8f);
        word->setPosition(480 + word->contentSize().width / 2, 480);
        word->runAction(EaseBounceOut(MoveTo::create(0.45f * DR, {240, 480})));
    }
}

// ======================================================================================== mission ====

void EffectLayer::mission() {
    Sprite* panel = picture("popup/stone_bg0.png", 240, 400);
    if (!panel || !_match) return;
    const H2& h = _match->state();
    const Size ps = panel->contentSize();
    panel->setVisible(false);
    if (auto* t = panel->addChild(Label::create("이번판 미션", "Roboto-Medium.ttf", 28, {400, 60},
                                                TextHAlign::Center, TextVAlign::Center))) {
        t->setColor({251, 210, 3});
        t->enableStroke({251, 210, 3}, 1.0f);
        t->setPosition(ps.width / 2, ps.height - 30);
    }
    // '/' comes just before '0' in ASCII, so the sign and the digits can sit side by side in the
    // atlas, with '/' as its first character.
    if (auto* mul = panel->addChild(AtlasLabel::create(fmt("/%d", h.missionDoubles[h.selMission]),
                                                       "game/mission/double_num2.png", 60, 81, '/'))) {
        mul->setAnchorPoint({0.5f, 0.5f});
        mul->setPosition(350, 240);
        mul->setVisible(false);
        mul->setScale(0.5f);
        mul->setOpacity(0);
        // Waits 0.3 seconds like the panel and then takes 0.2 + 0.07 + 0.07 + 0.76 + 0.07 + 0.07 =
        // 1.24 units. The panel's 0.07 + 1.1 + 0.07 comes to the same, so the two vanish together.
        runSeq(mul, DelayTime::create(0.2f * DR + 0.3f), Show::create(),
               Spawn::create(ScaleTo::create(0.07f * DR, 1.2f), FadeIn::create(0.07f * DR)),
               ScaleTo::create(0.07f * DR, 1), DelayTime::create(0.76f * DR),
               ScaleTo::create(0.07f * DR, 1.2f),
               Spawn::create(ScaleTo::create(0.07f * DR, 0), FadeOut::create(0.07f * DR)));
    }
    // The panel is pressed flat while it is still hidden, so that Show reveals nothing until it
    // unfolds upwards and downwards from its middle line.
    runSeq(panel, DelayTime::create(0.3f), ScaleTo::create(0, 1, 0),
           CallFunc::create([this] { playSound("mission_popup"); }), Show::create(),
           ScaleTo::create(0.07f * DR, 1, 1), DelayTime::create(1.1f * DR),
           ScaleTo::create(0.07f * DR, 1, 0));
    // The panel folds away as its cards fly out of it to the mission corner (and the multiplier
    // just before), so no empty panel is left standing while they travel.
    const bool sub = h.selMission != 0;
    // Selection 0 is the main mission with four cards 96 apart; any other is a sub mission with
    // three cards 124 apart.
    const int n = sub ? 3 : 4;
    const float spacing = sub ? 124.0f : 96.0f;
    // The cards are children of the layer, not of the panel, so the folding panel does not squash
    // them. Their places on it therefore have to be converted to layer coordinates.
    const float x0 = 240 - ps.width / 2, y0 = 400 - ps.height / 2;  // the panel's corner on the layer
    for (int i = 0; i < n; ++i) {
        const int card = sub ? h.subMission[i][0] : h.mainMission[i][0];
        if (card == 99) continue;
        Sprite* c = picture(fmt("game/pae/l/%d.png", card), x0 + spacing / 2 + 44 + spacing * i, y0 + 130, 2);
        if (!c) continue;
        c->setScale(0.4335f * 0.5f);
        c->setOpacity(0);
        c->setVisible(false);
        // The table gives the point a card hangs from, while the sprite is placed by its centre,
        // 21 to the right and 33 below: place 0 at (336, 160) becomes (357, 127).
        const Vec2 dest{BoardLayout::missionXY[i][0] + 21, BoardLayout::missionXY[i][1] - 33};
        // Grows from half size to 0.4335, rests for 1.0 unit, then flies for 0.2 units with two
        // full turns, so that it lands upright.
        runSeq(c, DelayTime::create(0.1f * DR + 0.3f), Show::create(),
               Spawn::create(ScaleBy::create(0.07f * DR, 2), FadeIn::create(0.07f * DR)),
               DelayTime::create(1.0f * DR),
               Spawn::create(MoveTo::create(0.2f * DR, dest), RotateBy::create(0.2f * DR, 720),
                             ScaleTo::create(0.2f * DR, 0.2295f)),
               CallFunc::create([this] {
                   // Runs once for each card that lands, up to four times in one effect, and not
                   // at all when no card was shown. The receiver has to cope with repeated calls.
                   if (onMissionShown) onMissionShown();
               }));
    }
}
