// How much of a processor core the game's window takes while nothing happens on the match screen:
// the game runs in a window on a private virtual display (Xvfb), its match starts, the human's turn
// comes and nobody answers. Its processor time (user + system, from /proc) is read over two spans:
//   pulsing  - the first seconds of the human's turn, while the hint pulses (idle animations);
//   settled  - after the screen has been left alone long enough for those to stand still.
// Reported as counters in percent of one core. The window's size is the one the game picks for a
// 1366 x 768 display. Run: build/release/bin/window_idle (the dev build measures the sanitizers).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

pid_t spawn(std::vector<std::string> args, const std::vector<std::string>& env, int stdoutFd = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(stdoutFd >= 0 ? stdoutFd : null, 1);
        ::dup2(null, 2);
        for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// user + system time of a running process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(f)), {});
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

void sleepSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

void IdleMatchScreen(benchmark::State& state) {
    // A display of our own: Xvfb writes the number it took.
    int fds[2];
    if (::pipe(fds) != 0) return state.SkipWithError("no pipe");
    const pid_t xvfb = spawn({XVFB_PROGRAM, "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp",
                              "-screen", "0", "1366x768x24"},
                             {});
    ::close(fds[1]);
    char buf[16] = {};
    const ssize_t n = ::read(fds[0], buf, sizeof buf - 1);
    ::close(fds[0]);
    if (n <= 0) {
        ::kill(xvfb, SIGTERM);
        ::waitpid(xvfb, nullptr, 0);
        return state.SkipWithError("Xvfb did not start");
    }
    const std::string display = ":" + std::string(buf, size_t(n)).substr(0, std::string(buf).find('\n'));
    const std::string data =
        std::filesystem::temp_directory_path() / ("window_idle_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);

    double pulsing = 0, settled = 0;
    for (auto _ : state) {
        // The human's first turn comes about 8.5 s into the match of seed 3; its hint pulses for
        // ten seconds after the last thing that moved.
        const pid_t game = spawn({GAME_PROGRAM, "--seed", "3", "--quit-after", "34", "--data-dir", data},
                                 {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
        sleepSeconds(11);
        const double a = cpuSeconds(game);
        sleepSeconds(6);
        const double b = cpuSeconds(game);
        sleepSeconds(5);
        const double c = cpuSeconds(game);
        sleepSeconds(10);
        const double d = cpuSeconds(game);
        pulsing = (b - a) / 6 * 100;
        settled = (d - c) / 10 * 100;
        int status = 0;
        ::waitpid(game, &status, 0);
        state.SetIterationTime(32);
    }
    state.counters["pulsing_cpu_percent"] = pulsing;
    state.counters["settled_cpu_percent"] = settled;
    std::filesystem::remove_all(data);
    ::kill(xvfb, SIGTERM);
    ::waitpid(xvfb, nullptr, 0);
}

BENCHMARK(IdleMatchScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
