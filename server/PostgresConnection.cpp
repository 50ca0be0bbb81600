/*
 * Runs the store's SQL on one PostgreSQL connection through libpq. exec() rewrites the
 * placeholders, sends the parameters apart from the statement, and copies any rows out as strings
 * before the result is freed. A failed call leaves its message for lastError() and, if the
 * connection broke, reconnects for the next call. openPostgres() hands out an object only once the
 * connection is up.
 */
#include <libpq-fe.h>

#include <unordered_map>

#include "SqlConnection.h"

namespace matgo_server {
namespace {

// "?" placeholders become PostgreSQL's numbered "$1", "$2", ... (the statements of the store
// hold no "?" inside quoted text).
std::string numberPlaceholders(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    for (char c : sql) {
        if (c == '?')
            out += "$" + std::to_string(++n);
        else
            out.push_back(c);
    }
    return out;
}

// Owns the connection from construction on and closes it in the destructor.
class PostgresConnection final : public SqlConnection {
  public:
    explicit PostgresConnection(PGconn* conn) : conn_(conn) {}
    ~PostgresConnection() override { PQfinish(conn_); }

    bool exec(std::string_view sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows) override {
        const std::string text = numberPlaceholders(sql);
        // Numbers are sent as decimal text too. These strings must stay alive and unmoved until
        // the call below returns, since the pointer array refers to their characters; that is why
        // it is filled only after this list is complete.
        std::vector<std::string> values;
        values.reserve(params.size());
        for (const SqlValue& p : params) {
            values.push_back(p.isText ? p.text : std::to_string(p.number));
        }
        std::vector<const char*> pointers;
        std::vector<int> lengths;
        for (const std::string& v : values) {
            pointers.push_back(v.c_str());
            lengths.push_back(static_cast<int>(v.size()));
        }
        // No parameter types are given, so the server infers them from the statement. The final 0
        // asks for results as text, which is what lets each column be copied into a string.
        PGresult* res = PQexecParams(conn_, text.c_str(), static_cast<int>(values.size()), nullptr,
                                     pointers.data(), lengths.data(), nullptr, 0);
        const ExecStatusType status = PQresultStatus(res);
        // COMMAND_OK is a statement that returns no rows, TUPLES_OK one that can, even if it
        // returned none. A null result reads as a fatal error, so it lands here as well.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // The primary message only: the detail lines may quote the values, and a device id
            // must never reach the log.
            const char* primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
            error_ = primary ? primary : "connection lost";
            PQclear(res);
            // A broken connection (the database restarted) is opened again for the next call.
            if (PQstatus(conn_) == CONNECTION_BAD) {
                PQreset(conn_);
                prepared_.clear();  // a new session has none of them
            }
            return false;
        }
        // Rows are appended, so a caller reusing a vector must empty it first. An SQL NULL arrives
        // as an empty string and cannot be told from one.
        if (rows) {
            const int nrows = PQntuples(res), ncols = PQnfields(res);
            for (int r = 0; r < nrows; ++r) {
                SqlRow row;
                for (int c = 0; c < ncols; ++c)
                    row.emplace_back(PQgetvalue(res, r, c), static_cast<size_t>(PQgetlength(res, r, c)));
                rows->push_back(std::move(row));
            }
        }
        PQclear(res);
        return true;
    }

    bool begin() override { return exec("BEGIN", {}, nullptr); }
    // The text stays after later successes, so it means something only right after a call that
    // returned false.
    std::string lastError() const override { return error_; }

  private:
    // Each statement is parsed and planned once per connection, then only executed.
    const std::string* statement(const std::string& text, int nParams) {
        auto it = prepared_.find(text);
        if (it != prepared_.end()) return &it->second;
        const std::string name = "s" + std::to_string(prepared_.size() + 1);
        PGresult* res = PQprepare(conn_, name.c_str(), text.c_str(), nParams, nullptr);
        const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
        if (!ok) {
            const char* primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
            error_ = primary ? primary : "connection lost";
        }
        PQclear(res);
        if (!ok) {
            if (PQstatus(conn_) == CONNECTION_BAD) {
                PQreset(conn_);
                prepared_.clear();
            }
            return nullptr;
        }
        return &prepared_.emplace(text, name).first->second;
    }

    PGconn* conn_;
    std::unordered_map<std::string, std::string> prepared_;
    std::string error_;
};

}  // namespace

// Waits until the connection is made or has failed. On failure the message is copied before
// PQfinish() frees the memory it lives in, and its trailing line break is cut off.
std::unique_ptr<SqlConnection> openPostgres(const std::string& conninfo, std::string& error) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        error = conn ? PQerrorMessage(conn) : "out of memory";
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        // Needed even after a failed connect, because libpq still allocated the object; a null
        // pointer is accepted.
        PQfinish(conn);
        return nullptr;
    }
    auto out = std::make_unique<PostgresConnection>(conn);
    // Quiet the notices of CREATE ... IF NOT EXISTS.
    out->exec("SET client_min_messages = warning", {}, nullptr);
    return out;
}

}  // namespace matgo_server
