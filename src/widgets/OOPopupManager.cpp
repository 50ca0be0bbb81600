#include "widgets/OOPopupManager.h"

#include <algorithm>

#include "platform/HostBridge.h"
#include "widgets/OOPopup.h"
#include "widgets/WidgetsState.h"

std::vector<OOPopup*>& OOPopupManager::_popups = WidgetsState::state.popups;
bool& OOPopupManager::onPansuPopup = WidgetsState::state.onPansuPopup;

void OOPopupManager::push(OOPopup* popup) {
    _popups.push_back(popup);
}

OOPopup* OOPopupManager::pop() {
    if (_popups.empty()) return nullptr;
    OOPopup* p = _popups.back();
    if (onPansuPopup && p) p->reEnter();
    _popups.pop_back();
    return p;
}

OOPopup* OOPopupManager::top() {
    return _popups.empty() ? nullptr : _popups.back();
}

bool OOPopupManager::isTop(const OOPopup* popup) {
    return !_popups.empty() && _popups.back() == popup;
}

bool OOPopupManager::isEmpty() {
    return _popups.empty();
}

bool OOPopupManager::back() {
    // A window of the host in front of the game (its menu, store, video) takes the key first, as
    // a phone's host would: it must not close a popup of the game hidden behind it.
    if (!HostBridge::isEventProcess()) {
        HostBridge::onBackPressed();
        return true;
    }
    OOPopup* p = top();
    if (!p) return false;
    p->keyBackClicked();
    return true;
}

void OOPopupManager::remove(const OOPopup* popup) {
    auto it = std::find(_popups.rbegin(), _popups.rend(), popup);
    if (it != _popups.rend()) _popups.erase(std::next(it).base());
}
