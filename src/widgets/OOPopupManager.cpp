#include "widgets/OOPopupManager.h"

#include "widgets/OOPopup.h"

#include <algorithm>

std::vector<OOPopup*> OOPopupManager::_popups;
bool OOPopupManager::onPansuPopup = false;

void OOPopupManager::push(OOPopup* popup) { _popups.push_back(popup); }

OOPopup* OOPopupManager::pop() {
    if (_popups.empty()) return nullptr;
    OOPopup* p = _popups.back();
    if (onPansuPopup && p) p->reEnter();
    _popups.pop_back();
    return p;
}

OOPopup* OOPopupManager::top() { return _popups.empty() ? nullptr : _popups.back(); }

bool OOPopupManager::isTop(const OOPopup* popup) { return !_popups.empty() && _popups.back() == popup; }

bool OOPopupManager::isEmpty() { return _popups.empty(); }

bool OOPopupManager::back() {
    OOPopup* p = top();
    if (!p) return false;
    p->keyBackClicked();
    return true;
}

void OOPopupManager::remove(const OOPopup* popup) {
    auto it = std::find(_popups.rbegin(), _popups.rend(), popup);
    if (it != _popups.rend()) _popups.erase(std::next(it).base());
}
