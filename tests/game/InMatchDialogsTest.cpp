// The in-match dialogs on their own: what their buttons answer, the board view, the self-closing notice.

#include "GameFixture.h"
#include "engine/Layer.h"
#include "popups/AutoDeadPopup.h"
#include "popups/GoStopPopup.h"
#include "popups/SelPaePopup.h"

using namespace game_test;

namespace {

class Dialogs : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        auto s = engine::Scene::create();
        scene = s.get();
        director->runWithScene(std::move(s));
        director->step(kFrame);
    }
    void steps(float seconds) {
        const double end = director->totalTime() + seconds;
        while (director->totalTime() < end) director->step(kFrame);
    }
    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(Dialogs, GoStopButtonsAndTheBoardView) {
    struct Row {
        engine::Vec2 tap;  // screen point of the button (panel centred at 240, 400; 440 x 300)
        int answer;        // as the flow takes it
    };
    const Row rows[] = {{{20 + 132, 250 + 60}, answerValue(GoStopAnswer::Go)},
                        {{20 + 310, 250 + 60}, answerValue(GoStopAnswer::Stop)}};
    for (const Row& r : rows) {
        int got = -1;
        GoStopPopup* p = scene->addChild(GoStopPopup::create(3, 1, 4));
        ASSERT_NE(p, nullptr);
        p->onAnswer = [&](GoStopAnswer v) { got = answerValue(v); };
        director->step(kFrame);
        // The board view hides the question; the next touch anywhere brings it back and answers nothing.
        director->postTap({240, 230});
        director->step(kFrame);
        EXPECT_TRUE(p->isBoardView());
        director->postTap(r.tap);
        director->step(kFrame);
        EXPECT_FALSE(p->isBoardView());
        EXPECT_EQ(got, -1);
        director->postTap(r.tap);
        steps(0.1f);
        EXPECT_EQ(got, r.answer);
        EXPECT_EQ(scene->childCount(), 0u) << "the popup closed before answering";
    }
}

TEST_F(Dialogs, CardChoiceNamesTheCardTaken) {
    for (int pick = 0; pick < 2; ++pick) {
        int got = -1;
        SelPaePopup* p = scene->addChild(SelPaePopup::create(scene, 12, 13));
        ASSERT_NE(p, nullptr);
        p->onAnswer = [&](int v) { got = v; };
        director->step(kFrame);
        // The cards hang from y = H - 60 of the panel, anchored at their top centre.
        director->postTap({20.0f + (pick == 0 ? 135.0f : 310.0f), 250 + 300 - 60 - 40});
        steps(0.1f);
        EXPECT_EQ(got, pick);
    }
}

TEST_F(Dialogs, SelfClosingNoticeKeepsItsLifetimeUnlessTapsMayCloseIt) {
    for (bool tapToClose : {false, true}) {
        int closed = 0;
        AutoDeadPopup* p = scene->addChild(AutoDeadPopup::create(1.5f, tapToClose, false));
        ASSERT_NE(p, nullptr);
        p->onClose = [&] { ++closed; };
        director->step(kFrame);
        director->postTap({240, 400});
        steps(0.5f);
        EXPECT_EQ(closed, tapToClose ? 1 : 0) << tapToClose;
        steps(1.2f);
        EXPECT_EQ(closed, 1) << tapToClose;
        EXPECT_EQ(scene->childCount(), 0u);
    }
}
