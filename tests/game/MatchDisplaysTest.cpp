// The figures around the cards, built from a match state written by hand on a bare scene: the displays
// need nothing of the match screen but a read-only view of the match and the nodes they lie on.

#include "GameFixture.h"
#include "game/MatchDisplays.h"
#include "game/MatchView.h"

using namespace game_test;

namespace {

class Displays : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        auto s = engine::Scene::create();
        scene = s.get();
        director->runWithScene(std::move(s));
        board = scene->addChild(engine::Node::create(), 2);
        mission = scene->addChild(engine::Node::create(), 1);
        for (auto& side : h.checkDoubles)
            for (int& d : side) d = 0;
        for (int p = 0; p < 2; ++p) {
            h.goCount[p] = 0;
            h.score[p][0] = h.score[p][1] = 0;
            h.doubles[p] = 1;
        }
    }
    std::vector<std::string> badges(int player) {
        MatchDisplays d(MatchView(h), *scene, *board, *mission);
        d.build();
        d.updateScoreView();
        return d.badgeTexts(player);
    }
    H2 h;
    engine::Scene* scene = nullptr;
    engine::Node* board = nullptr;
    engine::Node* mission = nullptr;
};

}  // namespace

TEST_F(Displays, CaptureCountsCountPiByTheirWorth) {
    h.eatCounts[0][4] = 1;  // one double pi
    h.eatCounts[1][0] = 3;
    MatchDisplays d(MatchView(h), *scene, *board, *mission);
    d.build();
    d.updateScoreView();
    EXPECT_EQ(d.countText(0, 3), "2");
    EXPECT_EQ(d.countText(0, 0), "") << "an empty pile shows no number";
    EXPECT_EQ(d.countText(1, 0), "3");
    EXPECT_EQ(d.scoreText(0, 2), "1");
}

TEST_F(Displays, BadgesInTheirOrderAndOnlyWhenTheyThreaten) {
    struct Row {
        const char* name;
        int otherPoints, goFirst, meong, pibak, gwangbak, shakes;
        std::vector<std::string> shown;  // the human's side, from badge 0 on
    };
    const Row rows[] = {
        {"every condition", 7, 1, 2, 2, 2, 1, {"고박", "멍박", "피박", "광박", "1흔"}},
        {"only a shake", 0, 0, 0, 0, 0, 2, {"2흔"}},
        {"gobak waits for seven points", 6, 1, 0, 0, 0, 0, {}},
    };
    for (const Row& r : rows) {
        h.score[1][0] = r.otherPoints;
        h.checkDoubles[0][H2D_GO_FIRST] = r.goFirst;
        h.checkDoubles[1][H2D_MEONGBAK] = r.meong;
        h.checkDoubles[1][H2D_PIBAK] = r.pibak;
        h.checkDoubles[1][H2D_GWANGBAK] = r.gwangbak;
        h.checkDoubles[0][H2D_SHAKES] = r.shakes;
        EXPECT_EQ(badges(0), r.shown) << r.name;
        scene->removeAllChildren();
        director->step(kFrame);
        board = scene->addChild(engine::Node::create(), 2);
        mission = scene->addChild(engine::Node::create(), 1);
    }
}
