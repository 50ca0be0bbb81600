#pragma once
// A real matgo-server process on a free loopback port, for tests. Its output is collected on a
// thread (so a busy log never fills the pipe) and can be read back, to check what it logs.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server_test {

class ServerProcess {
  public:
    // Starts MATGO_SERVER_BIN with `args` plus "--port 0" and waits for its "listening on" line.
    // Null when it does not start (the reason on stderr).
    static std::unique_ptr<ServerProcess> start(std::vector<std::string> args) {
        args.insert(args.begin(), MATGO_SERVER_BIN);
        args.push_back("--port");
        args.push_back("0");
        int out[2];
        if (pipe(out) != 0) return nullptr;
        const pid_t pid = fork();
        if (pid < 0) return nullptr;
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        std::unique_ptr<ServerProcess> p(new ServerProcess(pid, out[0]));
        std::string first;
        char c;
        while (read(p->fd_, &c, 1) == 1 && c != '\n') first.push_back(c);
        const std::string tag = "listening on ";
        const size_t colon = first.rfind(':');
        if (first.rfind(tag, 0) != 0 || colon == std::string::npos) {
            std::fprintf(stderr, "matgo-server did not start: [%s]\n", first.c_str());
            return nullptr;
        }
        p->host_ = first.substr(tag.size(), colon - tag.size());
        p->port_ = std::stoi(first.substr(colon + 1));
        p->drain_ = std::thread([raw = p.get()] { raw->drain(); });
        return p;
    }

    ~ServerProcess() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        if (drain_.joinable()) drain_.join();
        close(fd_);
    }

    int port() const { return port_; }
    const std::string& host() const { return host_; }
    std::string baseUrl() const { return "http://" + host_ + ":" + std::to_string(port_) + "/pelmora/"; }
    std::string output() {
        std::lock_guard lock(mutex_);
        return output_;
    }

  private:
    ServerProcess(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
    void drain() {
        char buf[4096];
        for (;;) {
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) return;
            std::lock_guard lock(mutex_);
            output_.append(buf, static_cast<size_t>(n));
        }
    }

    pid_t pid_;
    int fd_;
    int port_ = 0;
    std::string host_;
    std::thread drain_;
    std::mutex mutex_;
    std::string output_;
};

// Runs matgo-server to its end with `args`; returns its exit status and fills `out` with what it
// printed.
inline int runServerCommand(const std::vector<std::string>& args, std::string& out) {
    std::string cmd = MATGO_SERVER_BIN;
    for (const auto& a : args) {
        cmd += " '";
        for (char c : a) cmd += c == '\'' ? std::string("'\\''") : std::string(1, c);
        cmd += "'";
    }
    cmd += " 2>&1";
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return -1;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const int status = pclose(f);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace server_test
