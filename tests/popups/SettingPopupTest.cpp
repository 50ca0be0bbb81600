/*
 * Drives the settings popup inside a test scene and checks what it writes to the static Prefs,
 * what it leaves on disk and where its switches sit. The fixture points Prefs at an emptied
 * scratch folder before the popup exists, so a game_setting file found later was written during
 * that test. Tests change the popup by taps or by its setters, then run steps() before they look
 * for results that need frames to pass, such as the file or the scene's resting position.
 */
#include <filesystem>

#include "engine/Audio.h"
#include "popups/SettingPopup.h"
#include "widgets/OOToggle.h"
#include "widgets/ToolkitFixture.h"

using toolkit_test::ToolkitTest;
namespace fs = std::filesystem;

class SettingPopupTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The process id keeps test runs that overlap apart. Tests within one process share the
        // path, so SetUp empties it before creating it again.
        dir = fs::temp_directory_path() / ("matgo-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Prefs::setDataPath(dir.string());
        // These statics outlive a test, so they get known values here; the background test counts
        // on starting from 0.
        Prefs::vibration = 0;
        Prefs::sound = 1;
        Prefs::background = 0;
    }
    void TearDown() override {
        fs::remove_all(dir);
        ToolkitTest::TearDown();
    }
    bool saved() const { return fs::exists(dir / "game_setting"); }
    // Taps at a point of the settings background's own space.
    void tapOnBackground(SettingPopup* p, engine::Vec2 local) {
        tap(p->background()->nodeToWorldTransform().apply(local));
    }
    fs::path dir;
};

TEST_F(SettingPopupTest, ClosingUntouchedSavesNothing) {
    auto* p = scene->addChild(SettingPopup::create(false));
    ASSERT_NE(p, nullptr);
    steps(2);
    p->close();
    // The file is looked for only after 40 steps, so a save made late in the closing would be
    // caught too.
    steps(40);
    EXPECT_FALSE(saved());
}

TEST_F(SettingPopupTest, BackgroundChoiceOnlyInsideItsSquares) {
    auto* p = scene->addChild(SettingPopup::create(false));
    ASSERT_NE(p, nullptr);
    const float* second = SettingPopup::kChoice[1];
    // One unit left of the second square's left edge, so a hit test that merely split the board
    // into halves would fail here.
    tapOnBackground(p, {second[0] - 1, 60});  // between the two squares
    EXPECT_EQ(Prefs::background, 0);
    EXPECT_FALSE(p->changed());
    tapOnBackground(p, {second[0] + 16, 60});
    EXPECT_EQ(Prefs::background, 1);
    EXPECT_EQ(p->checkMark()->position().x, SettingPopup::kChoice[1][0] - 2);
    p->removeFromParent();
    steps();
    EXPECT_TRUE(saved());
}

TEST_F(SettingPopupTest, VibrationOnShakesTheScreenThreeTimes) {
    auto* p = scene->addChild(SettingPopup::create(false));
    ASSERT_NE(p, nullptr);
    // Vibration is already 0, and switching it off must start no action; this also makes the count
    // of 3 below belong to the switch-on alone.
    p->setVibration(false);
    EXPECT_EQ(scene->numberOfRunningActions(), 0u);
    p->setVibration(true);
    EXPECT_EQ(scene->numberOfRunningActions(), 3u);
    EXPECT_EQ(Prefs::vibration, 1);
    steps(60);
    EXPECT_NEAR(scene->position().x, 0, 1e-3);  // every shake comes back
    EXPECT_NEAR(scene->position().y, 0, 1e-3);
}

TEST_F(SettingPopupTest, SoundResumesTheMusicOnlyOverTheMenus) {
    for (bool fromMenu : {false, true}) {
        auto* p = scene->addChild(SettingPopup::create(fromMenu));
        ASSERT_NE(p, nullptr);
        // Earlier requests are dropped so that the count below covers just the off and on switches
        // of this round.
        director->audio().clearRequests();
        p->setSound(false);
        p->setSound(true);
        int resumes = 0;
        for (const auto& r : director->audio().requests())
            resumes += r.kind == engine::AudioRequest::Kind::ResumeMusic;
        EXPECT_EQ(resumes, fromMenu ? 1 : 0) << (fromMenu ? "menu" : "match");
        EXPECT_EQ(OOButton::_commonClickSound, "bgm/button_1.ogg");
        p->removeFromParent();
        steps();
    }
}

// The board is laid out evenly: the two switches mirror each other about its middle, stand inside
// it, and keep apart from each other and from the background choices.
TEST_F(SettingPopupTest, SwitchesMirrorEachOtherAboutTheMiddle) {
    auto* p = scene->addChild(SettingPopup::create(false));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->vibrationToggle() && p->soundToggle());
    const float width = p->background()->contentSize().width;
    const engine::Rect v = p->vibrationToggle()->boundingBox(), s = p->soundToggle()->boundingBox();
    EXPECT_NEAR(v.minX(), width - s.maxX(), 1) << "left margin against right margin";
    EXPECT_NEAR(v.midY(), s.midY(), 0.5f);
    EXPECT_LE(v.maxX(), s.minX());
    EXPECT_GE(v.minX(), 10);
    EXPECT_LE(s.maxX(), width - 10);
    for (const auto& c : SettingPopup::kChoice) {
        const engine::Rect choice{c[0], c[1], c[2], c[3]};
        for (const engine::Rect& t : {v, s}) EXPECT_FALSE(t.intersects(choice));
    }
}
