// matgo-assets: makes every image, font, sound, voice and text of the game into one res/ folder.
//
//   matgo-assets --tables DIR --out RES [--espeak PROG] [--font FILE]... [--licence NAME=FILE]...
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
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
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

}  // namespace

int main(int argc, char** argv) {
    gen::Settings settings;
    std::string out;
    std::vector<std::string> only;
    unsigned threads = usableCores();
    bool list = false;
    std::string sheets;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--tables")
            settings.tables = next();
        else if (a == "--out")
            out = next();
        else if (a == "--espeak")
            settings.espeak = next();
        else if (a == "--font")
            settings.fonts.push_back(next());
        else if (a == "--licence") {
            std::string v = next();
            size_t eq = v.find('=');
            settings.licences[v.substr(0, eq)] = v.substr(eq + 1);
        } else if (a == "--only")
            only = split(next(), ',');
        else if (a == "--threads")
            threads = static_cast<unsigned>(std::max(1, std::stoi(next())));
        else if (a == "--list")
            list = true;
        else if (a == "--sheets")
            sheets = next();
        else {
            std::fprintf(stderr, "matgo-assets: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (settings.tables.empty() || (out.empty() && !list)) {
        std::fprintf(stderr, "usage: matgo-assets --tables DIR --out RES [--only PREFIX,...]\n");
        return 2;
    }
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
        gen::addSounds(plan);
        gen::addVoices(plan, settings, tables);
        gen::addPages(plan, tables);
        gen::addReviews(plan);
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
                e.path.compare(e.path.size() - 4, 4, ".png") == 0)
                images.push_back(e.path);
        gen::writeReviewSheets(out, images, sheets);
        gen::writeTableMockup(out, sheets);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("matgo-assets: %zu files, %.1f MB, %.1f s, %u threads\n", entries.size(), total / 1e6,
                seconds, threads);
    return 0;
}
