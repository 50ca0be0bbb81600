/*
 * Reads the sources as text, line by line, and decides for an #include whether the folder owning
 * the file may use it, without running a compiler. check walks the listed folders, gives a file to
 * the deepest listed folder that holds it, and hands it to a Checker, whose checkFile pulls out
 * the includes and whose judge returns a reason, or an empty string for an allowed one. Folders
 * are compared as root-relative text with forward slashes, so paths go through fromRoot before
 * they meet the rules. mentions uses the same walk for a plain word search, and describe turns the
 * findings of both into report lines.
 */
#include "IncludeRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>

namespace layering {

namespace fs = std::filesystem;

namespace {

// Compares whole strings, so a folder in the two restricted lists must be spelled exactly as it is
// in the order.
bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The character after the prefix must be a slash, so "src/platformer/A.h" does not lie in
// "src/platform". The size test comes first because it keeps path[folder.size()] in range; a path
// equal to the folder itself gives false.
bool startsWithFolder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The listed folder a path (from the root) lies in: the longest that holds it, "" for none.
std::string owner(const std::string& path, const std::vector<std::string>& order) {
    // The longest match wins whatever the listing order: with both "src/platform" and
    // "src/platform/util" listed, "src/platform/util/X.h" belongs to the second.
    std::string best;
    for (const auto& f : order)
        if (startsWithFolder(path, f) && f.size() > best.size()) best = f;
    return best;
}

// The prefix a folder's headers are included with: its path without "src/".
std::string includePrefix(const std::string& folder) {
    // The 4 is the length of "src/". So "src/rules" becomes "rules", while "engine" and
    // "apps/matgo", which do not start with it, stay whole.
    return folder.rfind("src/", 0) == 0 ? folder.substr(4) : folder;
}

// The C++ standard library and the system's C library (what the C library's file calls need).
bool isStandardHeader(const std::string& name) {
    // Names are matched exactly as written between the brackets. Both sets are static, so they are
    // built on the first call and reused for later includes.
    static const std::set<std::string> cpp = {"algorithm",
                                              "any",
                                              "array",
                                              "atomic",
                                              "barrier",
                                              "bit",
                                              "bitset",
                                              "cassert",
                                              "cctype",
                                              "cerrno",
                                              "cfenv",
                                              "cfloat",
                                              "charconv",
                                              "chrono",
                                              "cinttypes",
                                              "climits",
                                              "clocale",
                                              "cmath",
                                              "compare",
                                              "complex",
                                              "concepts",
                                              "condition_variable",
                                              "coroutine",
                                              "csetjmp",
                                              "csignal",
                                              "cstdarg",
                                              "cstddef",
                                              "cstdint",
                                              "cstdio",
                                              "cstdlib",
                                              "cstring",
                                              "ctime",
                                              "cuchar",
                                              "cwchar",
                                              "cwctype",
                                              "deque",
                                              "exception",
                                              "execution",
                                              "filesystem",
                                              "format",
                                              "forward_list",
                                              "fstream",
                                              "functional",
                                              "future",
                                              "initializer_list",
                                              "iomanip",
                                              "ios",
                                              "iosfwd",
                                              "iostream",
                                              "istream",
                                              "iterator",
                                              "latch",
                                              "limits",
                                              "list",
                                              "locale",
                                              "map",
                                              "memory",
                                              "memory_resource",
                                              "mutex",
                                              "new",
                                              "numbers",
                                              "numeric",
                                              "optional",
                                              "ostream",
                                              "queue",
                                              "random",
                                              "ranges",
                                              "ratio",
                                              "regex",
                                              "scoped_allocator",
                                              "semaphore",
                                              "set",
                                              "shared_mutex",
                                              "source_location",
                                              "span",
                                              "sstream",
                                              "stack",
                                              "stdexcept",
                                              "stop_token",
                                              "streambuf",
                                              "string",
                                              "string_view",
                                              "syncstream",
                                              "system_error",
                                              "thread",
                                              "tuple",
                                              "type_traits",
                                              "typeindex",
                                              "typeinfo",
                                              "unordered_map",
                                              "unordered_set",
                                              "utility",
                                              "valarray",
                                              "variant",
                                              "vector",
                                              "version"};
    // Besides the C headers this holds POSIX ones such as unistd.h and fcntl.h, which a
    // standard-library-only folder may therefore use. A name in neither set, such as SDL.h, is
    // refused there.
    static const std::set<std::string> c = {"assert.h",   "ctype.h",  "dirent.h",  "errno.h",  "fcntl.h",
                                            "inttypes.h", "limits.h", "math.h",    "poll.h",   "pthread.h",
                                            "signal.h",   "stdarg.h", "stddef.h",  "stdint.h", "stdio.h",
                                            "stdlib.h",   "string.h", "strings.h", "time.h",   "unistd.h"};
    // rfind with position 0 is a starts-with test, so a header like "sys/file.h" passes without
    // being listed.
    return cpp.count(name) || c.count(name) || name.rfind("sys/", 0) == 0;
}

// Names the folders a given folder may reach, for the text of a refusal. With the order a, b, c
// and upTo c it gives "a, b"; for the first folder it gives "none".
std::string folderList(const std::vector<std::string>& order, const std::string& upTo) {
    std::string text;
    for (const auto& f : order) {
        if (f == upTo) break;
        text += (text.empty() ? "" : ", ") + f;
    }
    return text.empty() ? "none" : text;
}

// Collects the .h and .cpp files at any depth, including those of a nested folder that has its own
// entry in the rules, so check has to sort out the owner afterwards.
std::vector<fs::path> sourcesUnder(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A listed folder that is absent from the tree counts as empty; the scratch trees of the tests
    // depend on this, since they hold just a few of the folders.
    if (!fs::is_directory(dir, ec)) return files;
    // The error_code forms make a failure to open or advance end the loop instead of throwing.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const auto ext = it->path().extension();
        if (it->is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(it->path());
    }
    // Directory iteration has no specified order, so sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

// Works on the text of the paths alone and folds ".." first:
// root/src/game/../../tests/game/Fixture.h becomes "tests/game/Fixture.h". Without that step a
// climbing include would still seem to lie in the folder it started from.
std::string fromRoot(const fs::path& p, const fs::path& root) {
    return p.lexically_normal().lexically_relative(root.lexically_normal()).generic_string();
}

// Applies one set of rules to the files under one root. It keeps no findings itself: checkFile
// appends to the list the caller passes in.
class Checker {
  public:
    Checker(const fs::path& root, const Rules& rules) : root_(root), rules_(rules) {}

    // Why `include` (quoted when `quoted`) may not be used by `file` of `folder`; "" when it may.
    std::string judge(const fs::path& file, const std::string& folder, const std::string& include,
                      bool quoted) const {
        const bool standardOnly = contains(rules_.standardLibraryOnly, folder);
        // An angle-bracket include is not looked up on disk or matched to a project folder. Its
        // name matters just for standard-library-only folders; for the others it passes as a
        // system header.
        if (!quoted) {
            if (standardOnly && !isStandardHeader(include))
                return "not the standard library; " + folder +
                       " may use only its own folder and the standard library";
            return "";
        }
        std::string target;
        std::error_code ec;
        // The lookup beside the file comes before the prefix search because a quoted include is
        // resolved that way by the compiler. It also gives a target to bare names and to "../"
        // paths, neither of which starts with a folder prefix.
        const fs::path beside = file.parent_path() / include;
        if (fs::is_regular_file(beside, ec)) {
            const std::string path = fromRoot(beside, root_);
            target = owner(path, rules_.order);
            // A file found beside settles the question: if no listed folder owns it, the include
            // is refused here and the prefixes are not tried.
            if (target.empty()) return "outside every library folder (" + path + ")";
        } else {
            // Keeps the longest matching prefix, as owner does for paths.
            // "platform/util/MoneyText.h" matches both "platform" (8 characters) and
            // "platform/util" (13), so the target is src/platform/util. The header need not exist
            // for this match.
            size_t best = 0;
            for (const auto& f : rules_.order) {
                const std::string prefix = includePrefix(f);
                if (startsWithFolder(include, prefix) && prefix.size() > best) {
                    best = prefix.size();
                    target = f;
                }
            }
            // A quoted name that matches nothing is refused for every kind of folder, so a system
            // header has to be written with angle brackets to pass.
            if (target.empty()) return "no header of " + folder + " nor of any library folder";
        }
        // This must come before the restrictions below, because even the strictest folder may use
        // its own headers.
        if (target == folder) return "";
        // The two restricted kinds are settled before positions are compared. Being listed later
        // does not help them: src/player may not reach src/rules even where that folder stands
        // above it.
        if (standardOnly)
            return "reaches " + target + "; " + folder +
                   " may use only its own folder and the standard library";
        if (contains(rules_.selfContained, folder))
            return "reaches " + target + "; " + folder + " may use only its own folder and system libraries";
        // target came out of the order in either branch above, and check takes folder from it too,
        // so both searches find an entry and comparing the iterators compares their places in the
        // list.
        const auto at = std::find(rules_.order.begin(), rules_.order.end(), target);
        const auto self = std::find(rules_.order.begin(), rules_.order.end(), folder);
        if (at < self) return "";
        return "reaches " + target + ", listed after " + folder + "; " + folder +
               " may use only its own folder and the folders above it (" + folderList(rules_.order, folder) +
               ")";
    }

    void checkFile(const fs::path& file, const std::string& folder, std::vector<Violation>& out) const {
        // Group 1 is the opening mark, which tells quoted from angle, and group 2 is the name. The
        // match is anchored to the line start and allows blanks around the #, so "  #  include" is
        // seen and an include behind "//" is not.
        static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
        std::ifstream in(file);
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            // Counted before the filter below, so the number is that of the line in the file and
            // not that of the include.
            ++line;
            std::smatch m;
            if (!std::regex_search(text, m, includeLine)) continue;
            const bool quoted = m[1] == "\"";
            const std::string name = m[2];
            std::string why = judge(file, folder, name, quoted);
            if (why.empty()) continue;
            out.push_back({fromRoot(file, root_), line, quoted ? '"' + name + '"' : '<' + name + '>', why});
        }
    }

  private:
    fs::path root_;
    // A reference, not a copy: the Rules must outlive the Checker. In check they do, since the
    // Checker is local and the rules belong to the caller.
    const Rules& rules_;
};

}  // namespace

std::string describe(const Violation& v) {
    const std::string where = v.file + ":" + std::to_string(v.line) + ": ";
    // An empty include marks a finding of mentions, which has no #include to quote and is printed
    // as place and reason alone.
    if (v.include.empty()) return where + v.reason;
    return where + "forbidden #include " + v.include + ": " + v.reason;
}

std::vector<Violation> check(const fs::path& root, const Rules& rules) {
    std::vector<Violation> out;
    Checker checker(root, rules);
    // A nested folder is walked twice, once from its parent and once as itself. The owner test
    // lets a file through just under its deepest folder: src/platform/util/X.h is skipped while
    // src/platform is walked and judged under src/platform/util, whose rights may differ.
    for (const auto& folder : rules.order)
        for (const auto& file : sourcesUnder(root / folder))
            if (owner(fromRoot(file, root), rules.order) == folder) checker.checkFile(file, folder, out);
    return out;
}

std::vector<Violation> mentions(const fs::path& root, const std::string& folder, const std::string& word) {
    auto lower = [](std::string s) {
        // The cast is needed because tolower is undefined for negative values other than EOF,
        // which the bytes of non-ASCII text can be where char is signed.
        for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    const std::string needle = lower(word);
    std::vector<Violation> out;
    for (const auto& file : sourcesUnder(root / folder)) {
        std::ifstream in(file);
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            // A line gives one finding however often the word occurs in it. The reason quotes the
            // word as the caller wrote it and the line in its original case.
            if (lower(text).find(needle) != std::string::npos)
                out.push_back({fromRoot(file, root), line, "", "names \"" + word + "\": " + text});
        }
    }
    return out;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= text.size()) {
        // When no comma is left, find returns npos and min turns it into the end of the text, so
        // the last item is cut like the others.
        const size_t end = std::min(text.find(',', start), text.size());
        // Empty items are dropped: "a,,b" gives "a" and "b", and an empty text gives an empty
        // list. Blanks are not trimmed, so a space after a comma would become part of a folder
        // name.
        if (end > start) items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

}  // namespace layering
