// Each effect ends after its own time with its call-back, clears its pictures, and asks for its sound.

#include <algorithm>

#include "GameFixture.h"
#include "engine/Audio.h"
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
