#pragma once
// OOToggle: a two-image on/off switch. A tap on it flips the state, tells the change call-back
// and shows the new image; either way the press bounces back. A hidden switch ignores releases.
// The setter does not call back.

#include <functional>
#include <memory>
#include <string>

#include "widgets/OOButtonBase.h"

class OOToggle : public OOButtonBase {
  public:
    static std::unique_ptr<OOToggle> create(const std::string& onImage, const std::string& offImage,
                                            bool state, int priority);

    void setToggle(bool on);
    bool state() const { return _state; }
    void onChanged(std::function<void(bool)> fn) { _onChanged = std::move(fn); }

    void touchEnded(engine::Touch& touch) override;

    OOToggle(std::string onImage, std::string offImage, int priority)
        : OOButtonBase(priority), _onImage(std::move(onImage)), _offImage(std::move(offImage)) {}

  private:
    std::string _onImage, _offImage;
    std::function<void(bool)> _onChanged;
};
