// A save that fails is told to the player once, over the table, and the game goes on.
#include <fstream>

#include "GameFixture.h"
#include "engine/Label.h"
#include "player/SaveHealth.h"
#include "popups/NoticePopup.h"
#include "widgets/OOPopupManager.h"

namespace {

using SaveNotice = game_test::GameTest;

bool saysIt(const engine::Node* n) {
    if (const auto* l = dynamic_cast<const engine::Label*>(n))
        if (l->string().find("저장할 수 없습니다") != std::string::npos) return true;
    for (size_t i = 0; i < n->childCount(); ++i)
        if (saysIt(n->childAt(i))) return true;
    return false;
}

// The save notice on the popup stack, or null (other notices, such as the push question, differ).
NoticePopup* saveNotice() {
    auto* n = dynamic_cast<NoticePopup*>(OOPopupManager::top());
    return n && saysIt(n) ? n : nullptr;
}

TEST_F(SaveNotice, AFailedSaveIsToldOnceAndTheMatchesGoOn) {
    // The data folder is replaced by a file: every save fails from here on.
    std::filesystem::remove_all(dir);
    std::ofstream(dir) << "not a folder";
    ASSERT_FALSE(Prefs::savePlayerSetting());
    ASSERT_FALSE(SaveHealth::allSaved());

    GameRoomScene::Options o;
    o.autoPlay = true;
    o.autoAnswer = true;
    open(o);
    ASSERT_TRUE(stepUntil([] { return saveNotice() != nullptr; }, 5));
    auto* notice = saveNotice();
    EXPECT_TRUE(saysIt(notice->panel()));
    EXPECT_GT(notice->zOrder(), 0) << "the notice lies above the table";
    // The OK button in the middle of the panel's foot closes it.
    director->postTap(
        notice->panel()->nodeToWorldTransform().apply({notice->panel()->contentSize().width / 2, 60}));
    director->step(game_test::kFrame);
    director->step(game_test::kFrame);
    EXPECT_EQ(saveNotice(), nullptr);

    // Two more matches fail their saves too, and nothing more is shown about it.
    bool shownAgain = false;
    ASSERT_TRUE(stepUntil([&] {
        if (saveNotice()) shownAgain = true;
        return results.size() >= 2;
    }));
    EXPECT_FALSE(shownAgain);
    EXPECT_EQ(SaveHealth::takeNotice(), std::nullopt);
}

}  // namespace
