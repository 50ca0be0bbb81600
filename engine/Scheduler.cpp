/*
 * Counts elapsed time per timer and fires the call-backs that are due. While a tick runs, removal
 * only marks a timer dead, and the outermost tick erases the dead ones at its end, so indices and
 * references in the loop stay valid. Scheduler puts many owners into a single TimerList by
 * prefixing keys with the owner's address, and keeps a list of owner and key pairs to find all of
 * one owner's timers again.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
// Accumulated step times are sums of floats: 30 steps of 1/60 s must count as 0.5 s.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void TimerList::schedule(const std::string& key, TimerCallback fn, float interval, unsigned repeat,
                         float delay) {
    // With repeat 0 the call still removes the old timer of this key.
    unschedule(key);
    if (repeat == 0) return;
    auto t = std::make_unique<Timer>();
    t->key = key;
    t->fn = std::move(fn);
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    t->waitingForDelay = delay > 0;
    t->remaining = repeat;
    timers_.push_back(std::move(t));
}

void TimerList::scheduleOnce(const std::string& key, TimerCallback fn, float delay) {
    schedule(key, std::move(fn), 0, 1, delay);
    // schedule() with repeat 1 has just appended the new timer, so back() is that one.
    if (!timers_.empty()) {
        // A one-shot waits for its delay as its interval, so a delay of 0 means "next step".
        timers_.back()->interval = std::max(0.0f, delay);
        timers_.back()->waitingForDelay = false;
    }
}

void TimerList::unschedule(const std::string& key) {
    for (auto& t : timers_)
        if (!t->dead && t->key == key) t->dead = true;
    // Inside a tick the erasing waits, because tick() is walking the list by index.
    if (tickDepth_ == 0) compact();
}

void TimerList::unscheduleAll() {
    for (auto& t : timers_) t->dead = true;
    if (tickDepth_ == 0) compact();
}

bool TimerList::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->dead && t->key == key; });
}

bool TimerList::allDead() const {
    return std::all_of(timers_.begin(), timers_.end(), [](const auto& t) { return t->dead; });
}

void TimerList::tick(float dt) {
    ++tickDepth_;
    // Timers added by a call-back during this tick sit beyond `count` and wait for the next step.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        // A call-back may grow the vector, but the Timer sits behind a unique_ptr and keeps its
        // address.
        Timer& t = *timers_[i];
        if (t.dead) continue;
        t.elapsed += dt;
        double due = t.waitingForDelay ? t.delay : t.interval;
        if (t.elapsed + kTimeSlack < due) continue;
        float passed = static_cast<float>(t.elapsed);
        // The overshoot is dropped: with interval 0.5 and steps of 0.2 the timer fires at 0.6,
        // receives 0.6 and counts from 0 again.
        t.elapsed = 0;
        t.waitingForDelay = false;
        // Marked dead before the last call, so the call-back sees its key as free and may schedule
        // it anew.
        if (t.remaining != kRepeatForever && --t.remaining == 0) t.dead = true;
        // The call-back may unschedule this very timer; `t` stays alive until compact().
        TimerCallback fn = t.fn;
        fn(passed);
    }
    --tickDepth_;
    // A nested tick leaves the dead timers for the outer one, whose loop still relies on its
    // count.
    if (tickDepth_ == 0) compact();
}

void TimerList::compact() {
    std::erase_if(timers_, [](const auto& t) { return t->dead; });
}

std::string Scheduler::fullKey(const void* owner, const std::string& key) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%p/", owner);
    return buf + key;
}

void Scheduler::schedule(const void* owner, const std::string& key, TimerCallback fn, float interval,
                         unsigned repeat, float delay) {
    timers_.schedule(fullKey(owner, key), std::move(fn), interval, repeat, delay);
    // Each pair is listed once. It stays after a timer has run out, which is harmless, as
    // unscheduling a finished key does nothing.
    if (std::find(keys_.begin(), keys_.end(), std::make_pair(owner, key)) == keys_.end())
        keys_.emplace_back(owner, key);
}

void Scheduler::scheduleOnce(const void* owner, const std::string& key, TimerCallback fn, float delay) {
    timers_.scheduleOnce(fullKey(owner, key), std::move(fn), delay);
    if (std::find(keys_.begin(), keys_.end(), std::make_pair(owner, key)) == keys_.end())
        keys_.emplace_back(owner, key);
}

void Scheduler::unschedule(const void* owner, const std::string& key) {
    timers_.unschedule(fullKey(owner, key));
    std::erase(keys_, std::make_pair(owner, key));
}

void Scheduler::unscheduleAll(const void* owner) {
    // The pairs are needed to rebuild the full keys, so they are erased only afterwards.
    for (auto& [o, k] : keys_)
        if (o == owner) timers_.unschedule(fullKey(o, k));
    std::erase_if(keys_, [&](const auto& p) { return p.first == owner; });
}

bool Scheduler::isScheduled(const void* owner, const std::string& key) const {
    return timers_.isScheduled(fullKey(owner, key));
}

void Scheduler::tick(float dt) {
    timers_.tick(dt);
}

}  // namespace engine
