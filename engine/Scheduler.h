#pragma once
// Timed call-backs.
//
// A TimerList is the set of call-backs of one owner (a node, or the director's global scheduler).
// Rules every caller can rely on:
//   - a call-back fires at most once per step and receives the time since it last fired;
//   - interval 0 means every step; a one-shot with delay 0 fires on the next step, never in the
//     step that scheduled it;
//   - scheduling or unscheduling from inside any call-back (even the running one) is safe: the
//     change is recorded at once and the list is compacted after the tick.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr unsigned kRepeatForever = 0xffffffffu;

using TimerCallback = std::function<void(float dt)>;

class TimerList {
  public:
    // Fires `fn` first after `delay` (or after `interval` when delay is 0), then every `interval`,
    // `repeat` times in all (kRepeatForever: until unscheduled). A key already in use is replaced.
    void schedule(const std::string& key, TimerCallback fn, float interval, unsigned repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(const std::string& key, TimerCallback fn, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    bool empty() const { return timers_.empty() || allDead(); }

    void tick(float dt);

  private:
    struct Timer {
        std::string key;
        TimerCallback fn;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned remaining = kRepeatForever;
        bool waitingForDelay = false;
        bool dead = false;
    };
    void compact();
    bool allDead() const;

    std::vector<std::unique_ptr<Timer>> timers_;
    int tickDepth_ = 0;
};

// Timers of things that are not nodes (the network watchdog, deferred host call-backs). Owners are
// identified by any pointer they choose; an owner must unschedule itself before it goes away.
class Scheduler {
  public:
    void schedule(const void* owner, const std::string& key, TimerCallback fn, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const void* owner, const std::string& key, TimerCallback fn, float delay);
    void unschedule(const void* owner, const std::string& key);
    void unscheduleAll(const void* owner);
    bool isScheduled(const void* owner, const std::string& key) const;

    void tick(float dt);

  private:
    static std::string fullKey(const void* owner, const std::string& key);
    std::vector<std::pair<const void*, std::string>> keys_;
    TimerList timers_;
};

}  // namespace engine
