#pragma once
// SqlConnection: one connection to a database, the small part in which the two back-ends differ.
//
// Statements are written with "?" for every parameter and the values are always bound, never
// pasted into the text (a nickname like "'); DROP TABLE users;--" is just a nickname). Result
// cells come back as text (NULL as ""). A connection is used by one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace matgo_server {

// A bound parameter: a 64-bit integer or a text.
struct SqlValue {
    SqlValue(int64_t n) : isText(false), number(n) {}
    SqlValue(std::string t) : isText(true), text(std::move(t)) {}
    SqlValue(const char* t) : isText(true), text(t) {}
    bool isText;
    int64_t number = 0;
    std::string text;
};
using SqlRow = std::vector<std::string>;

class SqlConnection {
  public:
    virtual ~SqlConnection() = default;
    // Runs one statement; rows (when given) receives what it returns. False on any error.
    virtual bool exec(std::string_view sql, const std::vector<SqlValue>& params,
                      std::vector<SqlRow>* rows) = 0;
    // BEGIN in the form that takes the write lock at once where the back-end needs that.
    virtual bool begin() = 0;
    virtual std::string lastError() const = 0;
};

// Opens a SQLite file (created when missing), in WAL mode with a busy wait, so another process
// (an operator adding a gift) can write while the server runs. Null with `error` on failure.
std::unique_ptr<SqlConnection> openSqlite(const std::string& path, std::string& error);
// Opens a PostgreSQL connection from a libpq connection string. Null with `error` on failure.
std::unique_ptr<SqlConnection> openPostgres(const std::string& conninfo, std::string& error);

}  // namespace matgo_server
