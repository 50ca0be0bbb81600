// matgo-assets: makes every image, font, sound, voice and text of the game into one res/ folder.
//
//   matgo-assets --tables DIR --out RES [--espeak PROG] [--font FILE]... [--licence NAME=FILE]... (--help)
//                [--only PREFIX[,PREFIX...]] [--threads N] [--list] [--sheets DIR]
//
// A full run writes res/manifest.txt last (one line per file: path, size, FNV-1a 64 hash), so the
// build treats the folder as done only once every file is in place. --only makes a subset and leaves
// the manifest alone (the determinism test compares such a run with the manifest).
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "Manifest.h"
#include "Plan.h"
#include "ReviewSheets.h"
#include "Tables.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find(sep, start);
        if (end == std::string::npos) end = s.size();
        if (end > start) out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Rewrites a file only when its bytes change, so an unchanged picture keeps its time stamp.
void writeIfChanged(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    if (fs::exists(path, ec) && fs::file_size(path, ec) == bytes.size()) {
        std::ifstream in(path, std::ios::binary);
        std::string old(bytes.size(), '\0');
        in.read(old.data(), static_cast<std::streamsize>(old.size()));
        if (old == bytes) return;
    }
    fs::create_directories(path.parent_path());
    // Written beside its place under a name of its own, then renamed over it: whoever reads the folder
    // meanwhile (a test, the game, a second run into the same folder) sees the old file or the new one,
    // never half of one.
    std::string temp = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw std::runtime_error("cannot write " + path.string());
    ::fchmod(fd, 0644);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    ec.clear();
    if (done == bytes.size() && closed) fs::rename(temp, path, ec);
    if (done != bytes.size() || !closed || ec) {
        fs::remove(temp, ec);
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The cores this process may run on (a build machine often grants fewer than it has).
unsigned usableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// A thread count from 1 to 256, or nothing.
std::optional<unsigned> threadCount(std::string_view s) {
    unsigned n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || n < 1 || n > 256) return std::nullopt;
    return n;
}

// Run by the build, the generator keeps to the build's job limit: CMAKE_BUILD_PARALLEL_LEVEL (what
// `cmake --build` honours), else make's -jN, else every usable core.
unsigned defaultThreads() {
    if (const char* level = std::getenv("CMAKE_BUILD_PARALLEL_LEVEL"))
        if (auto n = threadCount(level)) return std::min(*n, usableCores());
    if (const char* flags = std::getenv("MAKEFLAGS")) {
        std::string_view f = flags;
        for (size_t at = f.find("-j"); at != std::string_view::npos; at = f.find("-j", at + 2)) {
            std::string_view digits = f.substr(at + 2);
            digits = digits.substr(0, std::min(digits.find(' '), digits.size()));
            if (auto n = threadCount(digits)) return std::min(*n, usableCores());
        }
    }
    return usableCores();
}

const char* kUsage =
    "usage: matgo-assets --tables DIR --out RES [--espeak PROG] [--font FILE]... [--licence NAME=FILE]...\n"
    "                    [--only PREFIX[,PREFIX...]] [--threads N] [--list] [--sheets DIR]\n"
    "\n"
    "Makes every image, font, sound, voice and text of the game into the folder RES.\n"
    "  --tables DIR         the game's data tables (assets/tables)\n"
    "  --out RES            the resource folder to fill; a full run writes RES/manifest.txt last\n"
    "  --espeak PROG        the speech synthesiser (default espeak-ng)\n"
    "  --font FILE          a font to copy into RES/fonts (repeatable)\n"
    "  --licence NAME=FILE  a licence text to ship with the fonts (repeatable)\n"
    "  --only PREFIX,...    make only the files whose path starts so (the manifest is left alone)\n"
    "  --threads N          worker threads, 1 to 256 (default: CMAKE_BUILD_PARALLEL_LEVEL, else\n"
    "                       make's -jN, else every usable core)\n"
    "  --list               print the paths it would make, make nothing\n"
    "  --sheets DIR         also draw review sheets of the pictures into DIR\n"
    "  --version            the version\n"
    "  --help               this text\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "matgo-assets: %s\ntry: matgo-assets --help\n", message.c_str());
    return 2;
}

