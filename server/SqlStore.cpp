#include "SqlStore.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace matgo_server {
namespace {

// Ties in a ranking go to the earlier update, so every change of a ranked value is stamped.
// Microseconds of the wall clock, strictly increasing within the process; processes sharing one
// database stamp on the same clock.
int64_t nextStamp() {
    static std::atomic<int64_t> last{0};
    const int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    int64_t prev = last.load();
    int64_t next;
    do {
        next = now > prev ? now : prev + 1;
    } while (!last.compare_exchange_weak(prev, next));
    return next;
}

int64_t toInt64(const std::string& text) {
    int64_t v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}
int toInt(const std::string& text) {
    return static_cast<int>(toInt64(text));
}

// What orders each list: the value (of the row named by `alias`) and the stamp of its last change.
// The week's best counts only while its week is the current one (the week parameter).
struct ListColumns {
    std::string value;
    std::string stamp;
    bool usesWeek;
};
ListColumns columnsOf(RankList list, const std::string& alias) {
    switch (list) {
        case RankList::WeekBest:
            return {"(CASE WHEN " + alias + ".week = ? THEN " + alias + ".week_best ELSE 0 END)",
                    alias + ".week_seq", true};
        case RankList::OwnAsset:
            return {alias + ".money", alias + ".money_seq", false};
        case RankList::HonorEdifice:
            return {alias + ".best", alias + ".best_seq", false};
    }
    return {alias + ".money", alias + ".money_seq", false};
}

}  // namespace

// ---- Pool ----------------------------------------------------------------------------------------

SqlStore::SqlStore(Connect connect, std::vector<std::string> schema, int poolSize)
    : connect_(std::move(connect)), schema_(std::move(schema)), poolSize_(poolSize < 1 ? 1 : poolSize) {}

std::unique_ptr<SqlStore> SqlStore::open(Connect connect, std::vector<std::string> schema, int poolSize,
                                         std::string& error) {
    std::unique_ptr<SqlStore> store(new SqlStore(std::move(connect), std::move(schema), poolSize));
    auto first = store->connect_(error);
    if (!first) return nullptr;
    store->opened_ = 1;
    store->idle_.push_back(std::move(first));
    return store;
}

SqlStore::Lease::~Lease() {
    std::lock_guard lock(store_.mutex_);
    if (conn_)
        store_.idle_.push_back(std::move(conn_));
    else
        --store_.opened_;
    store_.freed_.notify_one();
}

SqlStore::Lease SqlStore::lease() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!idle_.empty()) {
            auto conn = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(conn));
        }
        if (opened_ < poolSize_) {
            ++opened_;
            lock.unlock();
            std::string error;
            auto conn = connect_(error);
            if (!conn)
                std::fprintf(stderr, "matgo-server: cannot open a database connection: %s\n", error.c_str());
            return Lease(*this, std::move(conn));  // a failed open gives its place back when the lease ends
        }
        freed_.wait(lock);
    }
}

bool SqlStore::run(std::string_view sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows) {
    Lease conn = lease();
    if (!conn) return false;
    if (conn->exec(sql, params, rows)) return true;
    std::fprintf(stderr, "matgo-server: database error: %s\n", conn->lastError().c_str());
    return false;
}

// ---- Users ---------------------------------------------------------------------------------------

bool SqlStore::prepare() {
    for (const std::string& statement : schema_)
        if (!run(statement, {})) return false;
    return true;
}

bool SqlStore::putProfile(const std::string& device, const Profile& p) {
    const int64_t stamp = nextStamp();
    return run(
        "INSERT INTO users (devid, nickname, msg, avatar, money, ruby, best, week, week_best, money_seq, "
        "best_seq, "
        "week_seq) VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, ?, ?, ?) "
        "ON CONFLICT (devid) DO UPDATE SET nickname = excluded.nickname, msg = excluded.msg, avatar = "
        "excluded.avatar",
        {device, p.nickname, p.message, int64_t{p.avatar}, stamp, stamp, stamp});
}

bool SqlStore::putProfileAndWallet(const std::string& device, const Profile& p, int64_t money, int ruby) {
    const int64_t stamp = nextStamp();
    return run(
        "INSERT INTO users (devid, nickname, msg, avatar, money, ruby, best, week, week_best, money_seq, "
        "best_seq, "
        "week_seq) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?) "
        "ON CONFLICT (devid) DO UPDATE SET nickname = excluded.nickname, msg = excluded.msg, avatar = "
        "excluded.avatar, "
        "money_seq = CASE WHEN users.money <> excluded.money THEN excluded.money_seq ELSE users.money_seq "
        "END, "
        "money = excluded.money, ruby = excluded.ruby",
        {device, p.nickname, p.message, int64_t{p.avatar}, money, int64_t{ruby}, stamp, stamp, stamp});
}

