// Frame animation over sprite frames, and the orbit-camera card flip in a sequence.

#include "EngineTest.h"
#include "TestImages.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/Animation.h"
#include "engine/OrbitCamera.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace engine::test {
namespace {

using AnimationTests = EngineTest;

// Steps sprites through a frame animation and a two-part card flip and checks what they show at
// chosen frames. The animation test registers named frames in the director's cache first, because
// the animation is built from those names. Its frames are cells of one sheet, told apart by the
// left edge of the texture rectangle. The flip test reads the orbit's squash factor, which is
// separate from the node's scale.
TEST_F(AnimationTests, FramesFollowTheDelayAndTheOriginalReturns) {
    auto sheet = makeCard(40, 10, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        SpriteFrame f;
        f.texture = sheet;
        // Cell i starts at x = 10 * i, so a left edge of 30 means frame 3.
        f.rect = {float(i) * 10, 0, 10, 10};
        f.originalSize = {10, 10};
        director->spriteFrames().addSpriteFrame("fx" + std::to_string(i) + ".png", f);
    }
    auto* s = scene->addChild(Sprite::createWithTexture(makeCard(8, 8, 1, 1, 1)));
    // Taken before the animation starts, to compare with what is shown after it.
    const SpriteFrame own = s->spriteFrame();
    Animation a = Animation::fromFrameNames({"fx0.png", "fx1.png", "fx2.png", "fx3.png"}, 0.1f);
    a.restoreOriginalFrame = true;
    s->runAction(Animate::create(a));
    std::vector<float> shownX;
    // 24 steps are 0.4 s, exactly four frames of 0.1 s, so the last step is the one that restores
    // the original.
    for (int i = 0; i < 24; ++i) {
        director->step(kFrame);
        shownX.push_back(s->textureRect().minX());
    }
    EXPECT_EQ(shownX[0], 0);    // 1/60 s: frame 0
    EXPECT_EQ(shownX[6], 10);   // 7/60 s: frame 1
    EXPECT_EQ(shownX[18], 30);  // 19/60 s: frame 3
    EXPECT_TRUE(s->isFrameDisplayed(own)) << "restored after 0.4 s";
    // An animation without frames gives no action.
    EXPECT_EQ(Animate::create(Animation{}), nullptr);
}

TEST_F(AnimationTests, CardFlipSquashesToAnEdgeAndOpensAgain) {
    auto* card = scene->addChild(Sprite::createWithTexture(makeCard(20, 30, 9, 9, 9)));
    bool turned = false;
    // The squash follows the cosine of the angle: the first half turns from 0 to 90 degrees, 1
    // down to 0, and the second from 270 to 360, 0 back to 1. Both are edge-on where they meet, so
    // the callback runs while the card can't be seen.
    card->runAction(Sequence::create(OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0),
                                     CallFunc::create([&] { turned = true; }),
                                     OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0)));
    // Six of the first half's 12 steps, at 45 degrees, where the squash is about 0.71.
    steps(6);
    EXPECT_GT(card->orbitSquash(), 0);
    EXPECT_LT(card->orbitSquash(), 1);
    steps(6);
    EXPECT_TRUE(turned);
    EXPECT_NEAR(card->orbitSquash(), 0, 0.01f);
    steps(12);
    EXPECT_EQ(card->orbitSquash(), 1);
    EXPECT_EQ(card->scaleX(), 1) << "the flip leaves the scale alone";
    EXPECT_NEAR(card->worldBoundingBox().size.width, 20, 1e-3f);
}

}  // namespace
}  // namespace engine::test
