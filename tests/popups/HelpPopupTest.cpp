/*
 * Turns the pages of one help popup through updateHelp and checks after each turn which buttons,
 * text or picture are visible. A page number out of range leaves the current page standing.
 */
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "popups/HelpPopup.h"
#include "widgets/ToolkitFixture.h"

using toolkit_test::ToolkitTest;

class HelpPopupTest : public ToolkitTest {};

TEST_F(HelpPopupTest, PagesShowTheirButtonsTextAndRatingImage) {
    auto* help = scene->addChild(HelpPopup::create());
    ASSERT_NE(help, nullptr);
    // The first page has no way back. Page 4 is the last, so it has no way on, and it shows a
    // picture in place of the text.
    struct Case {
        int page;
        bool prev, next, body, image;
    } cases[] = {{0, false, true, true, false}, {2, true, true, true, false}, {4, true, false, false, true}};
    for (const auto& c : cases) {
        help->updateHelp(c.page);
        EXPECT_EQ(help->page(), c.page);
        EXPECT_EQ(help->prevButton()->isVisible(), c.prev) << c.page;
        EXPECT_EQ(help->nextButton()->isVisible(), c.next) << c.page;
        EXPECT_EQ(help->bodyLabel()->isVisible(), c.body) << c.page;
        EXPECT_EQ(help->pageImage()->isVisible(), c.image) << c.page;
    }
    help->updateHelp(5);  // out of range: ignored
    EXPECT_EQ(help->page(), 4);
    // The body texts come from the dictionary, not the keys themselves.
    help->updateHelp(1);
    EXPECT_EQ(help->bodyLabel()->string().find("help body"), std::string::npos);
    // A line break shows that real text of several lines arrived.
    EXPECT_NE(help->bodyLabel()->string().find('\n'), std::string::npos);
}
