#pragma once
// InfoEditPopup: the player's online profile: a nickname (2 to 8 characters), a message (up to 25
// characters, shown on two lines: a line break goes after the 15th) and an avatar, chosen in
// AvatarSelPopup from the avatar button.
//
// Both boxes take typed text through the input method (Hangul is composed in place, the syllable
// being composed shown after the text) and pasted text; their limits count characters.
//
// Confirming checks the nickname and the avatar (a notice says what is missing), stores the profile
// in the player record and saves it, and only then sends it ("set_userinfo" the first time this
// device registers with the server, "update_userinfo" afterwards), so a failed request loses
// nothing. Whatever the server answers, the editor then closes and its done call-back runs (the
// ranking shows the new profile).

#include <functional>
#include <memory>

#include "engine/TextField.h"
#include "widgets/OOPopup.h"

namespace engine {
class Sprite;
}
class OOButton;

class InfoEditPopup : public OOPopup, public engine::TextFieldDelegate {
  public:
    static constexpr size_t kNicknameMax = 8;
    static constexpr size_t kMessageMax = 25;
    static constexpr size_t kMessageLine = 15;

    static std::unique_ptr<InfoEditPopup> create();
    static InfoEditPopup* open(engine::Node* parent);

    bool init() override;

    void updateAvatar();
    void confirm();
    void close() override;
    void setOnDone(std::function<void()> fn) { _onDone = std::move(fn); }

    void editingDidBegin(engine::TextField* field) override;
    void editingDidEnd(engine::TextField* field) override;

    // ---- What the editor shows (checks and tests) --------------------------------------------------
    engine::Sprite* panel() const { return _panel; }
    engine::TextField* nicknameBox() const { return _nickname; }
    engine::TextField* messageBox() const { return _message; }
    engine::Sprite* avatarFrame() const { return _avatarFrame; }
    engine::Sprite* avatar() const { return _avatar; }
    OOButton* avatarButton() const { return _avatarButton; }
    OOButton* confirmButton() const { return _confirm; }
    bool isFirstRegistration() const { return _first; }

    InfoEditPopup() = default;

  private:
    void notice(const char* key);

    int _level = 0;
    bool _first = false;
    bool _sent = false;
    engine::Sprite* _panel = nullptr;
    engine::TextField* _nickname = nullptr;
    engine::TextField* _message = nullptr;
    engine::Sprite* _avatarFrame = nullptr;
    engine::Sprite* _avatar = nullptr;
    OOButton* _avatarButton = nullptr;
    OOButton* _confirm = nullptr;
    std::function<void()> _onDone;
};
