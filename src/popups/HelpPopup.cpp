/*
 * Builds a dimmed popup with one frame picture and lays all page widgets into it once; turning a
 * page only changes their text, picture and visibility. init() creates the widgets, hands each to
 * its parent node and keeps plain pointers to those that change. The previous and next buttons ask
 * updateHelp() for the page beside _page, and updateHelp() alone writes _page. Apart from the
 * frame, a widget that could not be created is left out, so its pointer stays null and is tested
 * before use.
 */
#include "popups/HelpPopup.h"

#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "platform/G.h"
#include "player/Prefs.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace {

constexpr const char* kFont = "Roboto-Medium.ttf";

// Dictionary texts may carry their line breaks written as "\n".
std::string withLineBreaks(std::string s) {
    // The search looks for the two characters backslash and n and puts one real line break in
    // their place, so "a\nb" written with four characters becomes three. A replacement holds no
    // backslash and cannot form a new match, so the loop ends.
    for (size_t at; (at = s.find("\\n")) != std::string::npos;) s.replace(at, 2, "\n");
    return s;
}

std::string pageText(const char* what, int page) {
    // Pages count from 0 in the code and from 1 in the dictionary: page 0 with "title" reads the
    // key "help title 1".
    const std::string key = std::string("help ") + what + " " + std::to_string(page + 1);
    return withLineBreaks(G::getText(key.c_str()));
}

}  // namespace

std::unique_ptr<HelpPopup> HelpPopup::create() {
    auto p = std::make_unique<HelpPopup>();
    if (!p->init()) return nullptr;
    return p;
}

bool HelpPopup::init() {
    if (!OOPopup::init()) return false;
    useModalExit();
    // The back key closes it as its close button does.
    setBackHandler([this] { close(); });
    const Size win = Director::get() ? Director::get()->winSize() : Size{480, 800};
    auto dim = ColorLayer::create({0, 0, 0, 150}, win.width, win.height);
    addChild(std::move(dim));

    auto frame = Sprite::create("help/bg.png");
    // The frame is the one required picture, since everything added below is its child and is
    // placed by its size.
    if (!frame) return false;
    frame->setPosition(win.width / 2, win.height / 2 - 20);
    _frame = addChild(std::move(frame));
    const Size fs = _frame->contentSize();
    const float h = fs.height;

    // The picture starts hidden and lies under the labels, which are added later; updateHelp()
    // shows it on the last page only.
    if (auto image = Sprite::create("help/1.png")) {
        image->setPosition(fs.width / 2, fs.height / 2);
        image->setVisible(false);
        _image = _frame->addChild(std::move(image));
    }
    const int level = OOPriorityManager::genPriority(false);
    if (auto prev = OOButton::create("help/prev.png", level)) {
        prev->setPosition(139, h / 7);
        prev->setTag(0);
        prev->setVisible(false);
        // The target is worked out from _page at the moment of the click, so the handler stays
        // right on every page.
        prev->onClicked([this] { updateHelp(_page - 1); });
        _prev = _frame->addChild(std::move(prev));
    }
    if (auto next = OOButton::create("help/next.png", level)) {
        next->setPosition(308, h / 7);
        next->setTag(1);
        next->onClicked([this] { updateHelp(_page + 1); });
        _next = _frame->addChild(std::move(next));
    }
    if (auto close = OOButton::create("common/btn_close.png", level)) {
        close->setPosition(414, 269);
        close->setClickSound(Prefs::sound ? "bgm/button_2.ogg" : "");
        // The local button hides the method of the same name in this block, hence the explicit
        // this->close().
        close->onClicked([this] { this->close(); });
        _frame->addChild(std::move(close));
    }
    if (auto title = Label::create(pageText("title", 0), kFont, 28, {200, 60}, TextHAlign::Center,
                                   TextVAlign::Center)) {
        title->enableStroke(colors::white, 1);
        title->setPosition(fs.width / 2, h - 30);
        _title = _frame->addChild(std::move(title));
    }
    if (auto body = Label::create(pageText("body", 0), kFont, 18, {400, 300}, TextHAlign::Center,
                                  TextVAlign::Center)) {
        body->setPosition(fs.width / 2, fs.height / 2);
        _body = _frame->addChild(std::move(body));
    }
    if (auto number =
            Label::create("< 1 / 5 >", kFont, 18, {100, 50}, TextHAlign::Center, TextVAlign::Center)) {
        number->setPosition(fs.width / 2, h / 7);
        _pageNumber = _frame->addChild(std::move(number));
    }
    // The build's own version, the one `matgo --version` prints; Prefs::versionStr is the protocol
    // version the server's update check compares and means nothing to a player.
    if (auto version = Label::create(std::string("v ") + MATGO_VERSION, kFont, 15, {100, 50},
                                     TextHAlign::Center, TextVAlign::Center)) {
        version->setPosition(fs.width - 50, h / 7);
        _frame->addChild(std::move(version));
    }
    // Must come after the widgets exist: it brings buttons, texts and picture into agreement for
    // the first page.
    updateHelp(0);
    return true;
}

void HelpPopup::updateHelp(int page) {
    if (page < 0 || page >= kPages) return;  // the buttons are hidden at the ends; ignore strays
    _page = page;
    if (_prev) _prev->setVisible(page >= 1);
    // With five pages, page 3 still shows the next button (3 < 4), while page 4 hides it, hides
    // the body and shows "help/5.png" under a fixed title.
    if (_next) _next->setVisible(page < kPages - 1);
    if (_image && Director::get()) {
        if (auto texture =
                Director::get()->textures().addImage("help/" + std::to_string(page + 1) + ".png")) {
            _image->setTexture(texture);
            _image->setPosition(_frame->contentSize().width / 2, _frame->contentSize().height / 2);
        }
    }
    if (_pageNumber) _pageNumber->setString("< " + std::to_string(page + 1) + " / 5 >");
    const bool text = page < kPages - 1;
    if (_title) _title->setString(text ? pageText("title", page) : std::string("[게임등급]"));
    if (_body) {
        if (text) _body->setString(pageText("body", page));
        _body->setVisible(text);
    }
    if (_image) _image->setVisible(!text);
}