bool SqlStore::putScore(const std::string& device, int64_t money, int ruby, int64_t score, int64_t week,
                        bool& found) {
    const int64_t stamp = nextStamp();
    std::vector<SqlRow> rows;
    // Every right-hand side sees the row as it was before this update.
    const bool ok =
        run("UPDATE users SET "
            "money_seq = CASE WHEN money <> ? THEN ? ELSE money_seq END, money = ?, ruby = ?, "
            "best_seq = CASE WHEN ? > best THEN ? ELSE best_seq END, "
            "best = CASE WHEN ? > best THEN ? ELSE best END, "
            "week_seq = CASE WHEN week <> ? OR ? > week_best THEN ? ELSE week_seq END, "
            "week_best = CASE WHEN week <> ? THEN ? WHEN ? > week_best THEN ? ELSE week_best END, "
            "week = ? WHERE devid = ? RETURNING id",
            {money, stamp, money, int64_t{ruby}, score, stamp, score, score, week, score, stamp, week, score,
             score, score, week, device},
            &rows);
    if (ok) found = !rows.empty();
    return ok;
}

bool SqlStore::putWallet(const std::string& device, int64_t money, int ruby, bool& found) {
    const int64_t stamp = nextStamp();
    std::vector<SqlRow> rows;
    const bool ok = run(
        "UPDATE users SET money_seq = CASE WHEN money <> ? THEN ? ELSE money_seq END, money = ?, ruby = ? "
        "WHERE devid = ? RETURNING id",
        {money, stamp, money, int64_t{ruby}, device}, &rows);
    if (ok) found = !rows.empty();
    return ok;
}

bool SqlStore::user(const std::string& device, int64_t week, std::optional<UserRecord>& out) {
    std::vector<SqlRow> rows;
    if (!run("SELECT nickname, msg, avatar, money, ruby, best, CASE WHEN week = ? THEN week_best ELSE 0 END "
             "FROM users WHERE devid = ?",
             {week, device}, &rows))
        return false;
    out.reset();
    if (rows.empty()) return true;
    const SqlRow& r = rows[0];
    out = UserRecord{{r[0], r[1], toInt(r[2])}, toInt64(r[3]), toInt(r[4]), toInt64(r[5]), toInt64(r[6])};
    return true;
}

// ---- Rankings ------------------------------------------------------------------------------------

bool SqlStore::ranking(RankList list, int64_t week, int limit, std::vector<RankEntry>& out) {
    const ListColumns c = columnsOf(list, "u");
    std::vector<SqlValue> params;
    if (c.usesWeek) params.push_back(week);
    params.push_back(int64_t{limit});
    std::vector<SqlRow> rows;
    if (!run("SELECT u.nickname, u.msg, u.avatar, " + c.value + " AS v FROM users u ORDER BY v DESC, " +
                 c.stamp + " ASC, u.id ASC LIMIT ?",
             params, &rows))
        return false;
    out.clear();
    int rank = 0;
    for (const SqlRow& r : rows) out.push_back(RankEntry{++rank, {r[0], r[1], toInt(r[2])}, toInt64(r[3])});
    return true;
}

bool SqlStore::rankOf(const std::string& device, RankList list, int64_t week, std::optional<RankEntry>& out) {
    const ListColumns me = columnsOf(list, "me");
    const ListColumns u = columnsOf(list, "u");
    std::vector<SqlValue> params;
    const auto weekParam = [&](const ListColumns& c) {
        if (c.usesWeek) params.push_back(week);
    };
    // My place: one more than the players ahead of me (a higher value, or the same value reached
    // earlier), in the order the list itself uses.
    weekParam(me);
    weekParam(u);
    weekParam(me);
    weekParam(u);
    weekParam(me);
    params.push_back(device);
    std::vector<SqlRow> rows;
    if (!run("SELECT me.nickname, me.msg, me.avatar, " + me.value + ", (SELECT COUNT(*) FROM users u WHERE " +
                 u.value + " > " + me.value + " OR (" + u.value + " = " + me.value + " AND (" + u.stamp +
                 " < " + me.stamp + " OR (" + u.stamp + " = " + me.stamp + " AND u.id < me.id)))) + 1 " +
                 "FROM users me WHERE me.devid = ?",
             params, &rows))
        return false;
    out.reset();
    if (rows.empty()) return true;
    const SqlRow& r = rows[0];
    out = RankEntry{toInt(r[4]), {r[0], r[1], toInt(r[2])}, toInt64(r[3])};
    return true;
}

// ---- Gifts ---------------------------------------------------------------------------------------

bool SqlStore::gifts(const std::string& device, std::vector<GiftRecord>& out) {
    std::vector<SqlRow> rows;
    if (!run("SELECT id, kind, count, sender FROM gifts WHERE devid = ? AND accepted = 0 ORDER BY id",
             {device}, &rows))
        return false;
    out.clear();
    for (const SqlRow& r : rows) out.push_back(GiftRecord{toInt(r[0]), toInt(r[1]), toInt(r[2]), r[3]});
    return true;
}

