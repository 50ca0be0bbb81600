// The in-match choice dialogs answer once: a tap and the auto answer that follows it, or two taps in
// one frame, give the flow one answer, and the dialog is gone before the answer runs.

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Sprite.h"
#include "popups/GoStopPopup.h"
#include "popups/GukjinQuestion.h"
#include "popups/NoticePopup.h"
#include "popups/SelPaePopup.h"
#include "widgets/ToolkitFixture.h"

using toolkit_test::ToolkitTest;

namespace {

// Adds nothing to the toolkit fixture; the tests use its scene, director and steps() as they are.
class ChoiceDialogs : public ToolkitTest {};

TEST_F(ChoiceDialogs, GoStopTakesTheFirstAnswerOnly) {
    struct Case {
        GoStopAnswer first, second;
    };
    // Both orders are tried, so that the earlier answer has to win whichever it is, rather than
    // one of the two values having priority.
    for (const Case c :
         {Case{GoStopAnswer::Go, GoStopAnswer::Stop}, Case{GoStopAnswer::Stop, GoStopAnswer::Go}}) {
        std::vector<GoStopAnswer> heard;
        bool goneFirst = false;
        GoStopPopup* p = scene->addChild(GoStopPopup::create(7, 1, 1));
        ASSERT_NE(p, nullptr);
        p->onAnswer = [&](GoStopAnswer a) {
            // Read while the answer is being handled, since a look after answer() returns could
            // not tell which came first.
            goneFirst = OOPopupManager::isEmpty();
            heard.push_back(a);
        };
        // No steps() stands between the two calls, so they fall into one frame as two quick taps
        // would.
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

// Converts two opposite corners to world space. On a mirrored node they come out swapped, say x
// 300 and 200, and the minimum and absolute difference still give a box at 200 that is 100 wide.
engine::Rect onScreen(const engine::Node& n) {
    const engine::Vec2 a = n.convertToWorldSpace({0, 0});
    const engine::Vec2 b = n.convertToWorldSpace({n.contentSize().width, n.contentSize().height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}
// Boxes that only touch count as apart: one ending at x 100 beside one starting at x 100 passes.
bool apart(const engine::Rect& a, const engine::Rect& b) {
    return a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() || b.maxY() <= a.minY();
}
bool inside(const engine::Rect& in, const engine::Rect& out) {
    return in.minX() >= out.minX() && in.maxX() <= out.maxX() && in.minY() >= out.minY() &&
           in.maxY() <= out.maxY();
}

// The card-32 question: its two answers stand inside the panel (never on its frame), apart from each
// other, the card and the title, and each answers its own value.
TEST_F(ChoiceDialogs, GukjinAnswersStandInsideThePanel) {
    std::vector<int> heard;
    NoticePopup* n = scene->addChild(NoticePopup::create(true, false, false));
    ASSERT_NE(n, nullptr);
    GukjinQuestion::Parts parts;
    // The callback fills parts, so its pointers are checked after steps() and before anything is
    // read through them. Both parts and heard are captured by reference and must outlive the
    // callbacks.
    n->setOnCreate([&](engine::Node* panel) {
        parts = GukjinQuestion::fill(
            panel, [&](int v) { heard.push_back(v); }, nullptr);
    });
    steps();
    ASSERT_TRUE(parts.title && parts.card && parts.yol && parts.ssangpi && parts.viewBoard);
    const engine::Rect panel = onScreen(*n->panel());
    const engine::Rect yol = onScreen(*parts.yol), ssangpi = onScreen(*parts.ssangpi);
    const engine::Rect card = onScreen(*parts.card), title = onScreen(*parts.title);
    // The frame: the panel's outer 8 pixels.
    const engine::Rect within{panel.minX() + 8, panel.minY() + 8, panel.size.width - 16,
                              panel.size.height - 16};
    for (const engine::Rect& b : {yol, ssangpi}) {
        EXPECT_TRUE(inside(b, within)) << b.minX() << "," << b.minY() << " in " << within.minY();
        EXPECT_TRUE(apart(b, card));
    }
    EXPECT_TRUE(apart(yol, ssangpi));
    EXPECT_TRUE(inside(card, within));
    // The title is taken as a band from 14 below its middle to 14 above it, whatever the height of
    // its own box.
    EXPECT_TRUE(apart(card, {title.minX(), title.midY() - 14, title.size.width, 28})) << "a line of 28";
    // The left answer's middle is as far from the panel's left edge as the right answer's middle
    // is from the right edge, give or take 1.
    EXPECT_NEAR(yol.midX() - panel.minX(), panel.maxX() - ssangpi.midX(), 1) << "placed evenly";
    EXPECT_TRUE(apart(onScreen(*parts.viewBoard), panel)) << "the board view goes under the panel";
    // Taps go through the director at the middle of each button, so the place where a button
    // reacts is tested along with its value: 0 for the first, 1 for the second. The callback only
    // records, so the question is still there for the second tap.
    director->postTap({yol.midX(), yol.midY()});
    steps();
    director->postTap({ssangpi.midX(), ssangpi.midY()});
    steps();
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
}

}  // namespace
