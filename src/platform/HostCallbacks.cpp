#include "platform/HostCallbacks.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"

// How an answer reaches its frame:
//   1. the exported function packs the work (with a copy of its argument) and posts it;
//   2. posted work waits in an inbox guarded by a mutex, since a host may answer off the main thread;
//   3. on the main thread the inbox is handed to the director's scheduler at once, stamped with
//      the current frame, and runs in the first step after that frame; work posted from elsewhere
//      (or before a director exists) is handed over by a small repeating timer, so it too runs on
//      a step after the one that saw it.
namespace {

const std::thread::id mainThread = std::this_thread::get_id();

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> inbox;
    int scheduled = 0;  // handed to the scheduler, not yet run
    unsigned long serial = 0;
    HostCallbacks handlers;
    std::string productText;  // keeps the answer of nativeProductID alive for the host
};

Queue& queue() {
    static Queue q;
    return q;
}

const char* const kOwner = "HostCallbacks";

void handOver(engine::Director& d);
void scheduleAnswer(engine::Director& d, const std::string& key, uint64_t stamp, std::function<void()> fn);

void ensurePump(engine::Director& d) {
    if (d.scheduler().isScheduled(kOwner, "pump")) return;
    d.scheduler().schedulePoll(kOwner, "pump", [](float) {
        if (engine::Director* dir = engine::Director::get()) handOver(*dir);
    });
}

// Runs `fn` in the first step after `stamp` (the director's frame number when it was handed
// over). A one-shot with delay 0 fires at the next scheduler tick, which is still the same step
// when the answer came from the input phase (a tap on a host overlay): such an answer is put
// off by one more tick.
void scheduleAnswer(engine::Director& d, const std::string& key, uint64_t stamp, std::function<void()> fn) {
    d.scheduler().scheduleOnce(
        kOwner, key,
        [key, stamp, fn = std::move(fn)](float) mutable {
            engine::Director* dir = engine::Director::get();
            if (dir && dir->frameCount() <= stamp) {
                // Under a new key: this one-shot is still running and must not be replaced under itself.
                scheduleAnswer(*dir, key + "'", stamp, std::move(fn));
                return;
            }
            --queue().scheduled;
            fn();
        },
        0);
}

// Main thread only: moves everything posted so far into the scheduler.
void handOver(engine::Director& d) {
    Queue& q = queue();
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(q.mutex);
        work.swap(q.inbox);
    }
    for (auto& fn : work) {
        ++q.scheduled;
        scheduleAnswer(d, "answer" + std::to_string(++q.serial), d.frameCount(), std::move(fn));
    }
}

void post(std::function<void()> work) {
    Queue& q = queue();
    {
        std::lock_guard lock(q.mutex);
        q.inbox.push_back(std::move(work));
    }
    if (std::this_thread::get_id() != mainThread) return;  // the pump picks it up
    if (engine::Director* d = engine::Director::get()) {
        ensurePump(*d);
        handOver(*d);
    }
}

template <class F, class... A>
void deliver(F HostCallbacks::*handler, const char* what, A... args) {
    post([handler, what, args...] {
        // A copy: a handler often clears or replaces itself (its screen leaves) while it runs.
        auto fn = queue().handlers.*handler;
        if (fn)
            fn(args...);
        else
            engine::logInfo("host answer %s: nobody listens, dropped", what);
    });
}

std::string text(const char* s) {
    return s ? std::string(s) : std::string();
}

}  // namespace

HostCallbacks& hostCallbacks() {
    return queue().handlers;
}

void resetHostCallbacks() {
    Queue& q = queue();
    {
        std::lock_guard lock(q.mutex);
        q.inbox.clear();
    }
    if (engine::Director* d = engine::Director::get()) d->scheduler().unscheduleAll(kOwner);
    q.scheduled = 0;
    q.handlers = {};
}

void attachHostCallbacks() {
    if (engine::Director* d = engine::Director::get()) {
        ensurePump(*d);
        handOver(*d);
    }
}

int pendingHostCallbacks() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    return q.scheduled + int(q.inbox.size());
}

extern "C" {

// The host asks this in the middle of a purchase and needs the answer now, so it is the one
// call-back that is not deferred; it only reads what the shop chose.
const char* Java_com_vorlek_game_vodavuvizad01_nativeProductID() {
    Queue& q = queue();
    q.productText = q.handlers.productID ? q.handlers.productID() : std::string();
    return q.productText.c_str();
}

void Java_com_vorlek_game_vodavuvizad01_nativeBuySuccessCallback(const char* result) {
    deliver(&HostCallbacks::buySuccess, "buySuccess", text(result));
}

void Java_com_vorlek_game_vodavuvizad01_nativeBuySuccessCallback1(const char* result) {
    deliver(&HostCallbacks::buySuccess1, "buySuccess1", text(result));
}

void Java_com_vorlek_game_vodavuvizad01_nativePackageSuccessCallback(const char* result) {
    deliver(&HostCallbacks::packageSuccess, "packageSuccess", text(result));
}

void Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdCompleted() {
    deliver(&HostCallbacks::videoAdCompleted, "videoAdCompleted");
}

void Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdCompletedResult() {
    deliver(&HostCallbacks::videoAdCompletedResult, "videoAdCompletedResult");
}

void Java_com_vorlek_game_diviz01_vodavuvizad01_onVideoAdSkipped(int purpose) {
    deliver(&HostCallbacks::videoAdSkipped, "videoAdSkipped", purpose);
}

void Java_com_vorlek_game_diviz01_vodavuvizad01_setMenuClick(int choice) {
    deliver(&HostCallbacks::menuClick, "menuClick", choice);
}

void Java_com_vorlek_game_diviz01_vodavuvizad01_setItemUse(int skill) {
    deliver(&HostCallbacks::itemUse, "itemUse", skill);
}

}  // extern "C"
