// The in-match choice dialogs answer once: a tap and the auto answer that follows it, or two taps in
// one frame, give the flow one answer, and the dialog is gone before the answer runs.

#include "popups/GoStopPopup.h"
#include "popups/SelPaePopup.h"
#include "widgets/ToolkitFixture.h"

using toolkit_test::ToolkitTest;

namespace {

class ChoiceDialogs : public ToolkitTest {};

TEST_F(ChoiceDialogs, GoStopTakesTheFirstAnswerOnly) {
    struct Case {
        GoStopAnswer first, second;
    };
    for (const Case c :
         {Case{GoStopAnswer::Go, GoStopAnswer::Stop}, Case{GoStopAnswer::Stop, GoStopAnswer::Go}}) {
        std::vector<GoStopAnswer> heard;
        bool goneFirst = false;
        GoStopPopup* p = scene->addChild(GoStopPopup::create(7, 1, 1));
        ASSERT_NE(p, nullptr);
        p->onAnswer = [&](GoStopAnswer a) {
            goneFirst = OOPopupManager::isEmpty();
            heard.push_back(a);
        };
        p->answer(c.first);
        p->answer(c.second);
        EXPECT_EQ(heard, std::vector<GoStopAnswer>{c.first});
        EXPECT_TRUE(goneFirst) << "closed before the answer ran";
        steps();
    }
}

TEST_F(ChoiceDialogs, CardChoiceTakesTheFirstAnswerOnly) {
    std::vector<int> heard;
    SelPaePopup* p = scene->addChild(SelPaePopup::create(scene, 12, 13));
    ASSERT_NE(p, nullptr);
    p->onAnswer = [&](int v) { heard.push_back(v); };
    p->answer(1);
    p->answer(0);
    EXPECT_EQ(heard, std::vector<int>{1});
    steps();
    EXPECT_TRUE(OOPopupManager::isEmpty());
}

}  // namespace
