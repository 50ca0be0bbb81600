/*
 * Runs HTTP GET requests one after another on a worker thread and hands the results to the thread
 * that calls deliverCompleted(). A request passes from queue_ through running_ to done_, while its
 * handler waits apart in handlers_ under the same id. One mutex guards all of these and the cancel
 * list; it is released during a transfer and while a handler runs, since onProgress() and handlers
 * may take it themselves. Failed transfers are delivered like successful ones, while cancelled
 * ones are dropped.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdint>

#include "engine/Log.h"

namespace engine {
namespace {

struct BodySink {
    std::vector<uint8_t>* body;
    size_t limit;
    bool tooLarge = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const size_t n = size * count;
    // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 10 and
    // 8 bytes held, a chunk of 2 fits and a chunk of 3 is refused.
    if (n > sink->limit - sink->body->size()) {
        sink->tooLarge = true;
        return 0;  // anything but n ends the transfer
    }
    sink->body->insert(sink->body->end(), data, data + n);
    return n;
}

struct Progress {
    HttpClient* client;
    std::mutex* mutex;
    const std::vector<uint64_t>* cancelled;
    uint64_t id;
};

// curl calls this on the worker during the transfer, so perform() must be entered without the
// mutex held, or this lock would deadlock.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* p = static_cast<Progress*>(user);
    std::lock_guard lock(*p->mutex);
    // Non-zero aborts the transfer: a cancelled request stops as soon as curl looks.
    return std::find(p->cancelled->begin(), p->cancelled->end(), p->id) != p->cancelled->end() ? 1 : 0;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

HttpClient::HttpClient() {
    static CurlGlobal global;
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        for (const Job& j : queue_) cancelled_.push_back(j.id);
        // Listing the running id makes onProgress() abort the transfer, so the join below need not
        // wait for the request's timeout.
        if (running_) cancelled_.push_back(running_);
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

uint64_t HttpClient::send(HttpRequest request) {
    uint64_t id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        handlers_.emplace_back(id, std::move(request.onResponse));
        request.onResponse = nullptr;
        queue_.push_back({id, std::move(request)});
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return id;
}

void HttpClient::cancel(uint64_t id) {
    std::lock_guard lock(mutex_);
    // Only a running id is listed here, because run() erases it when the transfer ends; the id of
    // a finished request would stay in the list.
    if (running_ == id) cancelled_.push_back(id);
    std::erase_if(queue_, [&](const Job& j) { return j.id == id; });
    std::erase_if(done_, [&](const Done& d) { return d.id == id; });
    std::erase_if(handlers_, [&](const auto& h) { return h.first == id; });
}

size_t HttpClient::pendingCount() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
}

size_t HttpClient::deliverCompleted() {
    std::vector<Done> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(done_);
    }
    size_t n = 0;
    for (Done& d : done) {
        std::function<void(const HttpResponse&)> fn;
        {
            std::lock_guard lock(mutex_);
            // Looked up anew for each response, since an earlier handler in this batch may have
            // cancelled a later request.
            auto it = std::find_if(handlers_.begin(), handlers_.end(),
                                   [&](const auto& h) { return h.first == d.id; });
            if (it == handlers_.end()) continue;  // cancelled after it finished
            fn = std::move(it->second);
            handlers_.erase(it);
        }
        ++n;
        // Outside the lock: the handler may send the next request.
        if (fn) fn(d.response);
    }
    return n;
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop, so cancel() finds the request either queued or
            // running, with no gap between.
            running_ = job.id;
        }
        HttpResponse response;
        response.tag = job.request.tag;
        perform(job, response);
        // One lock covers clearing running_, the cancel check and the move to done_, so a
        // concurrent cancel() takes effect either before all three or after them.
        std::lock_guard lock(mutex_);
        running_ = 0;
        bool wasCancelled = std::find(cancelled_.begin(), cancelled_.end(), job.id) != cancelled_.end();
        std::erase(cancelled_, job.id);
        if (!wasCancelled) done_.push_back({job.id, std::move(response)});
    }
}

void HttpClient::perform(Job& job, HttpResponse& out) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "cannot start a transfer";
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    Progress progress{this, &mutex_, &cancelled_, job.id};
    curl_easy_setopt(curl, CURLOPT_URL, job.request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // curl reads -1 as no limit on redirects, so negative values become 0.
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, std::max(0L, job.request.maxRedirects));
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    // A declared length over the limit is refused before the body comes; an undeclared one is
    // counted as it arrives.
    BodySink sink{&out.body, job.request.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     curl_off_t(std::min<size_t>(job.request.maxBodyBytes, size_t(INT64_MAX))));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // curl skips the progress callback unless this option is 0, and aborting a running transfer
    // depends on that callback.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
        // An error status is still a complete transfer to curl: a 404 comes through here, gets the
        // error "HTTP status 404" and keeps its body.
        out.succeeded = out.status >= 200 && out.status < 300;
        if (!out.succeeded) out.error = "HTTP status " + std::to_string(out.status);
    } else {
        // The status may already be known: an answer cut off after its headers can report 200 with
        // succeeded still false.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
        if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
            out.error = "answer larger than " + std::to_string(job.request.maxBodyBytes) + " bytes";
        else
            out.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
        out.body.clear();  // a part of an answer is no answer
    }
    curl_easy_cleanup(curl);
}

}  // namespace engine
