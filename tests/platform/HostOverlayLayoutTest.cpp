// The desktop host's own panels (the pause menu, the store dialog, the video countdown): the title
// reads as the panel's heading, set apart from what follows it by more than the rows are from
// each other, and nothing runs into it.

#include "ToolkitFixture.h"
#include "platform/desktop/HostOverlay.h"

using namespace toolkit_test;

TEST_F(ToolkitTest, HostPanelTitleStandsApartFromItsFirstRow) {
    const struct {
        const char* body;
        size_t rows;
    } panels[] = {{"", 7}, {"", 1}, {"루비 100개를 사시겠습니까?", 2}};
    for (const auto& p : panels) {
        SCOPED_TRACE(std::string("body \"") + p.body + "\", " + std::to_string(p.rows) + " rows");
        std::vector<HostOverlay::Row> rows;
        for (size_t i = 0; i < p.rows; ++i) rows.push_back({"줄 " + std::to_string(i), true, [] {}});
        HostOverlay* o = HostOverlay::open(scene, "일시 정지", p.body, std::move(rows), [] {});
        ASSERT_NE(o, nullptr);
        const engine::Rect title = o->titleBox();
        ASSERT_GT(title.size.height, 0);
        const float rowGap = o->rowBox(0).minY() - (p.rows > 1 ? o->rowBox(1).maxY() : o->rowBox(0).minY());
        const float underTitle = title.minY() - o->rowBox(0).maxY();
        EXPECT_GT(underTitle, rowGap) << "the title crowds the first row";
        EXPECT_GE(underTitle, 12) << "the title crowds the first row";
        o->removeFromParent();
        steps();
    }
}
