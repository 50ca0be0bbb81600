// The HTTP client against a real server on loopback: success, 404, time-out, refused connection,
// a cancelled request whose answer comes late, and the limits that keep a hostile server in check
// (body size, redirects, protocols). Responses arrive only inside a director step.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EngineTest.h"
#include "engine/HttpClient.h"

namespace engine::test {
namespace {

// Answers GET /ok (200 "hello"), /slow?ms=N (200 after N ms), /sized?n=N (N bytes with their
// length declared), /stream?n=N (N bytes, length undeclared: the end is the closed connection),
// /loop (a redirect to itself), /to?url=U (a redirect to U), anything else 404. One thread per
// connection, so a slow answer does not hold up the next one. Counts the connections it accepted.
class LoopbackServer {
  public:
    LoopbackServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        acceptor_.join();
        for (auto& t : workers_) t.join();
        ::close(fd_);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    int connections() const { return connections_; }

  private:
    void acceptLoop() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++connections_;
            workers_.emplace_back([this, c] { serve(c); });
        }
    }
    void serve(int c) {
        std::string req;
        char buf[1024];
        while (req.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, size_t(n));
        }
        if (req.size() < 4) {  // not an HTTP request (another protocol waits for a greeting)
            ::close(c);
            return;
        }
        std::string path = req.substr(4, req.find(' ', 4) - 4);
        std::string status = "404 Not Found", body = "no such page", headers;
        bool declareLength = true;
        if (path == "/ok") {
            status = "200 OK";
            body = "hello";
        } else if (path.rfind("/slow?ms=", 0) == 0) {
            int ms = std::atoi(path.c_str() + 9);
            for (int waited = 0; waited < ms && !stop_; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            status = "200 OK";
            body = "late";
        } else if (path.rfind("/sized?n=", 0) == 0 || path.rfind("/stream?n=", 0) == 0) {
            declareLength = path.rfind("/sized?", 0) == 0;
            status = "200 OK";
            body.assign(size_t(std::atol(path.c_str() + path.find('=') + 1)), 'x');
        } else if (path == "/loop") {
            status = "302 Found";
            headers = "Location: /loop\r\n";
            body.clear();
        } else if (path.rfind("/to?url=", 0) == 0) {
            status = "302 Found";
            headers = "Location: " + path.substr(8) + "\r\n";
            body.clear();
        }
        std::string reply = "HTTP/1.1 " + status + "\r\n" + headers +
                            (declareLength ? "Content-Length: " + std::to_string(body.size()) + "\r\n" : "") +
                            "Connection: close\r\n\r\n" + body;
        ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(c);
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

int refusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // nobody listens there now
    return ntohs(addr.sin_port);
}

class HttpTests : public EngineTest {
  protected:
    // Steps the director until `done` holds; gives up after 20 s of wall time (a broken client
    // must fail the test, not hang it).
    template <class F>
    bool stepUntil(F done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            director->step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    LoopbackServer server;
};

TEST_F(HttpTests, AnswersArriveOnTheMainThreadInAStep) {
    struct Case {
        const char* name;
        std::string url;
        long timeoutMs;
        long status;
        bool succeeded;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"success", server.url("/ok"), 5000, 200, true, "hello"},
        {"not found", server.url("/missing"), 5000, 404, false, "no such page"},
        {"time-out", server.url("/slow?ms=3000"), 200, 0, false, ""},
        {"refused", "http://127.0.0.1:" + std::to_string(refusedPort()) + "/ok", 5000, 0, false, ""},
    };
    const auto mainThread = std::this_thread::get_id();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<HttpResponse> got;
        std::thread::id calledOn;
        director->http().send({c.url, c.name, c.timeoutMs, [&](const HttpResponse& r) {
                                   got = r;
                                   calledOn = std::this_thread::get_id();
                               }});
        ASSERT_TRUE(stepUntil([&] { return got.has_value(); }));
        EXPECT_EQ(calledOn, mainThread);
        EXPECT_EQ(got->tag, c.name);
        EXPECT_EQ(got->status, c.status);
        EXPECT_EQ(got->succeeded, c.succeeded);
        EXPECT_EQ(got->bodyText(), c.body);
        EXPECT_EQ(got->error.empty(), c.succeeded);
    }
    EXPECT_EQ(director->http().pendingCount(), 0u);
}

