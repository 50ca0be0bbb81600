// Pictures of the online screens with Hangul names, messages and senders, drawn offscreen into
// build/<preset>/screens/ for people to look at. The test checks that each was drawn with every
// image found.

#include <filesystem>

#include "OnlineFixture.h"
#include "engine/Backends.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "popups/AvatarSelPopup.h"
#include "popups/GiftPopup.h"
#include "popups/InfoEditPopup.h"
#include "popups/RankingPopup.h"
#include "widgets/OOButton.h"

namespace online_test {
namespace {

namespace fs = std::filesystem;

// Keeps the server, records and scratch folder of OnlineTest but swaps its director for one that
// draws into a 480 by 800 offscreen image.
class Pictures : public OnlineTest {
  protected:
    void SetUp() override {
        OnlineTest::SetUp();
        // The same game, drawn by the software renderer.
        director.reset();
        director = engine::Director::create(engine::createOffscreenBackend({480, 800}));
        ASSERT_NE(director, nullptr);
        // The file roots, search paths and scene were set on the director just dropped, so the new
        // one needs them again before the first sprite is created.
        director->files().setResourceRoots({MATGO_RES_DIR});
        director->files().setSearchPaths({"images/", "fonts/", "sounds/", "texts/"});
        OOPriorityManager::init();
        auto s = engine::Scene::create();
        // The plain pointer is taken first because runWithScene below takes ownership of the
        // scene.
        scene = s.get();
        if (auto bg = engine::Sprite::create("main/bg.png")) {
            bg->setPosition(240, 400);
            scene->addChild(std::move(bg));
        }
        director->runWithScene(std::move(s));
        fs::create_directories(MATGO_SCREENS_DIR);
        Player::name = "나그네";
        // Player::message holds its text in square brackets, as the editor stores it.
        Player::message = "[오늘도 한판 이기자 화이팅! 내일도 또 이기자]";
        Player::avatarID = 6;
        Player::money = 72000000;
    }
    void shoot(const char* name) {
        steps(30);
        const fs::path file = fs::path(MATGO_SCREENS_DIR) / name;
        // A failed ASSERT leaves only this helper, so the test still goes on to the next picture.
        ASSERT_TRUE(director->saveScreenshot(file.string())) << file;
        EXPECT_TRUE(fs::exists(file));
        EXPECT_TRUE(director->files().missingResources().empty()) << name;
    }
};

TEST_F(Pictures, OnlineScreens) {
    const char* names[] = {"김철수", "이영희", "박민수", "최지우", "정다은", "강호동", "윤아름", "한가람"};
    for (int i = 0; i < 8; ++i)
        addPlayer("p" + std::to_string(i), names[i], i * 2, 90000000 - i * 5000000, 50000000 - i * 4000000);
    // Best winnings of 31 million fall between the fifth player's 34 million and the sixth's 30
    // million, so this device takes sixth place among nine.
    addPlayer(kDevice, Player::name, Player::avatarID, Player::money, 31000000);
    addGift(GIFT_TAKE_PI, 3, "김철수");
    addGift(GIFT_TAKE_ALL, 1, "운영자");
    addGift(GIFT_INVALID_ROUND, 12, "부산갈매기");

    RankingPopup* r = RankingPopup::open(scene);
    settle();
    shoot("online_ranking.png");
    // The own row sits inside the list too: scrolled down to it.
    r->scrollView()->setContentOffset({0, 0});
    // Offset 0 shows the bottom of the list. With rows 71 high, a view 284 high holds four, so
    // places six to nine are in sight and the own row is the uppermost of them.
    shoot("online_ranking_own_row.png");
    r->removeFromParent();
    steps();

    GiftPopup::open(scene);
    settle();
    shoot("online_gifts.png");
    // Removed directly instead of through its close button, so that the editor opens with no gift
    // popup under it.
    OOPopupManager::top()->removeFromParent();
    steps();

    InfoEditPopup* e = InfoEditPopup::open(scene);
    steps(2);
    e->nicknameBox()->setText("");
    e->nicknameBox()->beginEditing();
    director->postText("맞고");
    // Committed text and an unfinished syllable are queued together; the step with no time passing
    // delivers both, and the picture shows the syllable still being composed.
    director->postEvent({engine::InputEvent::Kind::TextEditing, 0, {}, "ㅎ"});
    director->step(0);
    shoot("online_profile_typing.png");
    e->nicknameBox()->endEditing();
    tapNode(e->avatarButton());
    shoot("online_avatars.png");
}

}  // namespace
}  // namespace online_test
