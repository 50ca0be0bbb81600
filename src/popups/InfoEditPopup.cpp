/*
 * Lets the player edit a nickname, a message and an avatar, and sends them to the server. init()
 * fills the boxes from the Player record, and the editor is the delegate of both, so it can switch
 * the message between its typed and its wrapped form. The avatar chooser works on
 * Player::avatarID, which updateAvatar() reads back. confirm() checks, stores, saves and then
 * starts the request; its callback reports the outcome before it calls close(), which runs the
 * done call-back ahead of the base class's closing.
 */
#include "popups/InfoEditPopup.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "net/WWW.h"
#include "platform/G.h"
#include "player/Player.h"
#include "player/Prefs.h"
#include "popups/AvatarSelPopup.h"
#include "popups/OnlineParts.h"
#include "popups/OnlineText.h"
#include "popups/ShopNotice.h"
#include "widgets/OOButton.h"
#include "widgets/OOPriorityManager.h"

using namespace engine;

namespace {

// A text box on its picture (drawn at its own size, so it needs no stretching).
std::unique_ptr<TextField> box(Size size, const char* picture, float fontSize) {
    // The picture is scaled to the box, which gives a factor of 1 when the sizes agree, and sits
    // at z-order -1 so that the text is drawn over it. Without the picture there is no box, and
    // init() then fails.
    auto field = TextField::create(size, "", "Roboto-Medium.ttf", fontSize);
    auto bg = Sprite::create(picture);
    if (!field || !bg) return nullptr;
    bg->setAnchorPoint({0, 0});
    bg->setScale(size.width / bg->contentSize().width, size.height / bg->contentSize().height);
    field->addChild(std::move(bg), -1);
    return field;
}

// The name of a box, over its left end.
void caption(Node* parent, const char* text, Vec2 at) {
    if (auto l = OnlineParts::label(text, 17, {160, 24}, TextHAlign::Left, {230, 200, 120})) {
        l->setAnchorPoint({0, 0});
        l->setPosition(at);
        parent->addChild(std::move(l));
    }
}

}  // namespace

std::unique_ptr<InfoEditPopup> InfoEditPopup::create() {
    auto p = std::make_unique<InfoEditPopup>();
    if (!p->init()) return nullptr;
    return p;
}

InfoEditPopup* InfoEditPopup::open(Node* parent) {
    if (!parent) return nullptr;
    // When no editor was added, the entrance is skipped and the caller gets null.
    InfoEditPopup* e = parent->addChild(create());
    if (e) OOPopup::runModalEntrance(e);
    return e;
}

bool InfoEditPopup::init() {
    if (!OOPopup::init()) return false;
    // Read once, for the title picture and isFirstRegistration(); confirm() asks WWW for the
    // action again when it sends.
    _first = WWW::profileAction() == WWW_SET_USERINFO;
    useModalExit();
    setBackHandler([this] { close(); });
    _level = OOPriorityManager::genPriority(false);
    const Size win = Director::get() ? Director::get()->winSize() : Size{480, 800};
    addChild(ColorLayer::create({0, 0, 0, 150}, win.width, win.height));

    // The panel, its inner background and the title.
    auto panel = Sprite::create("common/panel.png");
    if (!panel) return false;
    panel->setPosition(240, 395);
    _panel = addChild(std::move(panel));
    const Size ps = _panel->contentSize();
    if (auto bg = Sprite::create("info_edit/bg.png")) {
        bg->setPosition(ps.width / 2, ps.height / 2);
        _panel->addChild(std::move(bg));
    }
    if (auto title = Sprite::create(_first ? "info_edit/title_making.png" : "info_edit/title_changing.png")) {
        title->setAnchorPoint({0.5f, 1});
        title->setPosition(ps.width / 2, ps.height - 35);
        _panel->addChild(std::move(title));
    }

    // The nickname: one line, 8 characters.
    caption(_panel, "닉네임", {66, 349});
    auto nickname = box({170, 47}, "info_edit/nickname_p.png", 16);
    if (!nickname) return false;
    nickname->setPosition(66, 300);
    nickname->setText(OnlineText::withoutControls(Player::name, false));
    nickname->setFontColor(colors::white);
    nickname->setMaxLength(kNicknameMax);
    nickname->setInputMode(TextInputMode::SingleLine);
    nickname->setPlaceholder(G::getText("enter name"), colors::gray);
    nickname->setTouchPriority(_level);
    nickname->setDelegate(this);
    _nickname = _panel->addChild(std::move(nickname));

    // The message: 25 characters as typed, shown on two lines.
    caption(_panel, "한마디", {66, 210});
    auto message = box({314, 83}, "info_edit/message_p.png", 18);
    if (!message) return false;
    message->setPosition(66, 125);
    // The stored brackets come off before wrapping, otherwise they would count as characters of
    // the line. wrapMessage drops the line breaks already stored, so a message is not broken
    // twice.
    message->setText(OnlineText::wrapMessage(OnlineText::withoutBrackets(Player::message), kMessageLine));
    message->setFontColor(colors::white);
    message->setMaxLength(kMessageMax);
    message->setInputMode(TextInputMode::MultiLine);
    message->setPlaceholder(OnlineText::wrapMessage(G::getText("enter message"), kMessageLine), colors::gray);
    message->setTouchPriority(_level);
    message->setDelegate(this);
    _message = _panel->addChild(std::move(message));

    // The avatar in its frame, and the button over it that opens the choice.
    if (auto frame = Sprite::create("info_edit/avatar_bg.png")) {
        frame->setAnchorPoint({0, 0});
        frame->setPosition(270, 262);
        _avatarFrame = _panel->addChild(std::move(frame));
    }
    if (auto pick = OOButton::create("info_edit/avatar_edit.png", _level)) {
        pick->setPosition(270 + 52, 262);
        pick->onClicked([this] {
            AvatarSelPopup* a = addChild(AvatarSelPopup::create());
            if (!a) return;
            // The chooser reports back through this call-back, set before its entrance starts, and
            // the frame is then redrawn from the record.
            a->setOnConfirm([this] { updateAvatar(); });
            OOPopup::runModalEntrance(a);
        });
        _avatarButton = _panel->addChild(std::move(pick), 2);
    }
    updateAvatar();

    if (auto ok = OOButton::create("common/confirm.png", _level)) {
        // This button is a child of the popup and not of the panel, so its position is in the
        // popup's coordinates.
        ok->setPosition(240, 105);
        ok->onClicked([this] { confirm(); });
        _confirm = addChild(std::move(ok));
    }
    return true;
}