// A server may answer with anything: a body of any size, redirects without end, a redirect to
// another protocol. Each must end in a failed answer with a message, no body, and no more
// connections than the limits allow.
TEST_F(HttpTests, AHostileServerIsHeldToTheLimits) {
    constexpr size_t kMiB = size_t(1) << 20;
    struct Case {
        const char* name;
        std::string url;
        size_t maxBodyBytes;  // 0: the default
        bool succeeded;
        size_t bodySize;
        const char* errorHas;  // a part of the message
        int maxConnections;    // the server saw at most this many
    };
    const std::vector<Case> cases = {
        {"declared, at the limit", server.url("/sized?n=1000"), 1000, true, 1000, "", 1},
        {"declared, one byte over", server.url("/sized?n=1001"), 1000, false, 0, "larger than 1000", 1},
        {"undeclared, at the limit", server.url("/stream?n=1000"), 1000, true, 1000, "", 1},
        {"undeclared, one byte over", server.url("/stream?n=1001"), 1000, false, 0, "larger than 1000", 1},
        {"default limit, declared", server.url("/sized?n=" + std::to_string(kMiB + 1)), 0, false, 0,
         "larger than 1048576", 1},
        {"default limit, undeclared", server.url("/stream?n=" + std::to_string(2 * kMiB)), 0, false, 0,
         "larger than 1048576", 1},
        {"default limit, just fits", server.url("/stream?n=" + std::to_string(kMiB)), 0, true, kMiB, "", 1},
        {"redirect loop", server.url("/loop"), 0, false, 0, "redirect", 6},
        {"redirect to ftp", server.url("/to?url=ftp://127.0.0.1:" + std::to_string(server.port()) + "/x"), 0,
         false, 0, "ftp", 1},
        {"redirect to a file", server.url("/to?url=file:///etc/passwd"), 0, false, 0, "file", 1},
        {"ftp from the start", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x", 0, false, 0, "ftp",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = server.connections();
        HttpRequest request{c.url, c.name, 5000, nullptr};
        if (c.maxBodyBytes) request.maxBodyBytes = c.maxBodyBytes;
        std::optional<HttpResponse> got;
        request.onResponse = [&](const HttpResponse& r) { got = r; };
        director->http().send(std::move(request));
        ASSERT_TRUE(stepUntil([&] { return got.has_value(); }));
        EXPECT_EQ(got->succeeded, c.succeeded) << got->error;
        EXPECT_EQ(got->body.size(), c.bodySize);
        EXPECT_NE(got->error.find(c.errorHas), std::string::npos) << got->error;
        EXPECT_LE(server.connections() - before, c.maxConnections);
    }
}

TEST_F(HttpTests, CancelledRequestNeverCallsBackEvenWhenItsAnswerComesLate) {
    bool cancelledCalled = false, nextCalled = false;
    uint64_t id = director->http().send(
        {server.url("/slow?ms=300"), "slow", 5000, [&](const HttpResponse&) { cancelledCalled = true; }});
    // Let the transfer start, so the cancel hits a running request.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    director->http().cancel(id);
    director->http().send({server.url("/ok"), "next", 5000, [&](const HttpResponse&) { nextCalled = true; }});
    ASSERT_TRUE(stepUntil([&] { return nextCalled; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    director->step(kFrame);
    EXPECT_FALSE(cancelledCalled);
}

TEST_F(HttpTests, AHandlerMaySendTheNextRequest) {
    std::vector<std::string> order;
    director->http().send({server.url("/ok"), "first", 5000, [&](const HttpResponse& r) {
                               order.push_back(r.tag);
                               director->http().send(
                                   {server.url("/ok"), "second", 5000,
                                    [&](const HttpResponse& r2) { order.push_back(r2.tag); }});
                           }});
    ASSERT_TRUE(stepUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace engine::test
