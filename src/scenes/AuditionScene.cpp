/*
 * Builds the audition ladder once, in the constructor, from the count of opponents passed:
 * StoryRules turns the count into a state for each poster, and that state decides its marks and
 * whether a tap leads on. A stage just won is left bare by the loop and dressed by the clear
 * animation instead. The scene tree owns the nodes, and the members are plain pointers into it.
 * The leave flag is raised as the last step of building and lowered by the first exit, so only one
 * screen change can start.
 */
#include "scenes/AuditionScene.h"

#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "player/Player.h"
#include "scenes/StoryKit.h"
#include "scenes/StoryRules.h"
#include "widgets/OOButton.h"
#include "widgets/OOPopupManager.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace {

// The shade over a cleared stage: the locked stages' veil drawn black, so it keeps the poster's
// rounded corners (a plain rectangle shows dark square corners around them).
void addClearedShade(engine::Node* poster) {
    auto shade = engine::Sprite::create("audition/off.png");
    if (!shade) return;
    shade->setAnchorPoint({0.5f, 1});
    shade->setPosition(poster->contentSize().width / 2, poster->contentSize().height);
    shade->setColor({0, 0, 0});
    poster->addChild(std::move(shade));
}

// A poster's picture and the place of its top centre, which is the anchor the buttons are given.
struct Stage {
    const char* image;
    Vec2 at;
};
// The index is the stage number passed to StoryRules::stageState, so the order here is the order
// of play.
constexpr Stage kStages[4] = {{"audition/tommorrow_star.png", {120, 580}},
                              {"audition/hit_song.png", {360, 580}},
                              {"audition/super_star_pre.png", {120, 315}},
                              {"audition/super_star_main.png", {360, 315}}};

}  // namespace

std::unique_ptr<Scene> AuditionScene::scene() {
    auto s = Scene::create();
    s->addChild(std::make_unique<AuditionScene>());
    return s;
}

AuditionScene::AuditionScene() {
    setTouchPriority(OOPriorityManager::genPriority(true));
    setKeypadEnabled(true);
    // 1. Background and title mark.
    if (auto bg = Sprite::create("audition/bg.png")) {
        bg->setAnchorPoint({0, 0});
        // At -10 the background stays behind the spotlight at -1, which in turn stays behind the
        // posters at the default level.
        addChild(std::move(bg), -10);
    }
    if (auto mark = Sprite::create("audition/mark.png")) {
        mark->setAnchorPoint({0.5f, 1});
        mark->setPosition(240, 780);
        addChild(std::move(mark));
    }
    // 2. Start and back.
    const int level = OOPriorityManager::genPriority(false);
    if (auto start = OOButton::create("common/start.png", level, true)) {
        start->setAnchorPoint({0.5f, 1});
        start->setPosition(240, 74);  // just under the lower posters, which end at 75
        start->onClicked([this] { goVsScene(); });
        _start = addChild(std::move(start));
    }
    if (auto back = OOButton::create("sel_charac/back.png", level)) {
        back->setAnchorPoint({0, 0.5f});
        back->setPosition(15, 50);
        back->onClicked([this] { keyBackClicked(); });
        addChild(std::move(back));
    }
    // 3. The four stages.
    const int count = Player::passedCnt;
    // While a stage is being played s is its index, 0 to 3; past the last stage it is 4. Right
    // after a win s already names the following stage, so the one just won is s - 1.
    const int s = StoryRules::auditionStage(count);
    for (int n = 0; n < 4; ++n) {
        auto b = OOButton::create(kStages[n].image, level);
        // A poster whose picture is missing leaves its slot null, and the other stages are still
        // built. Code that reads _stages must allow for that.
        if (!b) continue;
        b->setAnchorPoint({0.5f, 1});
        b->setPosition(kStages[n].at);
        OOButton* button = _stages[size_t(n)] = addChild(std::move(b));
        const Size bs = button->contentSize();
        switch (StoryRules::stageState(n, count)) {
            case StoryRules::StageState::Locked:
                if (auto off = Sprite::create("audition/off.png")) {
                    off->setAnchorPoint({0.5f, 1});
                    off->setPosition(bs.width / 2, bs.height);
                    button->addChild(std::move(off));
                }
                if (auto lock = Sprite::create("audition/lock.png")) {
                    lock->setAnchorPoint({0.5f, 1});
                    // Marks added to the button are placed in the poster's own coordinates, so 135
                    // is measured from its lower edge and not from the screen's.
                    lock->setPosition(bs.width / 2, 135);
                    _locks[size_t(n)] = button->addChild(std::move(lock));
                }
                break;
            case StoryRules::StageState::Current:
                // The spotlight shines down onto the poster's top from behind every poster, so the
                // light of a lower stage never covers the poster above it.
                if (auto light = Sprite::create("audition/light.png")) {
                    light->setAnchorPoint({0.5f, 1});
                    // The anchor is the light's top, so adding its height less 6 makes its foot
                    // overlap the poster by 6. For a poster topped at 580 and a light 100 high,
                    // the light spans 574 to 674.
                    light->setPosition(kStages[n].at.x, kStages[n].at.y + light->contentSize().height - 6);
                    _lights[size_t(n)] = addChild(std::move(light), -1);
                }
                // Set even when the light's picture is missing: the current stage must stay
                // playable without it.
                _opens[size_t(n)] = true;
                break;
            case StoryRules::StageState::Cleared:
                // Shade and stamp are both left out for the stage just won, because playClear adds
                // them; adding them here too would show the stamp before it drops.
                if (n == s - 1 && StoryRules::stageJustCleared(count)) break;  // animated below
                addClearedShade(button);
                if (auto stamp = Sprite::create("audition/success.png")) {
                    stamp->setAnchorPoint({0.5f, 1});
                    stamp->setPosition(bs.width / 2, 180);
                    _stamps[size_t(n)] = button->addChild(std::move(stamp));
                }
                break;
        }
        if (_opens[size_t(n)]) button->onClicked([this] { goVsScene(); });
    }
    // 4. A stage just won: its animation, then the next stage lights up, or the top star.
    if (StoryRules::stageJustCleared(count)) {
        // Runs after the loop because it needs the poster in _stages, just as the step below needs
        // the next stage's light in _lights.
        playClear(s - 1);
        if (s > StoryRules::kStages - 1) {
            showTopStar(true);
            // The audition is over: the count starts again in the top-star pass.
            Player::passedCnt = 0;
            Player::gameMode = 2;
            // The posters above were built from the local copy of the count, so this screen goes
            // on showing the finished audition although the record is back at 0.
            Player::save();
        } else if (Node* l = _lights[size_t(s)]) {
            // The next stage lights up once the stamp has landed.
            l->runAction(Sequence::create(Hide::create(), DelayTime::create(0.5f), Hide::create(),
                                          DelayTime::create(0.1f), Show::create()));
        }
    } else if (s > StoryRules::kStages - 1) {
        showTopStar(false);
    }
    // 5. Ready to leave.
    _leave = true;
}

