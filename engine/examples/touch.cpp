// Touch priorities and swallowing: a "scene" layer, a "popup" above it that swallows, and a
// button on the popup at the popup's own number, registered after it, so it is served first.
// Each tap lights the receiver and writes its name. Offscreen, three taps are scripted.

#include "ExampleArt.h"
#include "ExampleMain.h"
#include "engine/ActionInterval.h"
#include "engine/Application.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

class Pad : public ColorLayer {
  public:
    Pad(std::string name, Color4B color, Rect area, Label* status)
        : name_(std::move(name)), area_(area), status_(status) {
        setColor({color.r, color.g, color.b});
        setOpacity(color.a);
        setPosition(area.origin);
        setContentSize(area.size);
    }
    bool touchBegan(Touch& t) override {
        if (!area_.containsPoint(t.location())) return false;
        status_->setString("last tap: " + name_);
        setOpacity(255);
        runAction(FadeTo::create(0.6f, 150));
        return true;
    }

  private:
    std::string name_;
    Rect area_;
    Label* status_;
};

class TouchExample : public Application {
  public:
    bool applicationDidFinishLaunching(Director& d) override {
        examples::registerExampleArt();
        auto s = Scene::create();
        Scene* scene = s.get();
        Label* status = examples::addCaption(scene, "tap anywhere", {240, 60}, 22);
        examples::addCaption(scene, "scene (priority 100)", {240, 760}, 16);
        auto* sceneLayer = scene->addChild(
            std::make_unique<Pad>("scene", Color4B{40, 90, 150, 150}, Rect{0, 100, 480, 640}, status));
        auto* popup = scene->addChild(
            std::make_unique<Pad>("popup", Color4B{150, 60, 60, 150}, Rect{60, 250, 360, 360}, status), 1);
        examples::addCaption(popup, "popup (10, swallows)", {180, 330}, 16);
        auto* button = scene->addChild(
            std::make_unique<Pad>("button", Color4B{220, 180, 40, 150}, Rect{140, 380, 200, 80}, status), 2);
        examples::addCaption(button, "button (10, later)", {100, 40}, 16);
        TouchDispatcher& td = d.touchDispatcher();
        td.addDelegate(sceneLayer, 100, true);
        td.addDelegate(popup, 10, true);
        td.addDelegate(button, 10, true);

        // Scripted taps for the offscreen picture: scene, popup, then the button.
        const Vec2 taps[] = {{240, 680}, {100, 300}, {240, 420}};
        for (int i = 0; i < 3; ++i)
            scene->scheduleOnce(
                "tap" + std::to_string(i), [&d, p = taps[i]](float) { d.postTap(p); },
                0.1f + 0.2f * float(i));
        d.runWithScene(std::move(s));
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    TouchExample app;
    return examples::runExample(
        app, argc, argv, "example-touch",
        "Touch priorities and swallowing: a scene, a popup that swallows, a button on the popup.");
}
