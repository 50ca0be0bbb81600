// The notice frame: backdrop, panel, re-show on touch, back key.

#include "ToolkitFixture.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "popups/DetailPopup.h"
#include "popups/DialogAnswer.h"
#include "popups/NoticePopup.h"
#include "widgets/OOWidgetUtil.h"

using namespace toolkit_test;

namespace {

class NoticePopupTest : public ToolkitTest {};

// Both frames: the backdrop darkens the board only when dimmed; the panel sits in the middle.
TEST_F(NoticePopupTest, DimDarkensTheBoardAndClearLeavesItVisible) {
    struct Frame {
        const char* what;
        FramedPopup* (*open)(engine::Node*, bool dim);
        const char* panel;
    };
    const Frame frames[] = {
        {"notice",
         [](engine::Node* s, bool dim) -> FramedPopup* {
             return s->addChild(NoticePopup::create(false, false, dim));
         },
         "popup/stone_bg0.png"},
        {"detail",
         [](engine::Node* s, bool dim) -> FramedPopup* {
             return s->addChild(DetailPopup::create(false, false, dim));
         },
         "result/popup_detail.png"},
    };
    for (const Frame& f : frames)
        for (bool dim : {true, false}) {
            SCOPED_TRACE(std::string(f.what) + (dim ? " dim" : " clear"));
            FramedPopup* n = f.open(scene, dim);
            ASSERT_NE(n, nullptr);
            EXPECT_EQ(n->backdrop()->opacity(), dim ? 150 : 0);
            EXPECT_EQ(n->backdrop()->color(), engine::colors::black);
            EXPECT_EQ(n->backdrop()->contentSize(), (engine::Size{480, 800}));
            EXPECT_EQ(n->panel()->position(), (engine::Vec2{240, 400}));
            EXPECT_NE(n->panel()->texture()->key().find(f.panel), std::string::npos);
            EXPECT_EQ(n->panel()->parent(), n->backdrop());
            EXPECT_TRUE(OOPopupManager::isTop(n));
            n->close();  // the modal exit, at once with the mode off
            EXPECT_TRUE(OOPopupManager::isEmpty());
        }
}

TEST_F(NoticePopupTest, SetOnCreateFillsThePanelAtOnce) {
    auto* n = scene->addChild(NoticePopup::create(false, false, true));
    engine::Node* filled = nullptr;
    n->setOnCreate([&](engine::Node* panel) {
        filled = panel;
        panel->addChild(engine::Sprite::create("popup/btn_yes.png"));
    });
    EXPECT_EQ(filled, n->panel());
    EXPECT_EQ(n->panel()->childCount(), 1u);
}

// A "view the board" button hides the backdrop; with re-show on touch the next tap anywhere
// brings it back, without it the notice stays hidden and still swallows every tap.
TEST_F(NoticePopupTest, AHiddenBackdropComesBackOnTouchOnlyWithReShow) {
    for (bool reShow : {true, false}) {
        SCOPED_TRACE(reShow ? "re-show" : "stay hidden");
        int below = 0;
        auto* b = countingButton(scene, {240, 100}, &below);
        auto* n = scene->addChild(NoticePopup::create(reShow, false, true));
        OOWidgetUtil::setAllVisible(n->backdrop(), false, true);
        tap({240, 100});
        EXPECT_EQ(n->backdrop()->isVisible(), reShow);
        EXPECT_EQ(n->panel()->isVisible(), reShow);
        EXPECT_EQ(below, 0);
        n->removeFromParent();
        b->removeFromParent();
    }
}

TEST_F(NoticePopupTest, BackKeyWithoutHandlerDoesNothingAndWithOneCloses) {
    auto* n = scene->addChild(NoticePopup::create(false, false, true));
    EXPECT_TRUE(OOPopupManager::back());
    EXPECT_EQ(n->parent(), scene);
    n->setBackHandler([] { OOPopupManager::top()->close(); });
    EXPECT_TRUE(OOPopupManager::back());
    EXPECT_TRUE(OOPopupManager::isEmpty());
}

TEST_F(NoticePopupTest, ItsButtonsAnswerBeforeItsOwnLayer) {
    int yes = 0;
    auto* n = scene->addChild(NoticePopup::create(false, false, true));
    n->setOnCreate([&](engine::Node* panel) { countingButton(panel, {132, 60}, &yes, "popup/btn_yes.png"); });
    // The panel's lower left sits at (240 - 220, 400 - 150).
    tap({20 + 132, 250 + 60});
    EXPECT_EQ(yes, 1);
}

// A yes/no notice: the button pressed takes the notice away and then goes on; whatever comes after
// (a second button in the same frame, an auto answer) is dropped.
TEST_F(NoticePopupTest, AnswerButtonsRemoveTheNoticeThenRunTheirAnswerOnce) {
    struct Case {
        const char* what;
        engine::Vec2 tap;  // on screen: the panel's lower left sits at (20, 250)
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"yes", {20 + 132, 250 + 60}, {"yes"}},
        {"no", {20 + 310, 250 + 60}, {"no"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> heard;
        auto* n = scene->addChild(NoticePopup::create(false, false, true));
        bool goneFirst = false;
        n->setOnCreate([&](engine::Node* panel) {
            addAnswerButton(n, panel, "popup/btn_yes.png", {132, 60}, [&] {
                goneFirst = n->parent() == nullptr;
                heard.push_back("yes");
            });
            addAnswerButton(n, panel, "popup/btn_no.png", {310, 60}, [&] { heard.push_back("no"); });
        });
        tap(c.tap);
        EXPECT_EQ(heard, c.heard);
        EXPECT_TRUE(OOPopupManager::isEmpty());
        if (c.heard.front() == "yes") {
            EXPECT_TRUE(goneFirst) << "the notice leaves before the answer runs";
        }
    }
    // Two answers for one notice: only the first counts.
    std::vector<std::string> heard;
    auto* n = scene->addChild(NoticePopup::create(false, false, true));
    n->answerOnce([&] { heard.push_back("first"); });
    EXPECT_TRUE(n->isAnswered());
    n->answerOnce([&] { heard.push_back("second"); });
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    steps();
}

}  // namespace
