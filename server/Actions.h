#pragma once
// Actions: the ten actions of the game-server protocol, from a page and its raw query text to the
// status and XML document of the answer. No HTTP here, so every answer can be checked directly.
//
// Status classes: 200 for every answer of the protocol (a refusal such as an unknown device is a
// "result" of "false" with a "reason"); 404 for an unknown page or an action on the wrong page;
// 400 for a missing or bad parameter, with the reason in the document; 500 when the database
// failed. A refused request changes nothing.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Store.h"

namespace matgo_server {

struct Answer {
    int status = 200;
    std::string body;
};

// The week of a moment, counted from the first Monday after the Unix epoch (weeks start on Monday,
// UTC), so "this week's best" starts again each Monday.
int64_t weekOf(int64_t unixSeconds);

class Actions {
  public:
    // `now` gives the Unix time in seconds (tests pass a fixed clock); `appVersion` is the version
    // of the game that "get_app" calls current.
    Actions(Store& store, std::function<int64_t()> now, std::string appVersion);

    // `page`: the file name after the base path ("user.aspx"). `actionName` (when given) receives
    // the action asked for when it is one of the ten, for the request log.
    Answer handle(std::string_view page, std::string_view rawQuery, std::string* actionName = nullptr) const;

    // Whether a page exists at all (an unknown one is 404 whatever the method).
    static bool isPage(std::string_view page);

  private:
    Store& store_;
    std::function<int64_t()> now_;
    std::string appVersion_;
};

}  // namespace matgo_server
