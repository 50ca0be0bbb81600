// Character selection: choosing, opening the girl, reviving, starting once, and what a failed save
// must not cost.
#include <algorithm>

#include "StoryFixture.h"
#include "popups/ShopPansu.h"

using namespace story_test;
using StoryKit::Screen;

namespace {

class SelCharacter : public StoryTest {
  protected:
    SelCharacterScene* openSelect() {
        open(Screen::Select, 60);  // the cards' entrance is over after a second
        return screen<SelCharacterScene>();
    }
};

TEST_F(SelCharacter, NoCharacterChosenLeavesTheStartButtonOff) {
    Player::useCharac = -1;
    SelCharacterScene* s = openSelect();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->startButton()->isEnabled());
    EXPECT_EQ(s->checkMark()->position().x, -100);
    EXPECT_EQ(s->checkMark()->position().y, -100);
    EXPECT_FALSE(s->boyRadio()->state());
    EXPECT_FALSE(s->girlRadio()->state());
    tapNode(s->startButton());
    steps(5);
    EXPECT_EQ(screenName(), "select");

    tapNode(s->boyRadio());  // choosing the boy turns the start button on
    EXPECT_EQ(Player::useCharac, 0);
    EXPECT_TRUE(s->startButton()->isEnabled());
    EXPECT_TRUE(s->boyRadio()->state());
    EXPECT_EQ(s->checkMark()->position().x, s->boyRadio()->position().x + 139);
    const auto played = effects();
    EXPECT_NE(std::find(played.begin(), played.end(), "effect/voice_select_char_M.ogg"), played.end());
}

// The two cards stand centred one above the other, and the check mark marks either at the same corner.
TEST_F(SelCharacter, CardsCentredAndTheCheckAtTheSameCornerOfEither) {
    Player::canUseGirl = 333;
    Player::useCharac = 0;
    SelCharacterScene* s = openSelect();
    ASSERT_NE(s, nullptr);
    for (auto* card :
         {static_cast<engine::Node*>(s->boyRadio()), static_cast<engine::Node*>(s->girlRadio())}) {
        const engine::Rect box = card->boundingBox();
        EXPECT_NEAR(box.minX(), 480 - box.maxX(), 1) << "left margin against right margin";
    }
    const engine::Vec2 onBoy = s->checkMark()->position() - s->boyRadio()->position();
    tapNode(s->girlRadio());
    ASSERT_EQ(Player::useCharac, 1);
    const engine::Vec2 onGirl = s->checkMark()->position() - s->girlRadio()->position();
    EXPECT_NEAR(onBoy.x, onGirl.x, 0.5f);
    EXPECT_NEAR(onBoy.y, onGirl.y, 0.5f);
}

TEST_F(SelCharacter, OpeningTheGirlCostsFiveHundredRubies) {
    struct Case {
        int ruby;
        bool opened;
        int rubyAfter;
        const char* notice;
    };
    const Case cases[] = {{500, true, 0, "캐릭터를 오픈했습니다."},
                          {1200, true, 700, "캐릭터를 오픈했습니다."},
                          {499, false, 499, "루비가 부족합니다."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ruby);
        Startup::resetAllRecords();
        Player::useCharac = 0;
        Player::ruby = c.ruby;
        Player::pansu = 5;
        SelCharacterScene* s = openSelect();
        ASSERT_NE(s, nullptr);
        tapNode(s->girlRadio());
        EXPECT_FALSE(s->girlRadio()->state()) << "a locked card stays off while asked";
        EXPECT_NE(noticeText().find("오픈하시겠습니까?"), std::string::npos);
        pressNotice(0);  // yes
        EXPECT_NE(noticeText().find(c.notice), std::string::npos) << noticeText();
        EXPECT_EQ(Player::ruby, c.rubyAfter);
        EXPECT_EQ(Player::canUseGirl == 333, c.opened);
        if (c.opened) {
            EXPECT_EQ(Player::useCharac, 1);
            EXPECT_EQ(Player::pansu, 105);
            EXPECT_EQ(Player::money, 1000000);
            EXPECT_TRUE(s->girlRadio()->state());
            EXPECT_EQ(s->girlRadio()->getChildByTag(SelCharacterScene::kLockTag), nullptr);
            pressNotice(0);
            reloadFromDisk();  // paid for and on the disk
            EXPECT_EQ(Player::canUseGirl, 333);
            EXPECT_EQ(Player::ruby, c.rubyAfter);
        } else {
            pressNotice(0);  // OK leads to the ruby tab of the shop
            ASSERT_NE(ShopPopup::_instShop, nullptr);
            EXPECT_EQ(ShopPopup::_instShop->currentTab(), ShopCatalogue::ITEM_RUBY);
            EXPECT_NE(s->girlRadio()->getChildByTag(SelCharacterScene::kLockTag), nullptr);
        }
    }
}

