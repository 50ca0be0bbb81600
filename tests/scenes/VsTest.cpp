// The versus screen: the exchange of speech lines once per opponent, touches during the slide-in,
// the VS animation, and the match it opens.
#include "StoryFixture.h"

using namespace story_test;
using StoryKit::Screen;

namespace {

// The tests set the Player statics before openVs(), because opening the screen already acts on
// them. Player::everMeet at 1 gives the speeches and at 2 skips them, so a test that wants the
// talk sets 1 itself.
class Versus : public StoryTest {
  protected:
    VsScene* openVs() {
        open(Screen::Versus, 1);
        return screen<VsScene>();
    }
    void touch() {
        director->postTap({240, 500});
        steps(20);  // longer than a speech band's opening
    }
};

TEST_F(Versus, TheTalkOfTheThirdOpponent) {
    Player::passedCnt = 2;
    Player::everMeet = 1;
    VsScene* v = openVs();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->talkSkipped());
    EXPECT_EQ(Player::everMeet, 2);
    steps(120);
    ASSERT_TRUE(v->bandsArrived());
    // The opponent's first line comes without a touch once the bands are in, so four touches bring
    // out the other four of the five expected.
    for (int i = 0; i < 4; ++i) touch();
    // The picture numbers fit passedCnt 2 with three lines per opponent and two answers: 2*3+1 = 7
    // starts the opponent's, 2*2+1 = 5 the player's.
    const std::vector<std::string> expected{"vs/talk/opp/7.png", "vs/talk/player/5.png", "vs/talk/opp/8.png",
                                            "vs/talk/player/6.png", "vs/talk/opp/9.png"};
    EXPECT_EQ(v->linesShown(), expected);
    EXPECT_EQ(v->vsEffects(), 0);
    touch();  // after the last line, the VS animation
    EXPECT_EQ(v->vsEffects(), 1);
    steps(60);
    ASSERT_TRUE(v->ready());
    // front() is evaluated only if the check fails, so an empty list is never asked for its first
    // element.
    EXPECT_TRUE(director->files().missingResources().empty()) << director->files().missingResources().front();
    touch();
    steps(2);
    EXPECT_EQ(screenName(), "match");
}

TEST_F(Versus, ASecondVisitGoesStraightToTheVsAnimation) {
    Player::everMeet = 2;
    VsScene* v = openVs();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->talkSkipped());
    steps(120);
    EXPECT_TRUE(v->linesShown().empty());
    EXPECT_EQ(v->vsEffects(), 1);
    EXPECT_TRUE(v->ready());
    const auto played = effects();
    EXPECT_NE(std::find(played.begin(), played.end(), "bgm/vs.ogg"), played.end());
    touch();
    steps(2);
    EXPECT_EQ(screenName(), "match");
}

TEST_F(Versus, TouchesDuringTheSlideInDoNothing) {
    Player::everMeet = 1;
    VsScene* v = openVs();
    ASSERT_NE(v, nullptr);
    // Five taps three steps apart take 15 steps, too few for the bands to arrive; five calls of
    // touch() would take 100.
    for (int i = 0; i < 5; ++i) {
        director->postTap({240, 500});
        steps(3);
    }
    EXPECT_FALSE(v->bandsArrived());
    EXPECT_EQ(v->step(), 0);
    EXPECT_TRUE(v->linesShown().empty());
    steps(120);
    // One line is out and step() is still 0, so the early taps were not saved up to advance the
    // talk later.
    EXPECT_EQ(v->linesShown().size(), 1u);
    EXPECT_EQ(v->step(), 0);
}

TEST_F(Versus, TopStarsSayOneLine) {
    Player::gameMode = 1;
    Player::passedCnt = 3;
    Player::everMeet = 1;
    VsScene* v = openVs();
    ASSERT_NE(v, nullptr);
    steps(120);
    ASSERT_EQ(v->linesShown().size(), 1u);
    EXPECT_EQ(v->linesShown()[0].rfind("vs/talk/top_star/", 0), 0u);
    touch();
    EXPECT_EQ(v->vsEffects(), 1);
    EXPECT_EQ(v->linesShown().size(), 1u);
}

// Ladder counts past the pictures: the stage title and the portrait stay in their tables.
TEST_F(Versus, CountsPastTheLadderFindTheirPictures) {
    struct Case {
        int gameMode, passedCnt, opponent;
    };
    const Case cases[] = {{0, 40, 40}, {0, 374, 374}, {1, 375, 375}, {3, 12, 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opponent);
        Player::gameMode = c.gameMode;
        Player::passedCnt = c.passedCnt;
        // Opening the screen raises everMeet to 2, as the first test shows. Without this reset the
        // later cases would skip the talk and its pictures would go unchecked.
        Player::everMeet = 1;
        AIPlayer::init(c.opponent, c.gameMode != 0);
        VsScene* v = openVs();
        ASSERT_NE(v, nullptr);
        EXPECT_NE(v->stageTitle(), nullptr);
        EXPECT_NE(v->opponentPortrait(), nullptr);
        steps(150);
        // A talk of five lines needs four touches for its lines and a fifth for the VS animation.
        // A shorter talk may already have left the screen by then, so v is not used after this
        // loop.
        for (int i = 0; i < 5; ++i) touch();
        EXPECT_TRUE(director->files().missingResources().empty())
            << director->files().missingResources().front();
    }
}

// The match the versus screen opens is the one the title opens: the same options, kept in one place.
TEST_F(Versus, TheMatchHasTheGamesOptions) {
    GameRoomScene::Options o;
    o.seed = 4242;
    o.autoPlay = true;
    o.autoAnswer = true;
    MatchStart::setOptions(o);
    // Skipping the talk lets a single touch after the slide-in open the match.
    Player::everMeet = 2;
    openVs();
    steps(120);
    touch();
    steps(2);
    auto* room = screen<GameRoomScene>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->options().seed, 4242);
    EXPECT_TRUE(room->options().autoPlay);
    EXPECT_TRUE(room->options().autoAnswer);
}

}  // namespace
