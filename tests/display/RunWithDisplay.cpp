// run-with-display [--screen WxHxD] PROGRAM [ARGS...]: runs PROGRAM on a private Xvfb display and
// exits with its exit status (128 + the signal when a signal ended it).
//
// Why not xvfb-run -a: it guesses a free display number from the lock files in /tmp, and two runs
// starting together guess the same one. The loser's Xvfb dies, yet xvfb-run may still run its
// program on the winner's display (with the wrong cookie), so a window test fails now and then
// when the suite runs in parallel. Here Xvfb picks the number itself (-displayfd) and tells it
// back through a pipe once it accepts connections: any number of runs can start at once.
//
// -noreset: an X server resets itself when its last client leaves, and refuses connections while it
// does. The game connects twice (once to ask whether a display is there, then for its window); on a
// busy machine the second connection met the reset, SDL fell back to probing Wayland, and the
// Wayland library's complaint became an extra line on the game's stderr.
//
// Nothing is printed unless something goes wrong, so tests may check the program's stderr line by
// line. Xvfb's own chatter goes to /dev/null.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Exit statuses of our own, outside what the programs under test use.
constexpr int kUsage = 124;
constexpr int kNoDisplay = 125;

// Xvfb starts in well under a second; the deadline only guards against a start that hangs.
constexpr int kStartSeconds = 120;

const char* findXvfb() {
    for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (::access(p, X_OK) == 0) return p;
    return nullptr;
}

// Starts Xvfb with its display number written to a pipe; returns the number ("" when it did not
// start) and sets `pid`.
std::string startXvfb(const char* xvfb, const std::string& screen, pid_t& pid) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return "";
    pid = ::fork();
    if (pid < 0) return "";
    if (pid == 0) {
        // The server must not outlive us, even when we are killed (a test's hang guard).
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        // The write end must survive exec: clear close-on-exec on a copy.
        const int out = ::dup(fds[1]);
        const std::string fd = std::to_string(out);
        ::execl(xvfb, xvfb, "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0",
                screen.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStartSeconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            number.clear();
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, int(left.count())) <= 0) continue;
        char c = 0;
        if (::read(fds[0], &c, 1) != 1) {  // Xvfb ended without a number
            number.clear();
            break;
        }
        if (c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    return number;
}

void stopXvfb(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    std::string screen = "1280x1024x24";  // xvfb-run's screen, which the tests were written on
    int first = 1;
    if (first + 1 < argc && std::strcmp(argv[first], "--screen") == 0) {
        screen = argv[first + 1];
        first += 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: run-with-display [--screen WxHxD] PROGRAM [ARGS...]\n");
        return kUsage;
    }
    const char* xvfb = findXvfb();
    if (!xvfb) {
        std::fprintf(stderr, "run-with-display: Xvfb is not installed\n");
        return kNoDisplay;
    }
    pid_t server = -1;
    const std::string number = startXvfb(xvfb, screen, server);
    if (number.empty()) {
        std::fprintf(stderr, "run-with-display: Xvfb did not start\n");
        stopXvfb(server);
        return kNoDisplay;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        stopXvfb(server);
        return kNoDisplay;
    }
    if (child == 0) {
        // Killed as hung, we take the program along: it has no display left anyway.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        // The private server has no cookie: an inherited authority file would only be wrong.
        ::unsetenv("XAUTHORITY");
        ::execvp(argv[first], argv + first);
        std::fprintf(stderr, "run-with-display: cannot run %s: %s\n", argv[first], std::strerror(errno));
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    stopXvfb(server);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return kNoDisplay;
}
