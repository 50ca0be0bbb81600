/*
 * Keeps delegates in a list sorted by priority and live touches in another, and routes each touch
 * by the ids recorded in the entries that claimed it. A began touch is offered along the list,
 * while later moves and ends go only to claimers. Callbacks may add or remove delegates, so during
 * a dispatch the list is never resized: removals null the entry, additions wait in pending_, and
 * applyPending settles both once the outermost dispatch is over. Each delegate points back to its
 * dispatcher, so whichever is destroyed first detaches from the other.
 */
#include "engine/TouchDispatcher.h"

#include <algorithm>

namespace engine {

TouchDelegate::~TouchDelegate() {
    if (dispatcher_) dispatcher_->removeDelegate(this);
}

TouchDispatcher::~TouchDispatcher() {
    for (auto& e : entries_)
        if (e.delegate) e.delegate->dispatcher_ = nullptr;
    for (auto& p : pending_)
        if (p.add && p.delegate) p.delegate->dispatcher_ = nullptr;
}

void TouchDispatcher::addDelegate(TouchDelegate* d, int priority, bool swallows) {
    // A delegate registers once: a second registration keeps the first one's place, so a popup
    // that registered before it joined the scene stays behind the widgets it registered after it.
    if (!d || isRegistered(d)) return;
    if (dispatching_ > 0) {
        pending_.push_back({true, d, priority, swallows});
        // Set before the entry is filed, so a delegate destroyed while still pending withdraws
        // itself.
        d->dispatcher_ = this;
        return;
    }
    insert(d, priority, swallows);
}

// With priorities 0, 5, 5, 10, a new 5 goes in at index 1, ahead of both equals.
void TouchDispatcher::insert(TouchDelegate* d, int priority, bool swallows) {
    // Rule 2: in front of the first delegate whose number is not lower.
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.delegate && e.priority >= priority; });
    entries_.insert(it, Entry{d, priority, swallows, {}});
    d->dispatcher_ = this;
}

// During a dispatch the entry is only nulled, which keeps indices and references in the running
// loops valid; applyPending compacts the list later.
void TouchDispatcher::erase(TouchDelegate* d) {
    for (auto& e : entries_)
        if (e.delegate == d) e.delegate = nullptr;
    for (auto& p : pending_)
        if (p.delegate == d) p.delegate = nullptr;
    if (dispatching_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.delegate; });
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    if (!d) return;
    erase(d);
    if (d->dispatcher_ == this) d->dispatcher_ = nullptr;
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& e : entries_)
        if (e.delegate) removeDelegate(e.delegate);
    for (auto& p : pending_)
        if (p.delegate) removeDelegate(p.delegate);
}

bool TouchDispatcher::isRegistered(const TouchDelegate* d) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.delegate == d; }) ||
           std::any_of(pending_.begin(), pending_.end(),
                       [&](const Pending& p) { return p.add && p.delegate == d; });
}

void TouchDispatcher::setPriority(TouchDelegate* d, int priority) {
    for (auto& e : entries_)
        if (e.delegate == d) {
            // Copied first, because removeDelegate may destroy the entry that e refers to. The new
            // entry starts with no claims, so touches held until now no longer reach the delegate.
            bool swallows = e.swallows;
            removeDelegate(d);
            addDelegate(d, priority, swallows);
            return;
        }
}

void TouchDispatcher::applyPending() {
    // A nested dispatch leaves the work to the outermost one, whose loop is still walking
    // entries_.
    if (dispatching_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.delegate; });
    std::vector<Pending> pending;
    pending.swap(pending_);
    for (auto& p : pending)
        if (p.delegate && p.add) insert(p.delegate, p.priority, p.swallows);
}

Touch* TouchDispatcher::findTouch(int id) {
    for (auto& t : touches_)
        if (t.id() == id) return &t;
    return nullptr;
}

void TouchDispatcher::touchBegan(int id, Vec2 at) {
    if (findTouch(id)) finish(id, at, true);  // a lost end: the old touch is cancelled
    if (!enabled_) return;
    touches_.emplace_back(id, at);
    // Delegates get a copy, since a callback that starts or ends another touch can move the
    // elements of touches_.
    Touch touch = touches_.back();
    ++dispatching_;
    // Offer in order; entries appended during dispatch land in pending_, not here.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.delegate) continue;
        TouchDelegate* d = e.delegate;
        bool swallows = e.swallows;
        if (d->touchBegan(touch)) {
            // The entry vector does not move during dispatch (inserts are deferred).
            if (entries_[i].delegate == d) entries_[i].claimed.push_back(id);
            if (swallows) break;
        }
    }
    --dispatching_;
    // Looked up again because a callback may have ended this touch meanwhile.
    if (Touch* t = findTouch(id)) *t = touch;
    applyPending();
}

void TouchDispatcher::touchMoved(int id, Vec2 at) {
    Touch* live = findTouch(id);
    if (!live) return;
    live->moveTo(at);
    Touch touch = *live;
    ++dispatching_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.delegate && std::find(e.claimed.begin(), e.claimed.end(), id) != e.claimed.end())
            e.delegate->touchMoved(touch);
    }
    --dispatching_;
    applyPending();
}

void TouchDispatcher::touchEnded(int id, Vec2 at) {
    finish(id, at, false);
}
void TouchDispatcher::touchCancelled(int id, Vec2 at) {
    finish(id, at, true);
}

void TouchDispatcher::finish(int id, Vec2 at, bool cancelled) {
    Touch* live = findTouch(id);
    if (!live) return;
    live->moveTo(at);
    Touch touch = *live;
    // Dropped before the callbacks run, so a delegate that calls cancelAll from its end handler
    // cannot finish the same touch twice.
    std::erase_if(touches_, [&](const Touch& t) { return t.id() == id; });
    ++dispatching_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        auto it = std::find(e.claimed.begin(), e.claimed.end(), id);
        if (it == e.claimed.end()) continue;
        // The claim goes even when the delegate is gone, so a later touch reusing the id does not
        // inherit it.
        e.claimed.erase(it);
        if (!e.delegate) continue;
        if (cancelled)
            e.delegate->touchCancelled(touch);
        else
            e.delegate->touchEnded(touch);
    }
    --dispatching_;
    applyPending();
}

void TouchDispatcher::cancelAll() {
    // A copy, because finish erases from touches_. Passing each touch's own location makes its
    // final delta zero.
    std::vector<Touch> live = touches_;
    for (const Touch& t : live) finish(t.id(), t.location(), true);
}

}  // namespace engine
