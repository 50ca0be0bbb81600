#pragma once
// Named notifications ("event_come_to_foreground") from one part of the game to any listeners.
// Observers are identified by an owner pointer; an owner removes itself before it goes away.
// Adding or removing observers while a notification is being posted is safe: the post goes to
// the observers that were there when it started and are still there.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class NotificationCenter {
  public:
    using Callback = std::function<void(void* object)>;

    void addObserver(const void* owner, const std::string& name, Callback fn);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void postNotification(const std::string& name, void* object = nullptr);
    size_t observerCount(const std::string& name) const;

  private:
    struct Observer {
        const void* owner;
        std::string name;
        Callback fn;
        bool removed = false;
        unsigned id = 0;
    };
    std::vector<Observer> observers_;
    unsigned nextId_ = 1;
    int posting_ = 0;
};

}  // namespace engine
