#pragma once
// Every process-wide value of the game-server client, in one place: WWW's static members are
// references into NetState::state, so reset() (part of resetProcessState) puts them back at once.

#include <functional>
#include <string>

class WWW;

namespace NetState {

struct State {
    WWW* instance = nullptr;                     // WWW::getInstance's client
    std::string base;                            // WWW::baseURL: the server, "" for none
    std::function<std::string()> serverStarter;  // WWW::setServerStarter
    bool running = false;                        // WWW::_running: a request is out
    float limitTime = 5.0f;                      // WWW::_limitTime: seconds before "no answer"
};

extern State state;

// Ends the request out (its call-back is dropped), forgets the client and the server.
void reset();

}  // namespace NetState
