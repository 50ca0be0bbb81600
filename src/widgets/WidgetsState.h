#pragma once
// Every process-wide value of the toolkit, in one place. The widgets keep their old names for them
// (OOPriorityManager::_priority, OOPopup::modalMode, OOPopupManager::onPansuPopup, the buttons'
// _commonClickSound, ...): those static members are references into WidgetsState::state, so
// reset() (part of resetProcessState) puts every one back at once.

#include <climits>
#include <string>
#include <vector>

class OOPopup;
class OOLoadingIndicator;
namespace engine {
class Sprite;
}

namespace WidgetsState {

struct State {
    int priority = INT_MAX;                 // OOPriorityManager::_priority: the last touch level handed out
    int modalMode = 0;                      // OOPopup::modalMode: how popups enter and leave
    std::vector<OOPopup*> popups;           // OOPopupManager::_popups: the open popups, top last
    bool onPansuPopup = false;              // OOPopupManager::onPansuPopup: the play-count shop is open
    OOLoadingIndicator* loading = nullptr;  // OOLoadingIndicator::_current
    engine::Sprite* loadingSpin = nullptr;  // OOLoadingIndicator::_indicator
    std::string buttonClickSound;           // OOButton::_commonClickSound
    std::string button2ClickSound;          // OOButton2::_commonClickSound
    std::string checkBoxClickSound;         // OOCheckBox::_commonClickSound
};

extern State state;

// A fresh state. The popups and the indicator are nodes of a scene: the stack forgets them and
// leaves the nodes to their scene.
void reset();

}  // namespace WidgetsState
