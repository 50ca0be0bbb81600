#include "GameServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "SqlStore.h"
#include "XmlAnswer.h"

namespace matgo_server {
namespace {

int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

const char* kXml = "text/xml; charset=utf-8";

}  // namespace

GameServer::GameServer(ServerConfig config, std::unique_ptr<Store> store)
    : config_(std::move(config)), store_(std::move(store)) {
    actions_ = std::make_unique<Actions>(*store_, unixNow, config_.appVersion);
}

GameServer::~GameServer() {
    stop();
}

std::unique_ptr<GameServer> GameServer::create(const ServerConfig& config, std::unique_ptr<Store> store,
                                               std::string& error) {
    if (!store) {
        error = "no store";
        return nullptr;
    }
    std::unique_ptr<GameServer> server(new GameServer(config, std::move(store)));
    const bool tls = !config.certFile.empty() || !config.keyFile.empty();
    if (tls) {
        if (config.certFile.empty() || config.keyFile.empty()) {
            error = "HTTPS needs both a certificate and a key";
            return nullptr;
        }
        auto https = std::make_unique<httplib::SSLServer>(config.certFile.c_str(), config.keyFile.c_str());
        if (!https->is_valid()) {
            error = "cannot load the certificate or the key";
            return nullptr;
        }
        server->http_ = std::move(https);
    } else {
        server->http_ = std::make_unique<httplib::Server>();
    }
    int threads = config.threads;
    if (threads <= 0) threads = std::max(8, 2 * static_cast<int>(std::thread::hardware_concurrency()));
    server->http_->new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    // Small answers on kept-alive connections: without this, each waits for the delayed ACK.
    server->http_->set_tcp_nodelay(true);
    // Clients keep their connection for many requests: a reconnect every few requests would fill
    // the listen queue and leave a client waiting a second for its SYN to be sent again.
    server->http_->set_keep_alive_max_count(10000);
    GameServer* self = server.get();
    server->http_->set_socket_options([self](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        self->listenSocket_ = sock;
    });
    server->route();
    if (config.port == 0) {
        server->port_ = server->http_->bind_to_any_port(config.bind);
        if (server->port_ <= 0) server->port_ = -1;
    } else {
        server->port_ = server->http_->bind_to_port(config.bind, config.port) ? config.port : -1;
    }
    if (server->port_ < 0) {
        error = "cannot listen on " + config.bind + ":" + std::to_string(config.port);
        return nullptr;
    }
    // The library listens with a queue of 5 connections; a busy server needs a longer one (listen
    // again on the bound socket only changes the queue's length).
    if (server->listenSocket_ >= 0) ::listen(server->listenSocket_, 1024);
    return server;
}

std::unique_ptr<GameServer> GameServer::startLocal(const std::string& sqliteFile, std::string& error) {
    auto store = openSqliteStore(sqliteFile, error);
    if (!store) return nullptr;
    ServerConfig config;
    config.port = 0;
    config.threads = 4;
    config.logRequests = false;
    auto server = create(config, std::move(store), error);
    if (server) server->start();
    return server;
}

std::string GameServer::baseUrl() const {
    const bool tls = !config_.certFile.empty();
    const bool v6 = config_.bind.find(':') != std::string::npos;
    const std::string host = v6 ? "[" + config_.bind + "]" : config_.bind;
    return std::string(tls ? "https://" : "http://") + host + ":" + std::to_string(port_) + config_.path;
}

void GameServer::writeLog(const std::string& line) const {
    if (!config_.logRequests) return;
    if (config_.log) {
        config_.log(line);
    } else {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    }
}

// Every request is answered here, before the library's own routing: the base path, the page,
// the method and the action are checked in that order, so each refusal has one clear class.
void GameServer::route() {
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const std::string& target = req.target;
        const size_t q = target.find('?');
        const std::string path = target.substr(0, q);
        const std::string query = q == std::string::npos ? std::string() : target.substr(q + 1);
        const std::string& prefix = config_.path;
        const bool underPrefix = path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
        const std::string page = underPrefix ? path.substr(prefix.size()) : std::string();
        const bool known = underPrefix && Actions::isPage(page);
        std::string action = "-";
        Answer answer;
        if (!known) {
            answer = actions_->handle("", "");  // the "unknown page" answer
        } else if (req.method != "GET" && req.method != "HEAD") {
            XmlAnswer x;
            x.open("xml").element("result", "false").element("reason", "only GET").close("xml");
            answer = {405, x.document()};
            res.set_header("Allow", "GET, HEAD");
        } else {
            answer = actions_->handle(page, query, &action);
        }
        res.status = answer.status;
        if (!answer.body.empty()) res.set_content(answer.body, kXml);
        // The page only when it is one of ours: anything else a client sent may hold a secret.
        writeLog(req.method + " " + (known ? prefix + page : std::string("(unknown page)")) + " " + action +
                 " " + std::to_string(answer.status));
        return httplib::Server::HandlerResponse::Handled;
    });
}

void GameServer::run() {
    http_->listen_after_bind();
}

void GameServer::start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] { run(); });
    // Serving starts in the thread; waiting for it keeps a stop() right after start() from
    // racing the listen loop.
    for (int i = 0; i < 5000 && !http_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GameServer::stop() {
    if (http_) http_->stop();
    if (thread_.joinable()) thread_.join();
}

}  // namespace matgo_server
