/*
 * Hands the back key to registered delegates and lets them come and go meanwhile. During a
 * dispatch, removal leaves a null in the list and additions wait in added_, so the loop's indices
 * stay valid; dispatchBack() tidies both at its end. The dispatcher does not own its delegates,
 * and whichever side is destroyed first unlinks itself from the other.
 */
#include "engine/Keypad.h"

#include <algorithm>

namespace engine {

BackKeyDelegate::~BackKeyDelegate() {
    if (dispatcher_) dispatcher_->removeDelegate(this);
}

KeypadDispatcher::~KeypadDispatcher() {
    for (auto* d : delegates_)
        if (d) d->dispatcher_ = nullptr;
    for (auto* d : added_)
        if (d) d->dispatcher_ = nullptr;
}

void KeypadDispatcher::addDelegate(BackKeyDelegate* d) {
    if (!d || isRegistered(d)) return;
    d->dispatcher_ = this;
    (dispatching_ > 0 ? added_ : delegates_).push_back(d);
}

void KeypadDispatcher::removeDelegate(BackKeyDelegate* d) {
    for (auto*& x : delegates_)
        if (x == d) x = nullptr;
    for (auto*& x : added_)
        if (x == d) x = nullptr;
    if (dispatching_ == 0) std::erase(delegates_, nullptr);
    if (d && d->dispatcher_ == this) d->dispatcher_ = nullptr;
}

bool KeypadDispatcher::isRegistered(const BackKeyDelegate* d) const {
    return std::find(delegates_.begin(), delegates_.end(), d) != delegates_.end() ||
           std::find(added_.begin(), added_.end(), d) != added_.end();
}

void KeypadDispatcher::dispatchBack() {
    ++dispatching_;
    for (size_t i = 0; i < delegates_.size(); ++i)
        if (delegates_[i]) delegates_[i]->keyBackClicked();
    --dispatching_;
    // A handler may call dispatchBack() again, so only the outermost call compacts the list.
    if (dispatching_ == 0) {
        std::erase(delegates_, nullptr);
        for (auto* d : added_)
            if (d) delegates_.push_back(d);
        added_.clear();
    }
}

}  // namespace engine
