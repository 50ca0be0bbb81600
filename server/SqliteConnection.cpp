#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <unordered_map>

#include "SqlConnection.h"

namespace matgo_server {
namespace {

class SqliteConnection final : public SqlConnection {
  public:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    ~SqliteConnection() override {
        for (auto& [text, stmt] : prepared_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }

    bool exec(std::string_view sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows) override {
        sqlite3_stmt* stmt = statement(sql);
        if (!stmt) return fail();
        // Back to its start however this run ends, ready for the next.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{stmt};
        for (size_t i = 0; i < params.size(); ++i) {
            const int at = static_cast<int>(i) + 1;
            int rc;
            if (!params[i].isText)
                rc = sqlite3_bind_int64(stmt, at, params[i].number);
            else {
                const std::string& s = params[i].text;
                rc = sqlite3_bind_text(stmt, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) return fail();
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!rows) continue;
            SqlRow row;
            const int n = sqlite3_column_count(stmt);
            for (int c = 0; c < n; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                const int len = sqlite3_column_bytes(stmt, c);
                row.emplace_back(text ? std::string(text, static_cast<size_t>(len)) : std::string());
            }
            rows->push_back(std::move(row));
        }
        return rc == SQLITE_DONE ? true : fail();
    }

    // IMMEDIATE: a transaction that will write takes the lock first, so two writers wait for each
    // other (busy timeout) instead of one failing half-way.
    bool begin() override { return exec("BEGIN IMMEDIATE", {}, nullptr); }

    std::string lastError() const override { return error_; }

  private:
    // The store runs the same few statements over and over: each is compiled once per connection.
    sqlite3_stmt* statement(std::string_view sql) {
        auto it = prepared_.find(std::string(sql));
        if (it != prepared_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
        prepared_.emplace(std::string(sql), stmt);
        return stmt;
    }

    bool fail() {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*> prepared_;
    std::string error_;
};

// A connection that finds the file locked (another writer's commit, the checkpoint, another
// process) tries again after 100 microseconds, for up to about five seconds. SQLite's own busy
// timeout sleeps in steps of up to 100 ms, which turns a lock held for a moment into a request
// that takes a tenth of a second.
int waitBriefly(void*, int attempts) {
    if (attempts >= 50000) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    return 1;
}

}  // namespace

std::unique_ptr<SqlConnection> openSqlite(const std::string& path, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_handler(db, waitBriefly, nullptr);
    auto conn = std::make_unique<SqliteConnection>(db);
    std::vector<SqlRow> ignored;
    if (!conn->exec("PRAGMA journal_mode=WAL", {}, &ignored) ||
        !conn->exec("PRAGMA synchronous=NORMAL", {}, nullptr) ||
        // The store checkpoints on its own thread; this only bounds the log should that stop.
        !conn->exec("PRAGMA wal_autocheckpoint=20000", {}, nullptr) ||
        !conn->exec("PRAGMA foreign_keys=ON", {}, nullptr)) {
        error = conn->lastError();
        return nullptr;
    }
    return conn;
}

}  // namespace matgo_server
