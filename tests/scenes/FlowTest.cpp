// The way through the story screens: from the records to the screen a start reaches, the whole
// chain from the main menu to a match, the back keys, and the pause menu's way back to the menu.
#include "StoryFixture.h"
#include "game/InMatchMenu.h"

using namespace story_test;
using StoryKit::Screen;

namespace {

class Flow : public StoryTest {};

// Each row sets the records and presses start. An everMeet of 0 opens the prologue and becomes 1;
// twenty passes lead to the audition map in game mode 1 but to the versus screen in mode 0;
// without plays or money the selection stays.
TEST_F(Flow, WhereAStartFromTheCharacterSelectionLeads) {
    struct Case {
        const char* what;
        int everMeet, gameMode, passedCnt, pansu;
        int64_t money;
        const char* reached;
        int everMeetAfter;
    };
    const Case cases[] = {
        {"a new opponent's story", 0, 0, 3, 5, 30000, "prologue", 1},
        {"the first start of all", 0, 0, 0, 30, 30000, "prologue", 1},
        {"the endless pass at twenty", 1, 1, 20, 5, 30000, "audition", 1},
        {"the usual start", 1, 0, 3, 5, 30000, "vs", 1},
        {"a talk already shown", 2, 0, 3, 5, 30000, "vs", 2},
        {"the first pass at twenty", 1, 0, 20, 5, 30000, "vs", 1},
        {"no plays left", 1, 0, 3, 0, 30000, "select", 1},
        {"a broke character", 1, 0, 3, 5, 0, "select", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Startup::resetAllRecords();
        Player::useCharac = 0;
        Player::everMeet = c.everMeet;
        Player::gameMode = c.gameMode;
        Player::passedCnt = c.passedCnt;
        Player::pansu = c.pansu;
        Player::money = c.money;
        // With rubies at zero, the broke character has no other currency on record.
        Player::ruby = 0;
        ASSERT_TRUE(Prefs::savePlayerSetting());
        open(Screen::Select, 60);
        tapNode(screen<SelCharacterScene>()->startButton());
        steps(3);
        EXPECT_EQ(screenName(), c.reached);
        // The everMeetAfter of the rows that reach the versus screen is not compared.
        if (std::string(c.reached) != "vs") {
            EXPECT_EQ(Player::everMeet, c.everMeetAfter);
        }
        // Popups a case leaves open are closed one by one, with a step after each, so that none
        // lies over the next case's screen.
        while (!OOPopupManager::isEmpty()) {
            OOPopupManager::top()->removeFromParent();
            steps();
        }
    }
}

TEST_F(Flow, FromTheMainMenuToAMatch) {
    // An everMeet of 0 brings the prologue into the chain, and the plays and money let the start
    // go through.
    Player::everMeet = 0;
    Player::pansu = 5;
    Player::money = 30000;
    open(Screen::Menu, 30);
    tapNode(screen<MenuScene>()->readyButton());
    steps(60);
    ASSERT_EQ(screenName(), "select");
    tapNode(screen<SelCharacterScene>()->startButton());
    steps(3);
    ASSERT_EQ(screenName(), "prologue");
    PrologueScene* p = screen<PrologueScene>();
    EXPECT_EQ(PrologueScene::pageImage(0), "sel_charac/page_b0.png");
    // The prologue is left by the third tap, after pages 0 to 2.
    for (int i = 0; i < 3; ++i) {
        tapNode(p->nextButton());
        steps(10);
    }
    steps(90);  // the fade to the map
    ASSERT_EQ(screenName(), "audition");
    tapNode(screen<AuditionScene>()->startButton());
    steps(3);
    ASSERT_EQ(screenName(), "vs");
    steps(120);
    // Six taps, 40 steps apart, carry the versus screen through to the match.
    for (int i = 0; i < 6; ++i) {
        director->postTap({240, 500});
        steps(40);
    }
    ASSERT_EQ(screenName(), "match");
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(director->files().missingResources().empty()) << director->files().missingResources().front();
}

// The page pictures follow the selected character: page 0 is page_g0.png here and page_b0.png in
// the chain above.
TEST_F(Flow, TheGirlReadsHerOwnPrologue) {
    Player::canUseGirl = 333;
    Player::useCharac = 1;
    open(Screen::Prologue);
    EXPECT_EQ(PrologueScene::pageImage(0), "sel_charac/page_g0.png");
    EXPECT_EQ(PrologueScene::pageImage(2), "sel_charac/page_g2.png");
    EXPECT_TRUE(director->files().missingResources().empty());
}

TEST_F(Flow, BackKeysLeadTowardsTheMainMenu) {
    struct Case {
        Screen from;
        const char* to;
    };
    // The audition and versus screens both go back to the character selection, not to the screen
    // that came before them in the chain.
    const Case cases[] = {{Screen::Select, "menu"},
                          {Screen::Prologue, "select"},
                          {Screen::Audition, "select"},
                          {Screen::Versus, "select"}};
    for (const Case& c : cases) {
        open(c.from);
        director->postBackKey();
        steps(3);
        EXPECT_EQ(screenName(), c.to);
    }
}

TEST_F(Flow, ThePauseMenuLeadsToTheMainMenu) {
    GameRoomScene::Options o;
    o.seed = 3;
    // The options are set before the match screen opens, so that it starts with the fixed seed.
    MatchStart::setOptions(o);
    open(Screen::Match, 5);
    ASSERT_EQ(screenName(), "match");
    // The menu's choice comes in through a JNI function, so the test calls that directly instead
    // of tapping a button.
    Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(kMenuMainMenu);
    steps(3);
    EXPECT_EQ(screenName(), "menu");
}

}  // namespace
