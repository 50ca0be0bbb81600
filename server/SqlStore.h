#pragma once
// SqlStore: the Store on SQL, written once for both back-ends. The statements use only what SQLite
// and PostgreSQL share (ON CONFLICT upserts, RETURNING, CASE); the back-ends differ in their
// connections and in the column types of their tables.
//
// Connections come from a small pool, so the server's threads run statements side by side as far
// as the database allows.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SqlConnection.h"
#include "Store.h"

namespace matgo_server {

class SqlStore final : public Store {
  public:
    using Connect = std::function<std::unique_ptr<SqlConnection>(std::string& error)>;
    // `schema`: the statements that create the tables when missing. Opens the first connection at
    // once (null with `error` when it fails); the others as they are needed, up to poolSize.
    // serializeWrites: statements that write take turns inside this process (SQLite has one
    // writer at a time; taking turns here is fair and quick, where its file lock would make a
    // writer sleep and retry).
    static std::unique_ptr<SqlStore> open(Connect connect, std::vector<std::string> schema, int poolSize,
                                          bool serializeWrites, std::string& error);

    ~SqlStore() override;

    // Runs `sql` every `seconds` on a thread of the store's own, off the requests' way (SQLite's
    // checkpoint, whose disk flush would otherwise land on whichever write happens to trigger it).
    void runPeriodically(std::string sql, double seconds);

    bool prepare() override;
    bool putProfile(const std::string& device, const Profile& profile) override;
    bool putProfileAndWallet(const std::string& device, const Profile& profile, int64_t money,
                             int ruby) override;
    bool putScore(const std::string& device, int64_t money, int ruby, int64_t score, int64_t week,
                  bool& found) override;
    bool putWallet(const std::string& device, int64_t money, int ruby, bool& found) override;
    bool user(const std::string& device, int64_t week, std::optional<UserRecord>& out) override;
    bool ranking(RankList list, int64_t week, int limit, std::vector<RankEntry>& out) override;
    bool rankOf(const std::string& device, RankList list, int64_t week,
                std::optional<RankEntry>& out) override;
    bool gifts(const std::string& device, std::vector<GiftRecord>& out) override;
    bool acceptGifts(const std::string& device, int id, std::vector<GiftRecord>& accepted) override;
    bool addGift(const std::string& device, int kind, int count, const std::string& sender, int& id) override;

  private:
    SqlStore(Connect connect, std::vector<std::string> schema, int poolSize, bool serializeWrites);

    // A pooled connection for the length of one call.
    class Lease {
      public:
        Lease(SqlStore& store, std::unique_ptr<SqlConnection> conn) : store_(store), conn_(std::move(conn)) {}
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection* operator->() { return conn_.get(); }
        explicit operator bool() const { return conn_ != nullptr; }

      private:
        SqlStore& store_;
        std::unique_ptr<SqlConnection> conn_;
    };
    Lease lease();
    bool run(std::string_view sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows = nullptr);
    bool write(std::string_view sql, const std::vector<SqlValue>& params,
               std::vector<SqlRow>* rows = nullptr);
    bool count(const std::string& sql, const std::vector<SqlValue>& params, int64_t& out);

    Connect connect_;
    std::vector<std::string> schema_;
    int poolSize_;
    int opened_ = 0;
    bool serializeWrites_;
    std::mutex writeMutex_;
    std::thread maintenance_;
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};

// The two back-ends.
std::unique_ptr<Store> openSqliteStore(const std::string& path, std::string& error);
std::unique_ptr<Store> openPostgresStore(const std::string& conninfo, std::string& error);

}  // namespace matgo_server
