#pragma once
// OOCheckBox: a background image with a check-mark child (tag kCheckTag) shown while ticked.
//
// A tap flips the state; the change call-back sees the new state (and the box) before the mark
// changes, so it can still read the old look; then the click sound, then the mark. The setter
// does not call back.

#include <functional>
#include <memory>
#include <string>

#include "widgets/OOButtonBase2.h"

class OOCheckBox : public OOButtonBase2 {
  public:
    static constexpr int kCheckTag = 234234342;

    // The check mark sits at `markAt` in the box. Null when either image cannot be loaded.
    static std::unique_ptr<OOCheckBox> create(const std::string& background, const std::string& mark,
                                              bool state, engine::Vec2 markAt, int priority);

    void setCheck(bool on);
    bool state() const { return _state; }
    void onChanged(std::function<void(bool, OOCheckBox*)> fn) { _onChanged = std::move(fn); }
    void setClickSound(std::string path) { _clickSound = std::move(path); }

    void touchEnded(engine::Touch& touch) override;

    static std::string& _commonClickSound;  // in WidgetsState::state

    explicit OOCheckBox(int priority) : OOButtonBase2(priority) {}

  private:
    std::function<void(bool, OOCheckBox*)> _onChanged;
    std::string _clickSound;
};
