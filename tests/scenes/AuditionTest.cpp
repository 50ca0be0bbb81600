// The audition map for every count a record can hold: which stages are cleared, lit or locked, the
// clear animation, the top star and what the ceremony writes.
#include "StoryFixture.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

using namespace story_test;
using StoryKit::Screen;

namespace {

class Audition : public StoryTest {};

enum Mark { Lock, Light, Stamp };

TEST_F(Audition, StagesForEachCount) {
    struct Case {
        int passedCnt;
        Mark marks[4];
        int animated;  // the stage playing the clear animation, -1 none
        bool topStar;
        int passedAfter, modeAfter;
    };
    const Case cases[] = {
        {0, {Light, Lock, Lock, Lock}, -1, false, 0, 0},
        {7, {Stamp, Light, Lock, Lock}, -1, false, 7, 0},
        {10, {Stamp, Stamp, Light, Lock}, 1, false, 10, 0},
        {20, {Stamp, Stamp, Stamp, Stamp}, 3, true, 0, 2},
        {40, {Stamp, Stamp, Stamp, Stamp}, -1, true, 40, 0},
        {375, {Stamp, Stamp, Stamp, Stamp}, -1, true, 375, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passedCnt);
        Startup::resetAllRecords();
        Player::useCharac = 0;
        Player::passedCnt = c.passedCnt;
        Player::gameMode = 0;
        director->audio().clearRequests();
        open(Screen::Audition, 1);
        AuditionScene* a = screen<AuditionScene>();
        ASSERT_NE(a, nullptr);
        for (int n = 0; n < 4; ++n) {
            SCOPED_TRACE(n);
            ASSERT_NE(a->stageButton(n), nullptr);
            EXPECT_EQ(a->lock(n) != nullptr, c.marks[n] == Lock);
            EXPECT_EQ(a->light(n) != nullptr, c.marks[n] == Light);
            EXPECT_EQ(a->stamp(n) != nullptr, c.marks[n] == Stamp);
            EXPECT_EQ(a->opensVersus(n), c.marks[n] == Light);
        }
        EXPECT_EQ(a->clearAnimationStage(), c.animated);
        EXPECT_EQ(a->topStar() != nullptr, c.topStar);
        EXPECT_EQ(Player::passedCnt, c.passedAfter);
        EXPECT_EQ(Player::gameMode, c.modeAfter);
        steps(30);
        const auto played = effects();
        const bool fanfare = std::find(played.begin(), played.end(), "bgm/win_animation.ogg") != played.end();
        EXPECT_EQ(fanfare, c.animated >= 0);
        if (c.animated >= 0) {
            steps(120);  // the stamp lands on the stage it stands for
            EXPECT_NEAR(a->stamp(c.animated)->scale(), 1.0f, 1e-3);
        }
    }
}

// A cleared or locked stage is shaded in the poster's own rounded shape: no plain rectangle lies over
// a poster (its square corners would stand out dark around the rounded ones).
TEST_F(Audition, ShadesKeepThePostersRoundedCorners) {
    Player::useCharac = 0;
    Player::passedCnt = 7;  // the first stage cleared, the second lit, the others locked
    open(Screen::Audition, 1);
    AuditionScene* a = screen<AuditionScene>();
    ASSERT_NE(a, nullptr);
    for (int n : {0, 2, 3}) {
        SCOPED_TRACE(n);
        engine::Node* poster = a->stageButton(n);
        ASSERT_NE(poster, nullptr);
        int shades = 0;
        for (size_t i = 0; i < poster->childCount(); ++i) {
            EXPECT_EQ(dynamic_cast<engine::ColorLayer*>(poster->childAt(i)), nullptr);
            if (auto* s = dynamic_cast<engine::Sprite*>(poster->childAt(i)))
                shades += s->contentSize().width == poster->contentSize().width &&
                          s->contentSize().height == poster->contentSize().height;
        }
        EXPECT_EQ(shades, 1) << "one shade the poster's size";
    }
}

TEST_F(Audition, TheTopStarCeremonyIsSaved) {
    Player::passedCnt = 20;
    open(Screen::Audition);
    reloadFromDisk();
    EXPECT_EQ(Player::passedCnt, 0);
    EXPECT_EQ(Player::gameMode, 2);
}

TEST_F(Audition, TheCurrentStageLeadsToTheVersusScreenOnce) {
    Player::passedCnt = 7;
    open(Screen::Audition);
    AuditionScene* a = screen<AuditionScene>();
    ASSERT_NE(a, nullptr);
    tapNode(a->stageButton(2));  // locked: nothing
    steps(2);
    EXPECT_EQ(screenName(), "audition");
    // The tap and the back key in one frame: the first way out wins.
    const engine::Size bs = a->stageButton(1)->contentSize();
    director->postTap(a->stageButton(1)->nodeToWorldTransform().apply({bs.width / 2, bs.height / 2}));
    director->postBackKey();
    steps(3);
    EXPECT_EQ(screenName(), "vs");
}

TEST_F(Audition, BackGoesToTheCharacterSelection) {
    open(Screen::Audition);
    director->postBackKey();
    steps(3);
    EXPECT_EQ(screenName(), "select");
}

}  // namespace
