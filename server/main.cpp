// matgo-server: the game server of the online screens (ranking, gifts, profile).
#include <cstdio>
#include <string>
#include <vector>

#include "ServerCommandLine.h"

using namespace matgo_server;

int main(int argc, char** argv) {
    std::string error;
    const auto cl = ServerCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "matgo-server: %s\n\n%s", error.c_str(), ServerCommandLine::usage());
        // Exit status 2 means a bad command line, 1 a failure of the database, the gift or the
        // server.
        return 2;
    }
    if (cl->help) {
        std::fputs(ServerCommandLine::usage(), stdout);
        return 0;
    }
    if (cl->version) {
        std::printf("matgo-server %s\n", MATGO_VERSION);
        return 0;
    }
    auto store = openStore(*cl, error);
    if (!store) {
        std::fprintf(stderr, "matgo-server: cannot open the database: %s\n", error.c_str());
        return 1;
    }
    // With a gift to add, the program stores it, prints its id and ends without creating a server.
    if (cl->addGift) {
        const GiftToAdd& g = *cl->addGift;
        int id = 0;
        if (!store->addGift(g.device, g.kind, g.count, g.sender, id)) {
            std::fprintf(stderr, "matgo-server: the gift could not be stored\n");
            return 1;
        }
        std::printf("gift %d added\n", id);
        return 0;
    }
    // The server takes over the store here, so `store` must not be used below this line.
    auto server = GameServer::create(cl->config, std::move(store), error);
    if (!server) {
        std::fprintf(stderr, "matgo-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("listening on %s:%d\n", server->host().c_str(), server->port());
    // Output to a pipe or file is buffered, so without the flush a process waiting for this line
    // might not see it while run() is busy.
    std::fflush(stdout);
    server->run();
    return 0;
}
