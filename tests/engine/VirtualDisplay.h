#pragma once
// A display for window tests: the session's own when it has one, otherwise a private Xvfb server
// started for the test program (and stopped with it), so the window tests run everywhere Xvfb is
// installed instead of skipping.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace engine::test {

class VirtualDisplay {
  public:
    // Empty when a display is reachable (DISPLAY set, or one was started); otherwise why not.
    static std::string ensure() {
        static VirtualDisplay display;
        return display.why_;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

  private:
    VirtualDisplay() {
        if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return;
        const char* xvfb = nullptr;
        for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
            if (::access(p, X_OK) == 0) xvfb = p;
        if (!xvfb) {
            why_ = "no display, and Xvfb is not installed (scripts/packages/build.txt)";
            return;
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            why_ = "no pipe to hear Xvfb's display number";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            // -noreset: each test opens and closes its window, and a server resetting after its
            // last client refuses the next one for a moment.
            ::execl(xvfb, xvfb, "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0",
                    "1366x768x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) {
            why_ = "Xvfb did not start";
            return;
        }
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
    }

    pid_t pid_ = -1;
    std::string why_;
};

// Tests of real windows: skipped, saying why, where no display can be had; sound through the dummy
// driver.
class WindowTestBase : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string why = VirtualDisplay::ensure(); !why.empty()) GTEST_SKIP() << why;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
#ifdef __SANITIZE_ADDRESS__
        // The X11, D-Bus and GL driver libraries keep allocations until exit (some from modules
        // they unload): not ours, and not reported. The rest of the suite checks the engine's.
        __lsan_disable();
        disabled_ = true;
#endif
    }
    void TearDown() override {
#ifdef __SANITIZE_ADDRESS__
        if (disabled_) __lsan_enable();
#endif
    }
    bool disabled_ = false;
};

}  // namespace engine::test
