// matgo-server-load: N concurrent clients on loopback against the game server, with the mix of a
// busy evening (mostly ranking reads, score updates after matches, some gift traffic), bounded in
// requests and in time. Prints requests per second and the 50th and 99th percentile latency for
// each store.
//
//   matgo-server-load [--clients N] [--requests N] [--seconds S] [--players N] [--store sqlite|postgres|both]
//                     [--mix realistic|version]
// ("--mix version" sends only the version check, which touches no database: the HTTP ceiling.)
//
// PostgreSQL runs in a private cluster in a temporary folder (as "nobody" when run as root).

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "PgCluster.h"
#include "SqlStore.h"

using namespace matgo_server;
using Clock = std::chrono::steady_clock;

namespace {

// Runs the game server inside this process and loads it over HTTP, once for each chosen store.
// main turns the arguments into Options and opens a store, runOne starts a server on it, and load
// registers the players, runs the client threads and reduces their timings to one Result, which
// runOne prints. The threads share a request counter and a failure counter, while latencies stay
// in one vector per thread until all have joined.
struct Options {
    int clients = 32;
    int requests = 60000;
    double seconds = 20;
    int players = 2000;
    std::string store = "both";
    bool httpOnly = false;  // --mix version: only the version check, which reads no database
};

// done counts every request sent, including those also counted in failed. The latency fields stay
// 0 when no request was made.
struct Result {
    size_t done = 0;
    size_t failed = 0;
    double seconds = 0;
    double p50ms = 0, p99ms = 0, maxms = 0;
};

// Registration and the request mix both build ids here, so a request always names a player that
// load tried to register.
std::string device(int i) {
    return "load-" + std::to_string(i);
}

// One request of the mix, for player `p`.
std::string pickRequest(std::mt19937& rng, int players, bool httpOnly) {
    if (httpOnly) return "/pelmora/app.aspx?actionid=get_app&msg=checkver&version=1.1";
    static const char* lists[] = {"week_best", "own_asset", "honor_edifice"};
    // players must be at least 1, or the modulo divides by zero; main clamps it to that.
    const int p = static_cast<int>(rng() % static_cast<unsigned>(players));
    const int roll = static_cast<int>(rng() % 100);
    const std::string dev = device(p);
    const char* list = lists[rng() % 3];
    // The thresholds are cumulative: 45% ranking lists, 20% own rank, 25% score updates, 7% gift
    // reads and 3% gift accepts. A roll of 70, for example, is a score update.
    if (roll < 45) return std::string("/pelmora/rank.aspx?actionid=get_rank&refer=") + list;
    if (roll < 65)
        return std::string("/pelmora/rank.aspx?actionid=get_myrank&refer=") + list + "&devid=" + dev;
    if (roll < 90)
        return "/pelmora/item.aspx?actionid=update_score&devid=" + dev +
               "&money=" + std::to_string(rng() % 1000000) + "&ruby=" + std::to_string(rng() % 100) +
               "&score=" + std::to_string(rng() % 500000);
    if (roll < 97) return "/pelmora/gift.aspx?actionid=get_gift&devid=" + dev;
    return "/pelmora/gift.aspx?actionid=accept_gift&devid=" + dev + "&index=-1";
}

Result load(GameServer& server, const Options& o) {
    // The players exist before the clock starts.
    {
        httplib::Client c(server.host(), server.port());
        for (int i = 0; i < o.players; ++i)
            c.Get("/pelmora/user.aspx?actionid=set_userinfo&devid=" + device(i) + "&nickname=p" +
                  std::to_string(i) + "&msg=hi&avatar=" + std::to_string(i % 20));
    }
    // One request budget for all threads: each takes a ticket before sending, so faster clients
    // simply send more and the total never passes o.requests.
    std::atomic<int> next{0};
    std::atomic<size_t> failed{0};
    // Sized before the threads start and never resized, so each thread can keep a reference to its
    // own element and append without a lock.
    std::vector<std::vector<double>> latencies(static_cast<size_t>(o.clients));
    const auto start = Clock::now();
    const auto deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    std::vector<std::thread> threads;
    for (int t = 0; t < o.clients; ++t) {
        // t is captured by value because the loop changes it while threads start; everything else
        // is by reference and outlives them, since load joins before returning.
        threads.emplace_back([&, t] {
            httplib::Client c(server.host(), server.port());
            // Reusing the connection keeps a TCP handshake out of each latency sample, and
            // no-delay stops small requests from being held back for batching.
            c.set_keep_alive(true);
            c.set_tcp_nodelay(true);
            // A fixed seed per thread (1, 7920, 15839 and so on) gives clients different request
            // sequences that repeat from run to run.
            std::mt19937 rng(static_cast<unsigned>(t * 7919 + 1));
            auto& mine = latencies[static_cast<size_t>(t)];
            // The deadline is checked only between requests, so one already under way is finished
            // and the run can last slightly longer than o.seconds.
            while (next.fetch_add(1) < o.requests && Clock::now() < deadline) {
                const std::string target = pickRequest(rng, o.players, o.httpOnly);
                const auto t0 = Clock::now();
                auto r = c.Get(target);
                const auto t1 = Clock::now();
                // An empty result means no HTTP response arrived, so it is tested before the
                // status is read. Failed requests still add their latency below.
                if (!r || r->status != 200) failed.fetch_add(1);
                mine.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
        });
    }
    for (auto& th : threads) th.join();
    Result res;
    // Taken after the joins, so the rate also covers the last requests in flight.
    res.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& v : latencies) all.insert(all.end(), v.begin(), v.end());
    std::sort(all.begin(), all.end());
    res.done = all.size();
    res.failed = failed.load();
    if (!all.empty()) {
        // With 200 samples, p50 is all[100], p99 is all[198] and the maximum is all[199].
        res.p50ms = all[all.size() / 2];
        res.p99ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        res.maxms = all.back();
    }
    return res;
}

// Takes ownership of the store and passes it to the server. False means the store or server could
// not be opened; failed requests only show in the printed line.
bool runOne(const std::string& name, std::unique_ptr<Store> store, const Options& o) {
    if (!store) return false;
    ServerConfig config;
    // Port 0 lets the system pick a free port, which is why load asks the server for its port.
    config.port = 0;
    config.logRequests = false;
    config.threads = o.clients + 8;  // a kept-alive connection holds its worker
    std::string error;
    auto server = GameServer::create(config, std::move(store), error);
    if (!server) {
        std::fprintf(stderr, "matgo-server-load: %s\n", error.c_str());
        return false;
    }
    server->start();
    const Result r = load(*server, o);
    server->stop();
    std::printf(
        "%-9s clients=%d requests=%zu failed=%zu time=%.2fs  %.0f requests/s  p50=%.2fms  p99=%.2fms  "
        "max=%.1fms\n",
        name.c_str(), o.clients, r.done, r.failed, r.seconds, r.done / r.seconds, r.p50ms, r.p99ms, r.maxms);
    // Pushes the line out at once, so the first store's result is visible while the second is
    // still running, even through a pipe.
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Every option takes a value, so a last argument standing alone is rejected with exit code
        // 2.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "matgo-server-load: %s needs a value\n", a.c_str());
            return 2;
        }
        const std::string v = argv[++i];
        try {
            // Numbers outside a range are pulled to its nearest end instead of being refused:
            // --clients 0 becomes 1 and --clients 9999 becomes 512.
            if (a == "--clients")
                o.clients = std::clamp(std::stoi(v), 1, 512);
            else if (a == "--requests")
                o.requests = std::clamp(std::stoi(v), 1, 10000000);
            else if (a == "--seconds")
                o.seconds = std::clamp(std::stod(v), 0.1, 600.0);
            else if (a == "--players")
                o.players = std::clamp(std::stoi(v), 1, 1000000);
            else if (a == "--store" && (v == "sqlite" || v == "postgres" || v == "both"))
                o.store = v;
            else if (a == "--mix" && (v == "realistic" || v == "version"))
                o.httpOnly = v == "version";
            else {
                std::fprintf(stderr, "matgo-server-load: unknown option %s %s\n", a.c_str(), v.c_str());
                return 2;
            }
        } catch (...) {
            std::fprintf(stderr, "matgo-server-load: %s: %s is not a number\n", a.c_str(), v.c_str());
            return 2;
        }
    }
    std::string error;
    bool ok = true;
    // Each test excludes only the other store's name, so "both" passes the two of them.
    if (o.store != "postgres") {
        // The process id in the folder name keeps simultaneous runs from sharing a database file.
        const std::string dir =
            std::filesystem::temp_directory_path() / ("matgo-load-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        ok = runOne("sqlite", openSqliteStore(dir + "/load.sqlite", error), o) && ok;
        std::filesystem::remove_all(dir);
    }
    if (o.store != "sqlite") {
        auto cluster = server_test::PgCluster::start();
        if (!cluster || !cluster->createDatabase("load")) {
            std::fprintf(stderr, "matgo-server-load: the private PostgreSQL cluster did not start\n");
            return 1;
        }
        // runOne stands left of && so that it runs even after SQLite failed, while ok still
        // remembers that failure. The cluster stays in scope until the run ends.
        ok = runOne("postgres", openPostgresStore(cluster->conninfo("load"), error), o) && ok;
    }
    if (!ok) std::fprintf(stderr, "matgo-server-load: %s\n", error.c_str());
    return ok ? 0 : 1;
}
