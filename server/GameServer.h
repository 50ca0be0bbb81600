#pragma once
// GameServer: the protocol's pages over HTTP (or HTTPS), on one store. The game starts one in its
// own process when no server is configured; matgo-server runs one until it is stopped.
//
// Requests are logged as method, page, action and status: never the query, which holds the
// device id, the only credential a player has.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Actions.h"
#include "Store.h"

namespace httplib {
class Server;
}

namespace matgo_server {

struct ServerConfig {
    std::string bind = "127.0.0.1";  // loopback unless told otherwise
    int port = 5101;                 // 0 picks a free port
    std::string path = "/pelmora/";  // base path of the pages, with its slashes
    std::string certFile, keyFile;   // both set: HTTPS
    int threads = 0;                 // 0: twice the processor count, at least 8
    std::string appVersion = "1.1";
    bool logRequests = true;
    std::function<void(const std::string&)> log;  // empty: stdout
};

class GameServer {
  public:
    // Binds the socket at once (so the port is known before anything is served). Null with
    // `error` when the address cannot be bound or the certificate cannot be loaded.
    static std::unique_ptr<GameServer> create(const ServerConfig& config, std::unique_ptr<Store> store,
                                              std::string& error);
    // The game's own server for a single player: SQLite in `sqliteFile`, loopback, a free port,
    // a few threads, no request log; already serving. Null with `error` when it cannot start.
    static std::unique_ptr<GameServer> startLocal(const std::string& sqliteFile, std::string& error);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    int port() const { return port_; }
    const std::string& host() const { return config_.bind; }
    // The URL the game's client is given: scheme, host, port and base path.
    std::string baseUrl() const;

    // Serves until stop() (blocks).
    void run();
    // Serves on a thread of its own.
    void start();
    // Stops serving and waits for the thread start() made.
    void stop();

  private:
    GameServer(ServerConfig config, std::unique_ptr<Store> store);
    void route();
    void writeLog(const std::string& line) const;

    ServerConfig config_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<Actions> actions_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    int listenSocket_ = -1;
    std::thread thread_;
};

}  // namespace matgo_server
