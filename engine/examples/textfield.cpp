// A text field: tap it and type (Hangul through the system input method works in a window).
// Offscreen, typing is scripted.

#include "engine/TextField.h"

#include "ExampleArt.h"
#include "ExampleMain.h"
#include "engine/Application.h"

using namespace engine;

namespace {

// Puts two text fields in a scene, one limited to 8 and a multi-line one limited to 25, with this
// object as the delegate of both. A change in either comes back through the same callback and is
// written to one echo label, which is therefore made before the fields. Timed input events tap the
// first field and then type into it.
class TextFieldExample : public Application, public TextFieldDelegate {
  public:
    bool applicationDidFinishLaunching(Director& d) override {
        examples::registerExampleArt();
        auto s = Scene::create();
        Scene* scene = s.get();
        scene->addChild(ColorLayer::create({40, 40, 40, 255}));
        examples::addCaption(scene, "tap the box and type", {240, 700}, 24);
        echo_ = examples::addCaption(scene, "", {240, 300}, 20);

        auto* name = scene->addChild(TextField::create({300, 50}, "panel.png", examples::kFont, 20));
        name->setPosition(90, 500);
        name->setMaxLength(8);
        name->setPlaceholder("이름을 입력하세요");
        name->setDelegate(this);

        auto* message = scene->addChild(TextField::create({300, 90}, "panel.png", examples::kFont, 18));
        message->setPosition(90, 380);
        message->setInputMode(TextInputMode::MultiLine);
        message->setMaxLength(25);
        message->setPlaceholder("메시지를 입력하세요");
        message->setDelegate(this);

        scene->scheduleOnce(
            "tap",
            [&d](float) {
                // Falls inside the name field, which covers x 90 to 390 and y 500 to 550. It comes
                // 0.1 s before the typing, because the text needs a field that has been tapped.
                d.postTap({200, 525});
            },
            0.1f);
        scene->scheduleOnce(
            "type",
            [&d](float) {
                // Two pieces of finished text, 7 characters together and so one under the name
                // field's 8. The last event is a syllable still being composed.
                d.postText("홍길동");
                d.postText(" Kim");
                d.postEvent({InputEvent::Kind::TextEditing, 0, {}, "ㅎ"});
            },
            0.2f);
        d.runWithScene(std::move(s));
        return true;
    }
    // The sender is ignored, so the label shows whichever field changed last.
    void textChanged(TextField*, const std::string& text) override { echo_->setString("typed: " + text); }

  private:
    Label* echo_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    TextFieldExample app;
    return examples::runExample(app, argc, argv, "example-textfield", "A text field: tap it and type.");
}
