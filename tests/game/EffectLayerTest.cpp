// Each effect ends after its own time with its call-back, clears its pictures, and asks for its sound.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "GameFixture.h"
#include "engine/Audio.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "rules/H2Effect.h"

using namespace game_test;

namespace {

struct EffectCase {
    int effect;
    int arg;
    float seconds;      // from run() to the call-back
    const char* sound;  // asked for at the start ("" for none)
};

const EffectCase kEffects[] = {
    {H2E_JJOK, 0, 0.56f, "bgm/jok.ogg"},
    {H2E_BBUK, 0, 1.064f, "bgm/bbuk.ogg"},
    {H2E_DDADAK, 1, 0.42f, "bgm/dadak_com.ogg"},
    {H2E_EAT_BBUK, 3, 0.126f, ""},
    {H2E_CHOOSE, 0, 0, ""},
    {H2E_BOMB, 0, 0.77f, "bgm/bomb.ogg"},
    {H2E_SSUL, 0, 1.008f, "bgm/ssle_com.ogg"},
    {H2E_KWANG3, 0, 0.84f, "effect/voice_3_gwang_M.ogg"},
    {H2E_GODORI, 0, 0.84f, "effect/voice_godori_M.ogg"},
    {H2E_HONGDAN, 0, 0.98f, "effect/voice_hong_dan_M.ogg"},
    {H2E_ALERT_CHODAN, 1, 0.84f, "bgm/alert.ogg"},
    {H2E_NAGARI, -1, 1.4f, "bgm/nagari.ogg"},
    {H2E_CHONGTONG, 0, 1.47f, "bgm/chongtong.ogg"},
    {H2E_GO, 1, 0.56f, "bgm/opposite_go_call.ogg"},
    {H2E_STOP, 0, 0.35f, "effect/voice_stop_M.ogg"},
    {H2E_MISSION, 1, 2.458f, "bgm/mission_popup.ogg"},
    {H2E_NONE, 0, 0.014f, ""},
};

bool asked(engine::AudioEngine& a, const std::string& path) {
    for (const auto& r : a.requests())
        if (r.kind == engine::AudioRequest::Kind::PlayEffect && r.path == path) return true;
    return false;
}

}  // namespace

TEST_F(GameTest, EveryEffectEndsOnTimeWithItsCallbackAndSound) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    // The human's choice: the match stands still while the effects play.
    ASSERT_TRUE(
        stepUntil([&] { return screen->isWaitingForCard() && !screen->effectLayer()->isPlaying(); }, 120));
    EffectLayer* fx = screen->effectLayer();
    for (const EffectCase& c : kEffects) {
        SCOPED_TRACE("effect " + std::to_string(c.effect));
        director->audio().clearRequests();
        int calls = 0;
        const double start = director->totalTime();
        double endedAt = -1;
        fx->run(
            c.effect, [&] { ++calls, endedAt = director->totalTime(); }, c.arg);
        EXPECT_TRUE(fx->isPlaying());
        ASSERT_TRUE(stepUntil([&] { return calls > 0; }, 5));
        EXPECT_EQ(calls, 1);
        EXPECT_NEAR(endedAt - start, c.seconds, 2.5 * kFrame);
        EXPECT_FALSE(fx->isPlaying());
        director->step(kFrame);
        EXPECT_EQ(fx->childCount(), 0u) << "pictures left behind";
        if (*c.sound) {
            EXPECT_TRUE(asked(director->audio(), c.sound)) << c.sound;
        }
    }
    EXPECT_TRUE(director->files().missingResources().empty()) << director->files().missingResources().front();
}

TEST_F(GameTest, EffectsStaySilentWithSoundOffAndKeepTheirTime) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(
        stepUntil([&] { return screen->isWaitingForCard() && !screen->effectLayer()->isPlaying(); }, 120));
    Prefs::sound = 0;
    director->audio().clearRequests();
    bool done = false;
    const double start = director->totalTime();
    screen->effectLayer()->run(
        H2E_BBUK, [&] { done = true; }, 0);
    ASSERT_TRUE(stepUntil([&] { return done; }, 5));
    EXPECT_NEAR(director->totalTime() - start, 1.064, 2.5 * kFrame);
    EXPECT_TRUE(director->audio().requests().empty());
}

TEST_F(GameTest, TheJjokWordKeepsItsSizeWhileItFades) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(
        stepUntil([&] { return screen->isWaitingForCard() && !screen->effectLayer()->isPlaying(); }, 120));
    EffectLayer* fx = screen->effectLayer();
    bool done = false;
    fx->run(
        H2E_JJOK, [&] { done = true; }, 0);
    // The word is the sheet frame above the animation (z 1); its size is read until the end.
    float biggest = 0, last = 0;
    while (!done) {
        director->step(kFrame);
        for (size_t i = 0; i < fx->childCount(); ++i) {
            engine::Node* n = fx->childAt(i);
            if (n->zOrder() != 1 || !n->isVisible()) continue;
            last = n->scaleX();
            biggest = std::max(biggest, last);
        }
    }
    EXPECT_FLOAT_EQ(biggest, 2);
    EXPECT_FLOAT_EQ(last, 2) << "the word shrank back";
}