// Dresses stage n as cleared, with the stamp dropping onto it. An index out of range or a poster
// that was not built ends it before _animated is set.
void AuditionScene::playClear(int n) {
    OOButton* button = n >= 0 && n < 4 ? _stages[size_t(n)] : nullptr;
    if (!button) return;
    _animated = n;
    const Size bs = button->contentSize();
    addClearedShade(button);
    auto stamp = Sprite::create("audition/success.png");
    if (!stamp) return;
    // The stamp keeps its centre as anchor so that it shrinks and turns in place. A stamp 100 high
    // is centred at 130, which puts its top at 180, where the still stamps of earlier stages have
    // theirs.
    stamp->setPosition(bs.width / 2, 180 - stamp->contentSize().height / 2);
    stamp->setVisible(false);
    stamp->setScale(4);
    // The factors cancel out, so the stamp ends at its true size and upright: 4 x 0.25 = 1, then
    // 1.1 x 1/1.1 = 1, and -360 + 360 degrees. It lands 0.5 seconds in, just before the next light
    // shows at 0.6.
    stamp->runAction(Sequence::create(
        DelayTime::create(0.1f), Show::create(), RotateBy::create(0, -360),
        Spawn::create(EaseBounceOut(ScaleBy::create(0.4f, 0.25f)), RotateBy::create(0.4f, 360)),
        EaseBounceIn(ScaleBy::create(0.1f, 1.1f)), EaseBounceOut(ScaleBy::create(0.1f, 1 / 1.1f)),
        DelayTime::create(2)));
    _stamps[size_t(n)] = button->addChild(std::move(stamp), 2);
    // The same 0.1 second wait as the stamp's, so the sound starts as the stamp appears.
    runAction(Sequence::create(DelayTime::create(0.1f),
                               CallFunc::create([] { StoryKit::playSound("win_animation"); })));
}

void AuditionScene::showTopStar(bool popIn) {
    auto star = OOButton::create("audition/top_star.png", OOPriorityManager::genPriority(false));
    if (!star) return;
    star->setPosition(240, 360);
    star->onClicked([this] { goVsScene(); });
    if (popIn) {
        star->setVisible(false);
        star->runAction(Sequence::create(DelayTime::create(0.4f), Show::create(),
                                         ScaleBy::create(0.15f, 1.5f), ScaleBy::create(0.15f, 2.0f / 3),
                                         ScaleBy::create(0.15f, 1.2f), ScaleBy::create(0.15f, 5.0f / 6)));
    }
    _topStar = addChild(std::move(star), 20);
}

// The flag drops before the screen change is asked for, so a second tap or a back key that follows
// finds it down and does nothing.
void AuditionScene::goVsScene() {
    if (!_leave) return;
    _leave = false;
    StoryKit::go(StoryKit::Screen::Versus);
}

void AuditionScene::keyBackClicked() {
    // The key goes to the popups first; when one of them uses it, the scene keeps its leave flag
    // and stays.
    if (OOPopupManager::back()) return;
    if (!_leave) return;
    _leave = false;
    StoryKit::go(StoryKit::Screen::Select);
}
