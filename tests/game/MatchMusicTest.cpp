// The match plays its own tune, following the sound switch: with the sound off nothing is asked
// for at all, neither the tune nor any effect or voice, for a whole match and its result screen.

#include "GameFixture.h"
#include "engine/Audio.h"
#include "game/MatchMusic.h"

using namespace game_test;

namespace {

int countRequests(engine::AudioEngine& a, engine::AudioRequest::Kind kind, const std::string& path = "") {
    int n = 0;
    for (const auto& r : a.requests())
        if (r.kind == kind && (path.empty() || r.path == path)) ++n;
    return n;
}

}  // namespace

TEST_F(GameTest, MatchTunePlaysOnceAcrossMatchesWithTheSoundOn) {
    Prefs::sound = 1;
    GameRoomScene::Options opt;
    opt.seed = 5;
    opt.autoPlay = opt.autoAnswer = true;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(stepUntil([&] { return results.size() >= 2; }));
    ASSERT_TRUE(stepUntil([&] { return screen->isInMatch(); }, 120)) << "the third match never started";
    engine::AudioEngine& a = director->audio();
    using K = engine::AudioRequest::Kind;
    // Asked for once, looping, and still playing in the third match, back at the match's volume after
    // the result screens turned it up.
    EXPECT_EQ(countRequests(a, K::PlayMusic, MatchMusic::kTune), 1);
    for (const auto& r : a.requests()) {
        if (r.kind == K::PlayMusic) {
            EXPECT_TRUE(r.loop) << r.path;
        }
    }
    EXPECT_TRUE(a.isMusicPlaying());
    EXPECT_FLOAT_EQ(a.musicVolume(), MatchMusic::kVolume);
    EXPECT_TRUE(director->files().missingResources().empty());
}

TEST_F(GameTest, SilencedMatchAsksForNoSoundAtAll) {
    Prefs::sound = 0;
    GameRoomScene::Options opt;
    opt.seed = 5;
    opt.autoPlay = opt.autoAnswer = true;
    open(opt);
    ASSERT_TRUE(stepUntil([&] { return results.size() >= 2; }));
    engine::AudioEngine& a = director->audio();
    using K = engine::AudioRequest::Kind;
    EXPECT_EQ(countRequests(a, K::PlayMusic), 0);
    EXPECT_EQ(countRequests(a, K::ResumeMusic), 0);
    EXPECT_EQ(countRequests(a, K::PlayEffect), 0);
    EXPECT_FALSE(a.isMusicPlaying());
}

// Music left playing by an earlier screen (the menu keeps its tune at volume 0 when silenced) is
// stopped when a silenced match starts, and the sound switched on in the match starts the tune.
TEST_F(GameTest, MatchTuneFollowsTheSoundSwitch) {
    engine::AudioEngine& a = director->audio();
    using K = engine::AudioRequest::Kind;
    Prefs::sound = 0;
    a.playMusic("bgm/main_bgm.ogg", true);
    ASSERT_TRUE(a.isMusicPlaying());
    GameRoomScene::Options opt;
    opt.seed = 5;
    GameRoomScene* screen = open(opt);
    ASSERT_TRUE(stepUntil([&] { return screen->isWaitingForCard(); }, 120));
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(countRequests(a, K::PlayMusic, MatchMusic::kTune), 0);

    Prefs::sound = 1;
    MatchMusic::followSoundSwitch();
    EXPECT_EQ(countRequests(a, K::PlayMusic, MatchMusic::kTune), 1);
    EXPECT_TRUE(a.isMusicPlaying());
    Prefs::sound = 0;
    MatchMusic::followSoundSwitch();
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(countRequests(a, K::PlayMusic, MatchMusic::kTune), 1);
}