int run(int argc, char** argv) {
    gen::Settings settings;
    std::string out;
    std::vector<std::string> only;
    unsigned threads = defaultThreads();
    bool list = false;
    std::string sheets;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("matgo-assets %s\n", MATGO_VERSION);
            return 0;
        }
        if (a == "--list") {
            list = true;
            continue;
        }
        static const std::set<std::string> kWithValue = {"--tables",  "--out",  "--espeak",  "--font",
                                                         "--licence", "--only", "--threads", "--sheets"};
        if (!kWithValue.count(a)) return usageError("unknown argument " + a);
        if (i + 1 >= argc || std::string_view(argv[i + 1]).rfind("--", 0) == 0)
            return usageError(a + " needs a value");
        const std::string v = argv[++i];
        if (a == "--tables")
            settings.tables = v;
        else if (a == "--out")
            out = v;
        else if (a == "--espeak")
            settings.espeak = v;
        else if (a == "--font")
            settings.fonts.push_back(v);
        else if (a == "--licence") {
            size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0) return usageError("--licence wants NAME=FILE");
            settings.licences[v.substr(0, eq)] = v.substr(eq + 1);
        } else if (a == "--only")
            only = split(v, ',');
        else if (a == "--threads") {
            auto n = threadCount(v);
            if (!n) return usageError("--threads wants a whole number from 1 to 256");
            threads = *n;
        } else
            sheets = v;
    }
    if (settings.tables.empty() || (out.empty() && !list)) return usageError("--tables and --out are needed");
    if (settings.espeak.empty()) settings.espeak = "espeak-ng";

    auto start = std::chrono::steady_clock::now();
    gen::Tables tables;
    tables.folder = settings.tables;
    gen::Plan plan;
    try {
        gen::addCards(plan);
        gen::addTable(plan, settings, tables);
        gen::addDigits(plan);
        gen::addEffects(plan);
        gen::addPortraits(plan, tables);
        gen::addSpeech(plan, tables);
        gen::addTexts(plan, tables);
        gen::addFonts(plan, settings);
        gen::addIcons(plan);
        gen::addSounds(plan);
        gen::addVoices(plan, settings, tables);
        gen::addPages(plan, tables);
        gen::addReviews(plan);
        gen::addCopies(plan);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "matgo-assets: %s\n", e.what());
        return 1;
    }

    std::vector<const gen::Job*> todo;
    for (const gen::Job& job : plan.jobs()) {
        bool wanted = only.empty() || std::any_of(only.begin(), only.end(), [&](const std::string& p) {
                          return job.path.rfind(p, 0) == 0;
                      });
        if (wanted) todo.push_back(&job);
    }
    if (list) {
        for (const gen::Job* job : todo) std::printf("%s\n", job->path.c_str());
        return 0;
    }
    // The resource search paths of the game, made even when a folder has no file (pref/ has none).
    for (const char* folder : {"images", "fonts", "sounds", "texts", "pref"})
        fs::create_directories(fs::path(out) / folder);

    // Biggest jobs first would balance better, but the order is cheap to keep simple: workers take
    // the next job from a shared counter, so a slow voice never holds up the pictures behind it.
    std::vector<gen::ManifestEntry> entries(todo.size());
    std::atomic<size_t> nextJob{0};
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    auto worker = [&] {
        for (size_t i; (i = nextJob++) < todo.size();) {
            try {
                std::string bytes = todo[i]->make();
                writeIfChanged(fs::path(out) / todo[i]->path, bytes);
                entries[i] = {todo[i]->path, bytes.size(), gen::fnv1a(bytes), todo[i]->review};
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(errorLock);
                std::fprintf(stderr, "matgo-assets: %s: %s\n", todo[i]->path.c_str(), e.what());
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    if (failed) return 1;

    size_t total = 0;
    for (const auto& e : entries) total += e.size;
    if (only.empty()) {
        // A file the generator no longer makes (a renamed picture) must not linger and hide a
        // missing resource: a full run leaves exactly the files of the manifest.
        std::set<std::string> made{"manifest.txt"};
        for (const auto& e : entries) made.insert(e.path);
        std::vector<fs::path> stale;
        for (const auto& file : fs::recursive_directory_iterator(out))
            if (file.is_regular_file() && !made.count(fs::relative(file.path(), out).generic_string()))
                stale.push_back(file.path());
        for (const auto& file : stale) fs::remove(file);
        try {
            writeIfChanged(fs::path(out) / "manifest.txt", gen::formatManifest(entries));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "matgo-assets: %s\n", e.what());
            return 1;
        }
    }
    if (!sheets.empty()) {
        std::vector<std::string> images;
        for (const auto& e : entries)
            if (e.path.rfind("images/", 0) == 0 && e.path.size() > 4 &&
                e.path.compare(e.path.size() - 4, 4, ".png") == 0 && e.path.find('@') == std::string::npos)
                images.push_back(e.path);
        gen::writeReviewSheets(out, images, sheets);
        gen::writeTableMockup(out, sheets);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("matgo-assets: %zu files, %.1f MB, %.1f s, %u threads\n", entries.size(), total / 1e6,
                seconds, threads);
    return 0;
}

}  // namespace

// Whatever the file system answers (a folder that cannot be made, a full disk) ends the run with
// a message, never with an uncaught exception.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "matgo-assets: %s\n", e.what());
        return 1;
    }
}