void InfoEditPopup::updateAvatar() {
    if (!_avatarFrame) return;
    // The old picture is taken out and its pointer cleared first, so _avatar never points to a
    // removed sprite. With an avatar number outside 0-19 no new one is made and the frame stays
    // empty.
    if (_avatar) {
        _avatar->removeFromParent();
        _avatar = nullptr;
    }
    if (auto a = OnlineParts::avatarSprite(Player::avatarID)) {
        a->setPosition(_avatarFrame->contentSize().width / 2, _avatarFrame->contentSize().height / 2);
        _avatar = _avatarFrame->addChild(std::move(a));
    }
}

// While the message is edited it reads as typed, on one line; when editing ends the line break goes
// back after the 15th character.
void InfoEditPopup::editingDidBegin(TextField* field) {
    if (field == _message) field->setText(OnlineText::unwrapMessage(field->text()));
}

void InfoEditPopup::editingDidEnd(TextField* field) {
    if (field != _message) return;
    // The break can fall earlier than the 15th character: 20 characters whose only space is the
    // 11th are split into 11, the space included, and 9. Without a space they are split into 15
    // and 5.
    const std::string wrapped = OnlineText::wrapMessage(field->text(), kMessageLine);
    if (wrapped != field->text()) field->setText(wrapped);
}

void InfoEditPopup::notice(const char* key) {
    openShopNotice(this, G::getText("server notice"), {G::getText(key)}, {{"popup/btn_yes.png", nullptr}});
}

void InfoEditPopup::confirm() {
    // Once a request has been tried, further presses do nothing. The failed checks below return
    // before _sent is set, so the player can correct the entry and confirm again.
    if (_sent) return;
    if (_nickname->isEditing()) _nickname->endEditing();
    if (_message->isEditing()) _message->endEditing();
    // 1-2. A nickname of two characters or more, and an avatar.
    const std::string name = OnlineText::withoutControls(_nickname->text(), false);
    if (!OnlineText::isValidNickname(name)) {
        notice("invalid name");
        return;
    }
    if (Player::avatarID < 0 || Player::avatarID >= OnlineParts::kAvatarCount) {
        notice("need avatar");
        return;
    }
    // 3. Into the record, and on disk before anything is sent.
    Player::name = name;
    // The text is unwrapped before it is wrapped again, so the result is the same whether the box
    // still held its line break or not. The record gets the form "[first line, line break, second
    // line]", with the brackets added last so that they do not affect the width.
    const std::string typed = OnlineText::withoutControls(OnlineText::unwrapMessage(_message->text()), false);
    Player::message = OnlineText::withBrackets(OnlineText::wrapMessage(typed, kMessageLine));
    if (!Prefs::savePlayerSetting()) logWarning("profile: the player record could not be saved");
    // 4. To the server; the editor closes whatever the answer.
    _sent = true;
    WWW* www = WWW::getInstance();
    // When the request does not start, no answer will come to close the editor, so it is closed
    // here.
    if (!www->run(WWW::profileAction(), this, -1)) {
        close();
        return;
    }
    www->setCallback([this](int action, int code) {
        WWW::reportOutcome(action, code);
        close();
    });
}

void InfoEditPopup::close() {
    if (WWW::_running) return;  // the answer closes it
    // The call-back is moved out and the member cleared before the call, because a moved-from
    // std::function has an unspecified value. A close() reached again from inside done() therefore
    // finds nothing to run, and the call-back runs once at most.
    if (auto done = std::move(_onDone)) {
        _onDone = nullptr;
        done();
    }
    OOPopup::close();
}
