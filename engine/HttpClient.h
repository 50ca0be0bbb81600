#pragma once
// HTTP GET through libcurl on one worker thread.
//
// send() queues a request and returns its id at once. The worker performs requests one at a time;
// a finished response waits in a queue until the director's next step, which calls the request's
// handler on the main thread (deliverCompleted). So handlers never run on the worker, and never
// in the middle of a call-back. A cancelled request's handler is never called, even when its
// response arrives later. The worker starts with the first request.
//
// The other end is not trusted: only http and https are spoken (redirects included), at most
// maxRedirects redirects are followed, and an answer whose body would pass maxBodyBytes fails
// (with no body) instead of filling memory.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

struct HttpResponse {
    std::string tag;
    long status = 0;         // HTTP status code; 0 when no answer came
    bool succeeded = false;  // a complete exchange with a 2xx status
    std::string error;       // libcurl's message, or the HTTP status line reason
    std::vector<uint8_t> body;
    std::string bodyText() const { return std::string(body.begin(), body.end()); }
};

struct HttpRequest {
    std::string url;
    std::string tag;
    long timeoutMs = 10000;  // whole exchange, connection included
    std::function<void(const HttpResponse&)> onResponse;
    size_t maxBodyBytes = size_t(1) << 20;
    long maxRedirects = 5;
};

class HttpClient {
  public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    uint64_t send(HttpRequest request);
    // Drops the request: its transfer is aborted if it runs, and its handler is never called.
    void cancel(uint64_t id);
    // Calls the handlers of finished requests (main thread; the director does it every step).
    // Returns how many were delivered.
    size_t deliverCompleted();
    // Requests sent and neither delivered nor cancelled.
    size_t pendingCount() const;

  private:
    struct Job {
        uint64_t id;
        HttpRequest request;
    };
    struct Done {
        uint64_t id;
        HttpResponse response;
    };
    void run();
    void perform(Job& job, HttpResponse& out);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
    std::vector<uint64_t> cancelled_;
    std::vector<std::pair<uint64_t, std::function<void(const HttpResponse&)>>> handlers_;  // main thread only
    uint64_t nextId_ = 1;
    uint64_t running_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
