/*
 * Offers a video for a multiplier and holds the flow until there is an answer. offer() wraps the
 * caller's resume in one shared function, which the no button, the skipped video and the end of
 * the reward animation all reach through resumeOnce. The yes button installs the two host handlers
 * and starts the video; a completed one goes to reward(), which draws the multiplier, plays
 * missionOkAnimation and then resumes.
 */
#include "game/JackpotOffer.h"

#include <memory>
#include <string>

#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AtlasLabel.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "game/BoardLayout.h"
#include "game/GameRoomScene.h"
#include "game/MatchDisplays.h"
#include "platform/HostBridge.h"
#include "platform/HostCallbacks.h"
#include "player/Prefs.h"
#include "popups/NoticePopup.h"
#include "popups/QuitQuestion.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace JackpotOffer {

namespace {

// Whatever the answer, the flow goes on exactly once: the first call takes the function out.
using Resume = std::shared_ptr<std::function<void()>>;
void resumeOnce(const Resume& resume) {
    // The function is taken out and the shared one emptied before the call, so a second answer,
    // even one that arrives while fn runs, finds nothing to call.
    auto fn = std::move(*resume);
    *resume = nullptr;
    if (fn) fn();
}

// A video has answered; neither handler may answer again. (Dropping a handler destroys the very
// function that runs, so callers copy what they need before calling this.)
void forgetVideoHandlers() {
    hostCallbacks().videoAdCompleted = nullptr;
    hostCallbacks().videoAdSkipped = nullptr;
}

// The reward of a watched video, on the frame after the host's report.
void reward(GameRoomScene& room, int purpose, const Resume& resume) {
    // The multiplier is in force from here on, but the mission display is refreshed only after the
    // animation has shown the number.
    const int r = room.flow().rewardJackpot(purpose == 2 ? MatchFlow::Jackpot::MissionCompleted
                                                         : MatchFlow::Jackpot::MatchWon);
    missionOkAnimation(room, purpose, r, [&room, resume] {
        room.displays().updateMissionView();
        resumeOnce(resume);
    });
}

}  // namespace

bool offer(GameRoomScene& room, int purpose, std::function<void()> resume) {
    // Both early exits come before resume is moved away, so after false the caller simply carries
    // on by itself.
    if (!HostBridge::isVideoAd(purpose)) return false;
    NoticePopup* n = room.addChild(NoticePopup::create(false, false, true));
    if (!n) return false;
    // Shared by the buttons and the video handlers, so whichever answers first uses it up for the
    // others.
    const Resume once = std::make_shared<std::function<void()>>(std::move(resume));
    n->setOnCreate([&room, n, purpose, once](Node* panel) {
        const Size ps = panel->contentSize();
        addPanelText(panel, "안 내", 28, {300, 40}, {ps.width / 2, ps.height - 30});
        addPanelText(panel,
                     purpose == 2 ? "짧은 동영상을 시청하고\n대박미션(10~99배)을\n적용하시겠습니까?"
                                  : "짧은 동영상을 시청하고\n대박점수(10~99배)를\n적용하시겠습니까?",
                     24, {360, 160}, {ps.width / 2, ps.height / 2 + 20});
        const int level = OOPriorityManager::genPriority(false);
        if (auto yes = OOButton::create("popup/btn_yes.png", level)) {
            yes->setPosition(132, 60);
            yes->onClicked([&room, n, purpose, once] {
                n->removeFromParent();
                GameRoomScene* screen = &room;
                // Both handlers are in place before showUnityAds() starts the video, so that its
                // report finds them.
                hostCallbacks().videoAdCompleted = [screen, purpose, once] {
                    GameRoomScene* r = screen;
                    const int p = purpose;
                    const Resume keep = once;
                    forgetVideoHandlers();
                    // If another screen has taken over by now, there is no reward and no resume:
                    // the flow that waited belonged to the old screen.
                    if (GameRoomScene::current() == r) reward(*r, p, keep);
                };
                hostCallbacks().videoAdSkipped = [screen, purpose, once](int skipped) {
                    // A report for another purpose or another screen is ignored, and both handlers
                    // stay in place for the right one.
                    if (skipped != purpose || GameRoomScene::current() != screen) return;
                    const Resume keep = once;
                    forgetVideoHandlers();
                    resumeOnce(keep);
                };
                HostBridge::showUnityAds(purpose);
            });
            panel->addChild(std::move(yes));
        }
        if (auto no = OOButton::create("popup/btn_no.png", level)) {
            no->setPosition(310, 60);
            no->onClicked([n, once] {
                n->removeFromParent();
                resumeOnce(once);
            });
            panel->addChild(std::move(no));
        }
    });
    OOPopup::runModalEntrance(n, 1);
    return true;
}