bool SqlStore::acceptGifts(const std::string& device, int id, std::vector<GiftRecord>& accepted) {
    Lease conn = lease();
    if (!conn) return false;
    std::vector<SqlRow> rows;
    // One transaction: the gifts change state together or not at all, and a gift that another
    // request accepted first is no longer "accepted = 0" here, so it is given once.
    bool ok = conn->begin();
    ok = ok && conn->exec(
                   "UPDATE gifts SET accepted = 1 WHERE devid = ? AND accepted = 0 AND (id = ? OR ? = -1) "
                   "RETURNING id, kind, count, sender",
                   {device, int64_t{id}, int64_t{id}}, &rows);
    ok = ok && conn->exec("COMMIT", {}, nullptr);
    if (!ok) {
        std::fprintf(stderr, "matgo-server: database error: %s\n", conn->lastError().c_str());
        conn->exec("ROLLBACK", {}, nullptr);
        return false;
    }
    accepted.clear();
    for (const SqlRow& r : rows) accepted.push_back(GiftRecord{toInt(r[0]), toInt(r[1]), toInt(r[2]), r[3]});
    return true;
}

bool SqlStore::addGift(const std::string& device, int kind, int count, const std::string& sender, int& id) {
    std::vector<SqlRow> rows;
    if (!run("INSERT INTO gifts (devid, kind, count, sender, accepted) VALUES (?, ?, ?, ?, 0) RETURNING id",
             {device, int64_t{kind}, int64_t{count}, sender}, &rows))
        return false;
    if (!rows.empty()) id = toInt(rows[0][0]);
    return true;
}

// ---- Back-ends -----------------------------------------------------------------------------------

std::unique_ptr<Store> openSqliteStore(const std::string& path, std::string& error) {
    std::vector<std::string> schema = {
        "CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY AUTOINCREMENT, devid TEXT NOT NULL UNIQUE, "
        "nickname TEXT NOT NULL, msg TEXT NOT NULL, avatar INTEGER NOT NULL, money INTEGER NOT NULL, "
        "ruby INTEGER NOT NULL, best INTEGER NOT NULL, week INTEGER NOT NULL, week_best INTEGER NOT NULL, "
        "money_seq INTEGER NOT NULL, best_seq INTEGER NOT NULL, week_seq INTEGER NOT NULL)",
        "CREATE TABLE IF NOT EXISTS gifts (id INTEGER PRIMARY KEY AUTOINCREMENT, devid TEXT NOT NULL, "
        "kind INTEGER NOT NULL CHECK (kind BETWEEN 1 AND 5), count INTEGER NOT NULL CHECK (count > 0), "
        "sender TEXT NOT NULL, accepted INTEGER NOT NULL DEFAULT 0)",
        "CREATE INDEX IF NOT EXISTS gifts_of_device ON gifts (devid, accepted)",
        "CREATE INDEX IF NOT EXISTS users_by_money ON users (money DESC, money_seq, id)",
        "CREATE INDEX IF NOT EXISTS users_by_best ON users (best DESC, best_seq, id)",
    };
    // SQLite lets one writer in at a time; one connection with the pool's wait in front of it is
    // as fast as several that take turns on the file lock, and never sees "database is locked".
    auto store =
        SqlStore::open([path](std::string& e) { return openSqlite(path, e); }, std::move(schema), 1, error);
    if (store && !store->prepare()) {
        error = "cannot create the tables in " + path;
        return nullptr;
    }
    return store;
}

std::unique_ptr<Store> openPostgresStore(const std::string& conninfo, std::string& error) {
    std::vector<std::string> schema = {
        "CREATE TABLE IF NOT EXISTS users (id BIGSERIAL PRIMARY KEY, devid TEXT NOT NULL UNIQUE, "
        "nickname TEXT NOT NULL, msg TEXT NOT NULL, avatar INTEGER NOT NULL, money BIGINT NOT NULL, "
        "ruby INTEGER NOT NULL, best BIGINT NOT NULL, week BIGINT NOT NULL, week_best BIGINT NOT NULL, "
        "money_seq BIGINT NOT NULL, best_seq BIGINT NOT NULL, week_seq BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS gifts (id SERIAL PRIMARY KEY, devid TEXT NOT NULL, "
        "kind INTEGER NOT NULL CHECK (kind BETWEEN 1 AND 5), count INTEGER NOT NULL CHECK (count > 0), "
        "sender TEXT NOT NULL, accepted INTEGER NOT NULL DEFAULT 0)",
        "CREATE INDEX IF NOT EXISTS gifts_of_device ON gifts (devid, accepted)",
        "CREATE INDEX IF NOT EXISTS users_by_money ON users (money DESC, money_seq, id)",
        "CREATE INDEX IF NOT EXISTS users_by_best ON users (best DESC, best_seq, id)",
    };
    auto store = SqlStore::open([conninfo](std::string& e) { return openPostgres(conninfo, e); },
                                std::move(schema), 16, error);
    if (store && !store->prepare()) {
        error = "cannot create the tables";
        return nullptr;
    }
    return store;
}

}  // namespace matgo_server
