// The player whose turn it is calls out the turn events a player expects to hear (쪽, 뻑, 따닥,
// 싹쓸이, 폭탄, 흔들기): the human in the boy's or the girl's voice, the computer in the opponent's,
// over the effect's own sound.

#include "GameFixture.h"
#include "engine/Audio.h"
#include "rules/H2Effect.h"

using namespace game_test;

namespace {

bool askedEffect(engine::AudioEngine& a, const std::string& path) {
    for (const auto& r : a.requests())
        if (r.kind == engine::AudioRequest::Kind::PlayEffect && r.path == path) return true;
    return false;
}

struct VoiceCase {
    int effect;
    const char* voice;
};

const VoiceCase kVoices[] = {
    {H2E_JJOK, "voice_jjok"}, {H2E_BBUK, "voice_bbuk"}, {H2E_DDADAK, "voice_ddadak"},
    {H2E_SSUL, "voice_ssul"}, {H2E_BOMB, "voice_bomb"},
};

}  // namespace

TEST_F(GameTest, TurnEventsAreCalledOutInTheCharactersVoice) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(
        stepUntil([&] { return screen->isWaitingForCard() && !screen->effectLayer()->isPlaying(); }, 120));
    for (int girl : {0, 1}) {
        Player::useCharac = girl;
        for (const VoiceCase& c : kVoices) {
            SCOPED_TRACE(std::string(c.voice) + (girl ? " girl" : " boy"));
            director->audio().clearRequests();
            bool done = false;
            screen->effectLayer()->run(
                c.effect, [&] { done = true; }, 0);
            ASSERT_TRUE(stepUntil([&] { return done; }, 5));
            EXPECT_TRUE(askedEffect(director->audio(),
                                    std::string("effect/") + c.voice + (girl ? "_W" : "_M") + ".ogg"));
            EXPECT_FALSE(askedEffect(director->audio(),
                                     std::string("effect/") + c.voice + (girl ? "_M" : "_W") + ".ogg"));
        }
    }
    EXPECT_TRUE(director->files().missingResources().empty()) << director->files().missingResources().front();
}

TEST_F(GameTest, TheComputersEventsAreCalledOutInTheOpponentsVoice) {
    GameRoomScene::Options opt;
    opt.seed = 3;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(
        stepUntil([&] { return screen->isWaitingForCard() && !screen->effectLayer()->isPlaying(); }, 120));
    Player::useCharac = 0;
    for (int sex : {0, 1}) {
        AIPlayer::sex = sex;
        const std::string letter = sex == 1 ? "_W" : "_M";
        for (const VoiceCase& c : kVoices) {
            SCOPED_TRACE(std::string(c.voice) + " sex " + std::to_string(sex));
            director->audio().clearRequests();
            bool done = false;
            screen->flow().h.now = 1;  // as while the computer plays its card
            screen->effectLayer()->run(
                c.effect, [&] { done = true; }, 0);
            ASSERT_TRUE(stepUntil([&] { return done; }, 5));
            screen->flow().h.now = 0;
            EXPECT_TRUE(
                askedEffect(director->audio(), std::string("effect/") + c.voice + "_com" + letter + ".ogg"));
            EXPECT_FALSE(askedEffect(director->audio(), std::string("effect/") + c.voice + "_M.ogg"))
                << "the computer spoke in the human's voice";
        }
    }
    EXPECT_TRUE(director->files().missingResources().empty()) << director->files().missingResources().front();
}

// A shake of the human's hand is called out too, during a real match: some seed of the auto
// players shakes within a few matches, and every call asks for a file that exists.
TEST_F(GameTest, ShakeIsCalledOutWhenTheHumanShakes) {
    GameRoomScene::Options opt;
    opt.seed = 21;
    opt.autoPlay = opt.autoAnswer = true;
    open(opt);
    auto shook = [&] { return askedEffect(director->audio(), "effect/voice_shake_M.ogg"); };
    stepUntil([&] { return shook() || results.size() >= 12; });
    EXPECT_TRUE(shook()) << "no shake of the human in twelve matches of seed 21";
    EXPECT_TRUE(director->files().missingResources().empty()) << director->files().missingResources().front();
}
