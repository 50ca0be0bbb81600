#pragma once
// OORadio: a two-image button that switches its brothers off when it turns on.
//
// A tap flips the state (so tapping the one that is on turns it off too: a group may end with
// none selected), tells the change call-back, then shows the new state. Brotherhood is one-way:
// a group of two is made by telling each about the other. The setter does not call back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "widgets/OOButtonBase.h"

class OORadio : public OOButtonBase {
  public:
    // Shows the image of `state`. Null when either image cannot be loaded.
    static std::unique_ptr<OORadio> create(const std::string& onImage, const std::string& offImage,
                                           bool state, int priority);

    void setToggle(bool on);
    bool state() const { return _state; }
    void addBrother(OORadio* brother) { _brothers.push_back(brother); }
    void onChanged(std::function<void(bool)> fn) { _onChanged = std::move(fn); }

    void touchEnded(engine::Touch& touch) override;

    OORadio(std::string onImage, std::string offImage, int priority)
        : OOButtonBase(priority), _onImage(std::move(onImage)), _offImage(std::move(offImage)) {}

  private:
    std::string _onImage, _offImage;
    std::vector<OORadio*> _brothers;  // not owned; they live on the same screen
    std::function<void(bool)> _onChanged;
};
