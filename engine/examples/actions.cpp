// Actions and eases: cards slide in with different eases, one flips with the orbit camera, one
// blinks, one fades; a row turns and scales in a sequence.

#include "ExampleArt.h"
#include "ExampleMain.h"
#include "engine/ActionEase.h"
#include "engine/ActionGroup.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Application.h"
#include "engine/OrbitCamera.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

class ActionsExample : public Application {
  public:
    // The art is registered first because the sprites below find their textures by name. The raw
    // scene pointer stays usable after s is moved into the Director at the end.
    bool applicationDidFinishLaunching(Director& d) override {
        examples::registerExampleArt();
        auto s = Scene::create();
        Scene* scene = s.get();
        scene->addChild(ColorLayer::create({24, 80, 48, 255}));
        examples::addCaption(scene, "Actions and eases", {240, 770}, 26);

        struct Row {
            const char* name;
            EaseKind kind;
        };
        const Row rows[] = {
            {"linear (in, rate 1)", EaseKind::In}, {"exponential out", EaseKind::ExponentialOut},
            {"bounce out", EaseKind::BounceOut},   {"bounce in", EaseKind::BounceIn},
            {"sine in-out", EaseKind::SineInOut},  {"back out", EaseKind::BackOut}};
        float y = 700;
        for (const Row& r : rows) {
            examples::addCaption(scene, r.name, {110, y}, 16);
            auto* card = scene->addChild(Sprite::create("card.png"));
            card->setScale(0.5f);
            card->setPosition(230, y);
            // Rate 1 is what makes the In row linear, as its caption says; the other rows pass 2.
            float rate = r.kind == EaseKind::In ? 1.0f : 2.0f;
            // One round lasts 1.0 + 0.4 + 0.2 = 1.6 seconds in every row, so the rows stay in step
            // and the eases can be compared. Place puts the card back at x = 230; without it the
            // second MoveTo would start at its own target and nothing would move.
            card->runAction(RepeatForever::create(
                Sequence::create(Ease::create(r.kind, MoveTo::create(1.0f, {440, y}), rate),
                                 DelayTime::create(0.4f), Place::create({230, y}), DelayTime::create(0.2f))));
            y -= 60;
        }

        // A card flip: the front squashes to an edge, the back opens from the other edge.
        examples::addCaption(scene, "orbit-camera flip", {100, 280}, 16);
        auto* front = scene->addChild(Sprite::create("card.png"));
        front->setPosition(100, 200);
        auto* back = scene->addChild(Sprite::create("back.png"));
        back->setPosition(100, 200);
        back->setVisible(false);
        // The first face turns from 0 to 90 degrees, where it is edge-on, and is hidden. Only then
        // is the other shown, turning from 270 to 360, so neither is seen from behind. The
        // callback captures the pointer by value because it runs after flipOnce has returned.
        auto flipOnce = [](Sprite* from, Sprite* to) {
            from->runAction(Sequence::create(
                OrbitCamera::create(0.25f, 1, 0, 0, 90, 0, 0), Hide::create(), CallFunc::create([to] {
                    to->setVisible(true);
                    to->runAction(OrbitCamera::create(0.25f, 1, 0, 270, 90, 0, 0));
                })));
        };
        // Visibility is the only record of which face is up, so exactly one card may be visible
        // between flips. A flip takes 0.25 + 0.25 = 0.5 seconds and must finish within the 1.2
        // second interval. The copies captured here outlive this method's locals, but the cards
        // themselves must stay in the scene.
        scene->schedule(
            "flip",
            [=](float) {
                if (front->isVisible())
                    flipOnce(front, back);
                else
                    flipOnce(back, front);
            },
            1.2f, kRepeatForever, 0.3f);

        examples::addCaption(scene, "blink", {240, 280}, 16);
        auto* blink = scene->addChild(Sprite::create("card.png"));
        blink->setPosition(240, 200);
        blink->runAction(RepeatForever::create(Blink::create(1.0f, 3)));

        examples::addCaption(scene, "fade, turn, scale", {380, 280}, 16);
        auto* spin = scene->addChild(Sprite::create("card.png"));
        spin->setPosition(380, 200);
        // Two half turns make 360 degrees and the scale goes to 0.6 and back to 1.0, so each round
        // starts from the same pose.
        spin->runAction(RepeatForever::create(Sequence::create(
            Spawn::create(RotateBy::create(0.8f, 180), FadeTo::create(0.8f, 90), ScaleTo::create(0.8f, 0.6f)),
            Spawn::create(RotateBy::create(0.8f, 180), FadeIn::create(0.8f), ScaleTo::create(0.8f, 1.0f)))));

        // Moving s hands the scene over, so this comes last and s is not used again.
        d.runWithScene(std::move(s));
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    ActionsExample app;
    return examples::runExample(app, argc, argv, "example-actions",
                                "Actions and eases: cards slide, flip, blink and fade.");
}