// The ladder position the two characters share in the player file: opening the girl starts her at
// the foot of the ladder, and the boy finds his place again when he plays next.
TEST_F(SelCharacter, OpeningTheGirlKeepsTheBoysLadderPosition) {
    Player::useCharac = 0;
    Player::clearLevel = 12;
    Player::passedCnt = 12;
    Player::everMeet = 2;
    Player::money = 400000;
    Player::ruby = 500;
    AIPlayer::init(12, false);
    ASSERT_TRUE(Prefs::savePlayerSetting());
    SelCharacterScene* s = openSelect();
    ASSERT_NE(s, nullptr);
    tapNode(s->girlRadio());
    pressNotice(0);  // yes: opened
    pressNotice(0);  // OK
    EXPECT_EQ(Player::clearLevel, 0);
    EXPECT_EQ(AIPlayer::id, 0);

    tapNode(s->boyRadio());  // the boy again, and start
    tapNode(s->startButton());
    steps(3);
    EXPECT_EQ(screenName(), "vs");
    EXPECT_EQ(Player::useCharac, 0);
    EXPECT_EQ(Player::clearLevel, 12);
    EXPECT_EQ(AIPlayer::id, 12);
    EXPECT_EQ(Player::passedCnt, 12);
    EXPECT_EQ(Player::money, 400000);
    EXPECT_EQ(Player::girl.money, 1000000);
}

