/*
 * Keeps one list of observers and delivers a named post to the matching ones in the order they
 * were added. A post first collects ids, then looks each entry up again before calling it, so
 * call-backs may change the list. While posting_ is above zero, removal only sets a flag; the
 * entries are erased when the outermost post ends.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

void NotificationCenter::addObserver(const void* owner, const std::string& name, Callback fn) {
    // Replaces an earlier registration of the same owner and name, so adding twice does not call
    // twice. The new entry joins the end under a fresh id.
    removeObserver(owner, name);
    observers_.push_back({owner, name, std::move(fn), false, nextId_++});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    for (auto& o : observers_)
        if (o.owner == owner && o.name == name) o.removed = true;
    if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    for (auto& o : observers_)
        if (o.owner == owner) o.removed = true;
    if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::postNotification(const std::string& name, void* object) {
    std::vector<unsigned> ids;
    for (const auto& o : observers_)
        if (!o.removed && o.name == name) ids.push_back(o.id);
    ++posting_;
    for (unsigned id : ids) {
        auto it =
            std::find_if(observers_.begin(), observers_.end(), [&](const Observer& o) { return o.id == id; });
        if (it == observers_.end() || it->removed) continue;
        Callback fn = it->fn;  // the vector may grow during the call
        fn(object);
    }
    --posting_;
    if (posting_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return size_t(std::count_if(observers_.begin(), observers_.end(),
                                [&](const Observer& o) { return !o.removed && o.name == name; }));
}

}  // namespace engine
