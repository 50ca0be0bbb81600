#pragma once
// The command line of matgo-server.

#include <optional>
#include <string>
#include <vector>

#include "GameServer.h"

namespace matgo_server {

struct GiftToAdd {
    std::string device;
    int kind = 0;
    int count = 0;
    std::string sender;
};

struct ServerCommandLine {
    ServerConfig config;
    std::string db = "matgo-server.sqlite";  // SQLite file, unless postgres is set
    std::string postgres;                    // libpq connection string
    std::optional<GiftToAdd> addGift;
    bool help = false;
    bool version = false;

    // Null with `error` when an option or its value is not understood.
    static std::optional<ServerCommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

// The store the command line names. Null with `error` when it cannot be opened.
std::unique_ptr<Store> openStore(const ServerCommandLine& cl, std::string& error);

}  // namespace matgo_server
