#pragma once
// WWW: the game's only client of the game server. One request at a time: a GET of the action's
// URL whose answer, a small XML document, is read into the player's records (WwwAnswerReader).
//
// run() shows the loading indicator over the given screen and starts a watchdog that ticks every
// 0.5 s; the request ends at its first completion with a result code:
//   0 success, 1 the server refused, 2 the HTTP exchange failed, 3 no response,
//   4 the answer could not be read, 5 no answer within _limitTime (5 s).
// Ending hides the indicator, stops the watchdog and cancels the HTTP request, so an answer that
// comes later is dropped without touching a record; then the completion call-back runs (once), on
// the main thread, and may start the next request itself.
//
// The call-back belongs to the screen given to run(): when that screen leaves the scene, the
// call-back is dropped, so a late answer never calls into a screen that is gone.
//
// The device id travels in the query and is the player's only credential: nothing here logs a URL
// or the id.

#include <cstdint>
#include <functional>
#include <string>

#include "net/WwwAction.h"

namespace engine {
class Node;
struct HttpResponse;
}  // namespace engine
class WwwScreenGuard;

class WWW {
  public:
    using Completion = std::function<void(int action, int code)>;

    static WWW* getInstance();
    // Ends any request and forgets the instance (tests; the game keeps it for its whole run).
    static void destroyInstance();

    // The server: "http://host:port/path/" or https (a missing closing "/" is added). False (and
    // unchanged) for anything else.
    static bool setBaseURL(const std::string& url);
    static const std::string& baseURL();
    static void clearBaseURL();
    // Called by the first run() while no server is set: starts one (the game's own, in-process on
    // loopback) and returns its base URL, or "" when it cannot.
    static void setServerStarter(std::function<std::string()> starter);

    // Starts `action` over `screen` (null: no indicator, no screen to leave). `value` is the gift
    // id of "accept_gift" (-1 all); others pass -1. False when a request is already running (it
    // is not disturbed) or no server is set.
    bool run(int action, engine::Node* screen, int value);
    // Installs the call-back of the request just started (screens call it right after run()).
    void setCallback(Completion fn) { _callback = std::move(fn); }
    bool hasCallback() const { return static_cast<bool>(_callback); }

    std::string makeURL(int action, int value) const;

    // The profile action to send now: the first registration unless this device is registered on
    // this server already.
    static int profileAction();

    // What a screen's call-back does with the outcome: logs it, and tells the player about every
    // failure: the "internet error" message for codes 2 and 3, a notice for a refusal (1), an
    // unreadable answer (4) and no answer (5).
    static void reportOutcome(int action, int code);

    int currentAction() const { return _action; }

    static bool& _running;     // in NetState::state
    static float& _limitTime;  // in NetState::state

  private:
    friend class WwwScreenGuard;
    WWW() = default;
    ~WWW();

    void onHttpRequestCompleted(uint64_t generation, const engine::HttpResponse& response);
    void parseResult(const std::string& body);
    void tick(float dt);
    void complete(int code);
    void finishTask();
    void screenLeft();

    int _action = -1;
    Completion _callback;
    std::string _url;
    float _elapsed = 0;
    uint64_t _requestId = 0;   // the HTTP client's id of the request in flight
    uint64_t _generation = 0;  // counts requests, so an answer is matched to its own
    WwwScreenGuard* _guard = nullptr;
};