TEST_F(SelCharacter, RevivalGivesBackTheMoneyBeforeTheRuin) {
    struct Case {
        int charac;
        int64_t before;
        int64_t revived;
    };
    const Case cases[] = {{0, 0, 30000}, {1, 2000000, 2000000}, {1, 10000, 30000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Startup::resetAllRecords();
        Player::canUseGirl = 333;
        Player::useCharac = c.charac;
        Player::ruby = 300;
        Player::pansu = 5;
        Player::everMeet = 2;
        Player::money = 0;
        Player::updateInfo(false);
        Player::current().moneyBeforeBreak = c.before;
        Player::current().isBroke = c.charac == 1 ? 1 : 0;
        ASSERT_TRUE(Prefs::savePlayerSetting());
        SelCharacterScene* s = openSelect();
        ASSERT_NE(s, nullptr);
        tapNode(s->startButton());
        EXPECT_NE(noticeText().find("부활하시겠습니까?"), std::string::npos);
        pressNotice(0);  // yes
        EXPECT_NE(noticeText().find("부활하였습니다."), std::string::npos) << noticeText();
        EXPECT_EQ(Player::money, c.revived);
        EXPECT_EQ(Player::ruby, 0);
        EXPECT_EQ(Player::current().isBroke, 0);
        pressNotice(0);  // OK: the money tab of the shop, and play once it is closed
        ASSERT_NE(ShopPopup::_instShop, nullptr);
        EXPECT_EQ(ShopPopup::_instShop->currentTab(), ShopCatalogue::ITEM_MONEY);
        EXPECT_EQ(screenName(), "select");
        EXPECT_TRUE(OOPopupManager::back());
        steps(30);
        EXPECT_EQ(screenName(), "vs");
    }
}

TEST_F(SelCharacter, DecliningTwiceStartsOverWhereTheCharacterStands) {
    Player::useCharac = 0;
    Player::money = 0;
    Player::clearLevel = 30;
    Player::passedCnt = 30;
    Player::ruby = 0;
    AIPlayer::init(30, false);
    AIPlayer::money = 12345;
    ASSERT_TRUE(Prefs::savePlayerSetting());
    SelCharacterScene* s = openSelect();
    ASSERT_NE(s, nullptr);
    tapNode(s->startButton());
    pressNotice(1);  // no
    EXPECT_NE(noticeText().find("부활하시겠습니까?"), std::string::npos);
    pressNotice(1);  // no again: start over
    steps(3);
    EXPECT_EQ(screenName(), "menu");
    EXPECT_EQ(Player::money, 30000);
    EXPECT_EQ(Player::clearLevel, 30);
    EXPECT_EQ(Player::passedCnt, 30);
    EXPECT_EQ(AIPlayer::id, 30) << "the opponent of the position kept, with a fresh bankroll";
    EXPECT_GT(AIPlayer::money, 12345);
}

TEST_F(SelCharacter, TwoQuickStartsStartOnce) {
    Player::pansu = 5;
    Player::everMeet = 0;
    Player::money = 30000;
    SelCharacterScene* s = openSelect();
    ASSERT_NE(s, nullptr);
    // Both taps in one frame: the first leads to the prologue and marks the story as told; a second
    // start would see that mark and send the player to the versus screen instead.
    const engine::Vec2 at = s->startButton()->nodeToWorldTransform().apply({100, 35});
    director->postTap(at);
    director->postTap(at);
    steps(3);
    EXPECT_EQ(screenName(), "prologue");
    EXPECT_EQ(Player::everMeet, 1);
    EXPECT_FALSE(s == screen<SelCharacterScene>());
}

TEST_F(SelCharacter, NoPlaysLeftOpensThePlayCountShop) {
    Player::pansu = 0;
    Player::money = 30000;
    SelCharacterScene* s = openSelect();
    ASSERT_NE(s, nullptr);
    tapNode(s->startButton());
    EXPECT_NE(noticeText().find("안 내"), std::string::npos);
    EXPECT_NE(noticeText().find("판수가 모두 소진되었습니다."), std::string::npos);
    pressNotice(0);
    EXPECT_NE(ShopPansu::_instPansu, nullptr);
    EXPECT_EQ(screenName(), "select");
    EXPECT_TRUE(s->startFlag()) << "the start is still to come";
}

// A failed save must not be followed by reading the older file back over the record in memory.
TEST_F(SelCharacter, AFailedSaveKeepsWhatWasPaidAndSaysSo) {
    Player::ruby = 500;
    Player::pansu = 5;
    Player::money = 30000;
    Player::everMeet = 2;
    ASSERT_TRUE(Prefs::savePlayerSetting());  // on the disk: the girl locked, 500 rubies
    Player::canUseGirl = 333;                 // paid for since, not yet written
    Player::ruby = 0;
    SaveCommit::setWriteLimitForTests(0);
    SelCharacterScene* s = openSelect();
    ASSERT_NE(s, nullptr);
    tapNode(s->startButton());
    EXPECT_NE(noticeText().find(StoryKit::kNotSaved), std::string::npos) << noticeText();
    EXPECT_EQ(Player::canUseGirl, 333);
    EXPECT_EQ(Player::ruby, 0);
    pressNotice(0);  // OK: play on with the record in memory
    steps(3);
    EXPECT_EQ(screenName(), "vs");
    EXPECT_EQ(Player::canUseGirl, 333);

    SaveCommit::setWriteLimitForTests(std::nullopt);  // once the disk works again, nothing is lost
    open(Screen::Select, 60);
    tapNode(screen<SelCharacterScene>()->startButton());
    steps(3);
    EXPECT_EQ(noticeText(), "");
    reloadFromDisk();
    EXPECT_EQ(Player::canUseGirl, 333);
    EXPECT_EQ(Player::ruby, 0);
}

TEST_F(SelCharacter, BackGoesToTheMainMenu) {
    SelCharacterScene* s = openSelect();
    ASSERT_NE(s, nullptr);
    director->postBackKey();
    steps(3);
    EXPECT_EQ(screenName(), "menu");
}

}  // namespace
