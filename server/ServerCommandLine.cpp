/*
 * Turns the arguments into a ServerCommandLine in one pass from left to right, then opens the
 * store it names. Each option writes its value into the result as it is met, so a repeated option
 * keeps the last value. The first bad option or value ends the pass with a message in error and no
 * result. Rules that tie two options together wait until the pass is over, because options may
 * come in either order. A gift is checked and carried here, but not written to the store.
 */
#include "ServerCommandLine.h"

#include "Query.h"
#include "SqlStore.h"

namespace matgo_server {

// The defaults are written out by hand here. The one for --db repeats the initializer in the
// struct, so a change to either needs the other.
const char* ServerCommandLine::usage() {
    return "usage: matgo-server [options]\n"
           "       matgo-server [--db FILE | --postgres CONNINFO] --add-gift DEVICE KIND COUNT SENDER\n"
           "  --bind HOST         address to listen on (default 127.0.0.1, loopback only)\n"
           "  --port N            port (default 5101; 0 picks a free one)\n"
           "  --path PREFIX       base path of the pages (default /pelmora/)\n"
           "  --db FILE           SQLite file (default matgo-server.sqlite)\n"
           "  --postgres CONNINFO PostgreSQL connection string instead of SQLite\n"
           "  --cert FILE --key FILE   serve HTTPS\n"
           "  --threads N         worker threads (default twice the processors, at least 8)\n"
           "  --quiet             no request log\n"
           "  --version           print the version and stop\n"
           "  --add-gift DEVICE KIND COUNT SENDER   add a gift (kind 1-5, count > 0) and exit\n"
           "The first line printed is \"listening on HOST:PORT\".\n";
}

// args must begin at the first option: a program name in front would be refused as an unknown
// option. --help and --version only set flags and parsing goes on, so a bad option after them
// still gives an error.
std::optional<ServerCommandLine> ServerCommandLine::parse(const std::vector<std::string>& args,
                                                          std::string& error) {
    ServerCommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current option and moves i onto it, so the loop does not
        // read it again as an option. The next argument is taken whatever it looks like. The
        // pointer refers into args and stays valid for the whole parse.
        const auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        // The range is checked on the 64-bit number before it is narrowed to int. For --port,
        // 65536 is refused with "--port: 65536 is not a number from 0 to 65535", and out keeps its
        // old value.
        const auto number = [&](int lo, int hi, int& out) {
            const std::string* v = value("a number");
            if (!v) return false;
            const auto n = parseDecimal(*v);
            if (!n || *n < lo || *n > hi) {
                error = a + ": " + *v + " is not a number from " + std::to_string(lo) + " to " +
                        std::to_string(hi);
                return false;
            }
            out = static_cast<int>(*n);
            return true;
        };
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--bind") {
            if (!(v = value("an address"))) return std::nullopt;
            cl.config.bind = *v;
        } else if (a == "--port") {
            if (!number(0, 65535, cl.config.port)) return std::nullopt;
        } else if (a == "--threads") {
            if (!number(1, 1024, cl.config.threads)) return std::nullopt;
        } else if (a == "--path") {
            if (!(v = value("a path"))) return std::nullopt;
            std::string p = *v;
            // The base path ends up with a slash at both ends: "game" becomes "/game/", and both
            // "" and "/" become "/". The empty test must come before front(), and after this line
            // p holds at least one character, which back() needs.
            if (p.empty() || p.front() != '/') p.insert(p.begin(), '/');
            if (p.back() != '/') p.push_back('/');
            if (p.find_first_of("?#%") != std::string::npos) {
                error = "--path: no ?, # or % in the base path";
                return std::nullopt;
            }
            cl.config.path = p;
        } else if (a == "--db") {
            if (!(v = value("a file"))) return std::nullopt;
            cl.db = *v;
        } else if (a == "--postgres") {
            if (!(v = value("a connection string"))) return std::nullopt;
            cl.postgres = *v;
        } else if (a == "--cert") {
            if (!(v = value("a file"))) return std::nullopt;
            cl.config.certFile = *v;
        } else if (a == "--key") {
            if (!(v = value("a file"))) return std::nullopt;
            cl.config.keyFile = *v;
        } else if (a == "--quiet") {
            cl.config.logRequests = false;
        } else if (a == "--add-gift") {
            // Four values must follow, so i + 4 has to be a valid index: with --add-gift at index
            // 0, five arguments are enough and four are not.
            if (i + 4 >= args.size()) {
                error = "--add-gift needs DEVICE KIND COUNT SENDER";
                return std::nullopt;
            }
            GiftToAdd g;
            g.device = args[i + 1];
            const auto kind = parseDecimal(args[i + 2]);
            const auto count = parseDecimal(args[i + 3]);
            g.sender = args[i + 4];
            // Steps over the four values, so that the loop's own ++i lands on the next option.
            i += 4;
            if (!isDeviceId(g.device)) {
                error = "--add-gift: not a device id (1 to 64 of 0-9, A-Z, a-z, -)";
                return std::nullopt;
            }
            // The optional is tested before it is read, as text that is not a decimal number
            // leaves it empty. The range 1 to 5 is the one the gifts table enforces with its
            // CHECK.
            if (!kind || *kind < 1 || *kind > 5) {
                error = "--add-gift: the kind is a number from 1 to 5";
                return std::nullopt;
            }
            if (!count || *count < 1 || *count > 1000000) {
                error = "--add-gift: the count is a number from 1 to 1000000";
                return std::nullopt;
            }
            // The limit counts code points, not bytes: 16 Hangul syllables pass although they take
            // 48 bytes.
            const auto len = utf8Length(g.sender);
            if (!len || *len == 0 || *len > 16) {
                error = "--add-gift: the sender is 1 to 16 characters of UTF-8";
                return std::nullopt;
            }
            g.kind = static_cast<int>(*kind);
            g.count = static_cast<int>(*count);
            cl.addGift = g;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // True when exactly one of the two is set. Both empty, or both given, passes.
    if (cl.config.certFile.empty() != cl.config.keyFile.empty()) {
        error = "--cert and --key go together";
        return std::nullopt;
    }
    return cl;
}

// PostgreSQL wins when both are named. The db field has a default, so it cannot tell whether --db
// was given; the choice rests on postgres alone.
std::unique_ptr<Store> openStore(const ServerCommandLine& cl, std::string& error) {
    return cl.postgres.empty() ? openSqliteStore(cl.db, error) : openPostgresStore(cl.postgres, error);
}

}  // namespace matgo_server