void missionOkAnimation(GameRoomScene& room, int purpose, int multiplier, std::function<void()> done) {
    const float sp = room.speed();
    // Clamped to 10..99 so that there are always two digits to split: 7 shows as 10, 120 as 99,
    // and 45 gives "4" and "5".
    const std::string digits = std::to_string(multiplier < 10 ? 10 : (multiplier > 99 ? 99 : multiplier));
    const std::string glyphs[3] = {"/", digits.substr(0, 1), digits.substr(1, 1)};
    const float xs[3] = {160, 245, 330};
    auto finished = std::make_shared<std::function<void()>>(std::move(done));
    for (int i = 0; i < 3; ++i) {
        auto l = AtlasLabel::create(glyphs[i], "game/mission/double_num2.png", 60, 81, '/');
        if (!l) {
            // The last glyph carries the call to done. If it cannot be created, done is called at
            // once, otherwise the waiting flow would never resume.
            if (i == 2 && *finished) (*finished)();
            continue;
        }
        l->setAnchorPoint({0.5f, 0.5f});
        l->setPosition(xs[i], 400);
        AtlasLabel* node = room.addChild(std::move(l), 500);
        const bool first = i == 0;
        const bool last = i == 2;
        std::unique_ptr<FiniteTimeAction> leave;
        // For purpose 2 the glyphs shrink into the place of the mission's multiplier; otherwise
        // they shrink and fade where they stand.
        if (purpose == 2)
            leave = Spawn::create(
                MoveTo::create(0.2f * sp, {BoardLayout::kMissionMultipleX, BoardLayout::kMissionMultipleY}),
                ScaleTo::create(0.2f * sp, 0), FadeOut::create(0.2f * sp));
        else
            leave = Spawn::create(ScaleTo::create(0.2f * sp, 0), FadeOut::create(0.2f * sp));
        // The swings have fixed times, the other parts scale with sp. At sp 1 the run takes 0.1 +
        // 0.2 + 4 x 0.085 + 0.063 + 0.2 = 0.903 s.
        node->runAction(Sequence::create(
            DelayTime::create(0.1f * sp), CallFuncN::create([](Node* n) {
                n->setVisible(false);
                n->setScale(0.5f);
                n->setOpacity(0);
            }),
            Show::create(), CallFunc::create([first] {
                // All three glyphs run this sequence together, so only the first plays the sound.
                if (first && Prefs::sound && Director::get())
                    Director::get()->audio().playEffect("bgm/heun.ogg");
            }),
            Spawn::create(ScaleTo::create(0.2f * sp, 1.5f), FadeIn::create(0.2f * sp)),
            RotateTo::create(0.085f, -40), RotateTo::create(0.085f, 45), RotateTo::create(0.085f, -55),
            RotateTo::create(0.085f, 65), RotateTo::create(0.063f, 0), std::move(leave),
            CallFunc::create([last, finished] {
                if (last && *finished) (*finished)();
            }),
            RemoveSelf::create()));
    }
}

}  // namespace JackpotOffer
