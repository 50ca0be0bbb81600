#include "net/WWW.h"

#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SaxParser.h"
#include "net/NetState.h"
#include "net/ServerRegistration.h"
#include "net/WwwAnswerReader.h"
#include "net/WwwUrl.h"
#include "platform/DeviceUtil.h"
#include "platform/G.h"
#include "widgets/OOLoadingIndicator.h"

using namespace engine;

// An invisible child of the screen a request runs over: its leaving the scene is the screen's
// leaving, which drops the call-back.
class WwwScreenGuard : public Node {
  public:
    explicit WwwScreenGuard(WWW* www) : _www(www) {}
    ~WwwScreenGuard() override {
        if (_www) _www->_guard = nullptr;
    }
    void onExit() override {
        Node::onExit();
        if (_www) _www->screenLeft();
    }
    WWW* _www;
};

namespace {

// In NetState::state, so the process reset forgets them.
WWW*& instance = NetState::state.instance;
std::string& base = NetState::state.base;
std::function<std::string()>& serverStarter = NetState::state.serverStarter;
const char* kTick = "WWW::tick";

}  // namespace

bool& WWW::_running = NetState::state.running;
float& WWW::_limitTime = NetState::state.limitTime;

WWW* WWW::getInstance() {
    if (!instance) {
        instance = new WWW();
        if (DeviceUtil::deviceID.empty()) DeviceUtil::init();
    }
    return instance;
}

void WWW::destroyInstance() {
    delete instance;
    instance = nullptr;
}

WWW::~WWW() {
    finishTask();
}

bool WWW::setBaseURL(const std::string& url) {
    // The pages are appended to the base, so a base path given without its closing slash gets one.
    const std::string withSlash = !url.empty() && url.back() != '/' ? url + "/" : url;
    if (!isUsableBaseUrl(withSlash)) return false;
    base = withSlash;
    return true;
}

const std::string& WWW::baseURL() {
    return base;
}

void WWW::clearBaseURL() {
    base.clear();
}

void WWW::setServerStarter(std::function<std::string()> starter) {
    serverStarter = std::move(starter);
}

int WWW::profileAction() {
    return ServerRegistration::isRegistered(base, DeviceUtil::deviceID) ? WWW_UPDATE_USERINFO
                                                                        : WWW_SET_USERINFO;
}

std::string WWW::makeURL(int action, int value) const {
    return buildWwwUrl(base, action, value);
}

bool WWW::run(int action, Node* screen, int value) {
    Director* director = Director::get();
    if (_running) {
        logWarning("WWW: %s asked while %s runs; one request at a time", wwwWireName(action),
                   wwwWireName(_action));
        return false;
    }
    if (base.empty() && serverStarter) {
        // Started at the first request, so a game that never goes online never runs a server.
        const std::string url = serverStarter();
        serverStarter = nullptr;
        if (!setBaseURL(url)) logWarning("WWW: the game's own server did not start");
    }
    if (!director || base.empty() || action < 0 || action >= kWwwActionCount) {
        logWarning("WWW: no game server set; %s not sent", wwwWireName(action));
        return false;
    }
    // 1. The watchdog and the running mark.
    _elapsed = 0;
    _limitTime = 5.0f;
    director->scheduler().schedule(
        this, kTick, [this](float dt) { tick(dt); }, 0.5f);
    _running = true;
    _callback = nullptr;
    // 2. The indicator over the screen, and the guard that tells when the screen leaves.
    if (screen) {
        OOLoadingIndicator::run("common/indicator1.png", screen, 1.0f, 1.0f);
        _guard = screen->addChild(std::make_unique<WwwScreenGuard>(this));
    }
    // 3-4. The request.
    _action = action;
    _url = makeURL(action, value);
    HttpRequest request;
    request.url = _url;
    request.tag = wwwWireName(action);
    request.timeoutMs = static_cast<long>((_limitTime + 1.0f) * 1000);
    const uint64_t generation = ++_generation;
    request.onResponse = [this, generation](const HttpResponse& r) { onHttpRequestCompleted(generation, r); };
    _requestId = director->http().send(std::move(request));
    return true;
}

void WWW::onHttpRequestCompleted(uint64_t generation, const HttpResponse& response) {
    if (!_running || generation != _generation) return;  // ended already: a late answer changes nothing
    if (!response.tag.empty())
        logInfo("-------WWW::onHttpRequestCompleted: action->[%s] completed", response.tag.c_str());
    logInfo("HTTP Status : response code: [%ld] : tag: [%s]", response.status, response.tag.c_str());
    if (!response.succeeded) {
        logInfo("-------WWW::onHttpRequestCompleted: response failed : error buffer : %s",
                response.error.c_str());
        // A server that answered and refused (a bad parameter, an unknown page) is a refusal; no
        // answer at all, or the server's own failure, is a failed exchange.
        const bool refused = response.status >= 400 && response.status < 500;
        complete(refused ? 1 : 2);
        return;
    }
    parseResult(response.bodyText());
}

void WWW::parseResult(const std::string& body) {
    WwwAnswerReader reader(_action);
    const SaxResult parsed = parseXml(body, reader);
    if (const auto registered = reader.registered())
        ServerRegistration::setRegistered(base, DeviceUtil::deviceID, *registered);
    if (auto code = reader.code()) {
        complete(*code);
        return;
    }
    // Malformed, or well-formed without a completion point: nothing to wait for.
    logWarning("WWW: the answer to %s could not be read%s%s", wwwWireName(_action), parsed.ok ? "" : ": ",
               parsed.ok ? "" : parsed.error.c_str());
    complete(4);
}

void WWW::tick(float dt) {
    _limitTime = 5.0f;
    _elapsed += dt;
    if (_elapsed > _limitTime) complete(5);
}

void WWW::complete(int code) {
    if (!_running) return;
    Completion fn = std::move(_callback);
    _callback = nullptr;
    const int action = _action;
    finishTask();
    if (code == 0 && (action == WWW_SET_USERINFO || action == WWW_UPDATE_USERINFO))
        ServerRegistration::setRegistered(base, DeviceUtil::deviceID, true);
    if (fn) fn(action, code);
}

void WWW::finishTask() {
    _running = false;
    Director* director = Director::get();
    if (director) {
        director->scheduler().unschedule(this, kTick);
        if (_requestId) director->http().cancel(_requestId);
    }
    _requestId = 0;
    OOLoadingIndicator::stop();
    if (WwwScreenGuard* g = _guard) {
        _guard = nullptr;
        g->_www = nullptr;
        g->removeFromParent();
    }
}

void WWW::screenLeft() {
    // The screen is going: its call-back must never run. The request itself finishes (or times
    // out) as usual, so the next screen can start its own.
    _callback = nullptr;
    if (_guard) {
        _guard->_www = nullptr;
        _guard = nullptr;
    }
}

void WWW::reportOutcome(int action, int code) {
    logInfo("-------WWW ended : action:[%d], code:[%d]", action, code);
    Director* director = Director::get();
    if (!director || code == 0) return;
    if (code == 2 || code == 3) {
        director->showMessageBox(G::getText("internet error"), G::getText("failed to connect"));
        return;
    }
    const char* key = code == 1 ? "server refused" : code == 4 ? "server bad answer" : "server no answer";
    director->showMessageBox(G::getText("server notice"), G::getText(key));
}