namespace {

// Steps one effect to its end and hands every visible child to `look` on every frame.
void watchEffect(engine::Director& d, EffectLayer* fx, int effect, int arg,
                 const std::function<void(engine::Node&)>& look) {
    bool done = false;
    fx->run(
        effect, [&] { done = true; }, arg);
    while (!done) {
        d.step(kFrame);
        for (size_t i = 0; i < fx->childCount(); ++i)
            if (engine::Node* n = fx->childAt(i); n->isVisible()) look(*n);
    }
}

std::string textureKey(engine::Node& n) {
    auto* s = dynamic_cast<engine::Sprite*>(&n);
    return s && s->texture() ? s->texture()->key() : "";
}

}  // namespace

// The ribbon sets' burst and word are drawn near the size they are meant at: nothing of them ever
// grows wider than the screen (they used to be blown up to six times a small picture).
TEST_F(GameTest, RibbonSetPicturesStayWithinTheScreen) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(
        stepUntil([&] { return screen->isWaitingForCard() && !screen->effectLayer()->isPlaying(); }, 120));
    for (int effect : {H2E_CHONGDAN, H2E_HONGDAN, H2E_CHODAN}) {
        SCOPED_TRACE("effect " + std::to_string(effect));
        float widest = 0;
        watchEffect(*director, screen->effectLayer(), effect, 0, [&](engine::Node& n) {
            widest = std::max(widest, n.contentSize().width * std::fabs(n.scaleX()));
        });
        EXPECT_GT(widest, 200) << "the word and its burst were shown";
        EXPECT_LE(widest, 480);
    }
}

// The warning's shade behind the two cards stays faint, so the score band under it reads.
TEST_F(GameTest, WarningShadeStaysFaint) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(
        stepUntil([&] { return screen->isWaitingForCard() && !screen->effectLayer()->isPlaying(); }, 120));
    for (int effect : {H2E_ALERT_GODORI, H2E_ALERT_CHONGDAN, H2E_ALERT_HONGDAN, H2E_ALERT_CHODAN}) {
        for (int player : {0, 1}) {
            SCOPED_TRACE("effect " + std::to_string(effect) + " player " + std::to_string(player));
            int shades = 0, darkest = 0;
            watchEffect(*director, screen->effectLayer(), effect, player, [&](engine::Node& n) {
                if (!dynamic_cast<engine::ColorLayer*>(&n)) return;
                ++shades;
                darkest = std::max(darkest, int(n.opacity()));
            });
            EXPECT_GT(shades, 0);
            EXPECT_GT(darkest, 0) << "the shade never showed";
            EXPECT_LE(darkest, 30);
        }
    }
}

// In the bbuk the burst that carries the word lies above the spinning star.
TEST_F(GameTest, BbukWordLiesAboveItsStar) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(
        stepUntil([&] { return screen->isWaitingForCard() && !screen->effectLayer()->isPlaying(); }, 120));
    int starZ = -100, burstZ = -100;
    watchEffect(*director, screen->effectLayer(), H2E_BBUK, 0, [&](engine::Node& n) {
        const std::string key = textureKey(n);
        if (key.find("bbuk/bbuk.png") != std::string::npos) starZ = n.zOrder();
        if (key.find("bbuk/burst.png") != std::string::npos) burstZ = n.zOrder();
    });
    ASSERT_NE(starZ, -100);
    ASSERT_NE(burstZ, -100);
    EXPECT_GT(burstZ, starZ);
}

// A bbuk shakes the match screen (vibration on) a little, both ways, and puts it back where it was:
// a jolt of a tenth of the screen bared the window's black edges.
TEST_F(GameTest, BbukShakesTheScreenALittleBothWaysAndPutsItBack) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(
        stepUntil([&] { return screen->isWaitingForCard() && !screen->effectLayer()->isPlaying(); }, 120));
    Prefs::vibration = 1;
    const engine::Vec2 home = screen->position();
    float farthest = 0;
    bool left = false, right = false, down = false, up = false;
    for (int bbuk = 0; bbuk < 4; ++bbuk)
        watchEffect(*director, screen->effectLayer(), H2E_BBUK, 0, [&](engine::Node&) {
            const engine::Vec2 d = screen->position() - home;
            farthest = std::max({farthest, std::fabs(d.x), std::fabs(d.y)});
            left |= d.x<-1, right |= d.x> 1, down |= d.y<-1, up |= d.y> 1;
        });
    EXPECT_GT(farthest, 3) << "the screen shook";
    EXPECT_LE(farthest, EffectLayer::kBbukShakeMost + 0.5f);
    EXPECT_TRUE(left && right && down && up) << "the jolts go every way, not always towards one corner";
    EXPECT_NEAR(screen->position().x, home.x, 0.01f);
    EXPECT_NEAR(screen->position().y, home.y, 0.01f);
}
