#pragma once
// SettingPopup: vibration and sound switches and the choice of two board backgrounds. Opened from
// the main menu and from the in-match menu; the settings take effect at once and are saved when the
// popup leaves the scene, only if something changed.

#include <memory>

#include "widgets/OOPopup.h"

namespace engine {
class Sprite;
}
class OOToggle;

class SettingPopup : public OOPopup {
  public:
    // In the settings background's own space (440 x 260, y upwards), mirrored about its middle (220),
    // as the captions painted on it are: the two switches' top centres, and the two background
    // choices {x, y, width, height}, which with their caption left of them make a centred row.
    static constexpr float kSwitchX[2] = {115, 325};
    static constexpr float kSwitchTop = 176;
    static constexpr float kChoice[2][4] = {{216, 43, 48, 48}, {266, 43, 48, 48}};

    static std::unique_ptr<SettingPopup> create(bool fromMainMenu);
    explicit SettingPopup(bool fromMainMenu) : _fromMainMenu(fromMainMenu) {}

    bool init() override;
    bool touchBegan(engine::Touch& touch) override;
    void onExit() override;

    // The switches' actions (also what a tap on them does).
    void setVibration(bool on);
    void setSound(bool on);
    void chooseBackground(int which);

    bool changed() const { return _changed; }
    OOToggle* vibrationToggle() const { return _vibration; }
    OOToggle* soundToggle() const { return _sound; }
    engine::Sprite* background() const { return _bg; }
    engine::Sprite* checkMark() const { return _check; }

  private:
    void placeCheckMark();
    void shakeParent();

    bool _fromMainMenu;
    bool _changed = false;
    engine::Sprite* _bg = nullptr;
    engine::Sprite* _check = nullptr;
    OOToggle* _vibration = nullptr;
    OOToggle* _sound = nullptr;
};
