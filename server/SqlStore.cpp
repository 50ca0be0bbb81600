/*
 * Keeps players, rankings and gifts in SQL tables, reached through a bounded pool of connections.
 * Most calls go through run, which leases a connection for one statement; changes go through
 * write, which first takes a process-wide turn when the back-end asks for it. acceptGifts does
 * both by hand, because its transaction must stay on one connection. Each ranked value has a stamp
 * beside it that moves only when the value does, and ranking and rankOf must sort by the same
 * value, stamp and id to agree. The functions at the end choose tables, pool size and write mode
 * for each database, and create the tables before handing out the store.
 */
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
    // Shared by all threads and stores of the process, hence atomic.
    static std::atomic<int64_t> last{0};
    const int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    int64_t prev = last.load();
    int64_t next;
    // Takes the clock, or one more than the last stamp when the clock has not moved past it: with
    // last at 100, a clock of 100 gives 101 and a clock of 250 gives 250. When another thread gets
    // in first, the exchange fails and reloads prev, and next is worked out again, so no two
    // callers get the same stamp.
    do {
        next = now > prev ? now : prev + 1;
    } while (!last.compare_exchange_weak(prev, next));
    return next;
}

// Reads a result cell. Text without a leading number, such as the "" that stands for NULL, gives
// 0, as does a number too large for 64 bits, since from_chars then leaves v alone.
int64_t toInt64(const std::string& text) {
    int64_t v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}
int toInt(const std::string& text) {
    return static_cast<int>(toInt64(text));
}

// What orders each list: the value, the stamp of its last change, and for the week's list the
// condition that a player has played this week (the list holds this week's players first, each
// by their week's best; players of earlier weeks follow with 0, in the order they registered).
// Every order ends in the row id, so ranks are unique; and each has an index to walk.
struct ListColumns {
    const char* value;
    const char* stamp;
    bool weekly;
};
// The names are joined into the SQL text, because a column name cannot be bound as a parameter.
// They must therefore stay fixed literals like these and never come from a request.
ListColumns columnsOf(RankList list) {
    switch (list) {
        case RankList::WeekBest:
            return {"week_best", "week_seq", true};
        case RankList::OwnAsset:
            return {"money", "money_seq", false};
        case RankList::HonorEdifice:
            return {"best", "best_seq", false};
    }
    // Reached only by a value outside the enumerators above, which is then treated as the money
    // list.
    return {"money", "money_seq", false};
}

}  // namespace

// ---- Pool ----------------------------------------------------------------------------------------

SqlStore::SqlStore(Connect connect, std::vector<std::string> schema, int poolSize, bool serializeWrites)
    : connect_(std::move(connect)),
      schema_(std::move(schema)),
      poolSize_(poolSize < 1 ? 1 : poolSize),
      serializeWrites_(serializeWrites) {}

// Opening one connection at once makes a wrong path or connection string show up here instead of
// at the first request. The pool's fields are set without the mutex, as no other thread can know
// the store yet.
std::unique_ptr<SqlStore> SqlStore::open(Connect connect, std::vector<std::string> schema, int poolSize,
                                         bool serializeWrites, std::string& error) {
    std::unique_ptr<SqlStore> store(
        new SqlStore(std::move(connect), std::move(schema), poolSize, serializeWrites));
    auto first = store->connect_(error);
    if (!first) return nullptr;
    store->opened_ = 1;
    store->idle_.push_back(std::move(first));
    return store;
}

// The background thread uses the pool, so it must be joined before the members go away. The flag
// is set under the mutex so that the thread cannot miss the wake-up between testing it and going
// to sleep. A statement already running is finished first.
SqlStore::~SqlStore() {
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (maintenance_.joinable()) maintenance_.join();
}

// The store has one background thread, so a second call does nothing.
void SqlStore::runPeriodically(std::string sql, double seconds) {
    if (maintenance_.joinable()) return;
    maintenance_ = std::thread([this, sql = std::move(sql), seconds] {
        std::unique_lock lock(stopMutex_);
        // wait_for gives false when the time runs out, which runs the statement, and true once
        // stopping_ is set, which ends the loop. The first run therefore comes after one full
        // interval, and a stop does not wait for the interval to end.
        while (
            !stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; })) {
            // The mutex is released while the statement runs, so the destructor can set its flag
            // meanwhile. It must be held again before the next wait.
            lock.unlock();
            std::vector<SqlRow> ignored;
            // A failure is printed by run and the loop carries on, so the statement is tried again
            // after the next interval.
            run(sql, {}, &ignored);
            lock.lock();
        }
    });
}

// Gives the place in the pool back. A working connection becomes idle again; a lease whose open
// failed lowers opened_ instead, so a later caller may try to connect. Either way one place is
// free, and one waiting thread is woken.
SqlStore::Lease::~Lease() {
    std::lock_guard lock(store_.mutex_);
    if (conn_)
        store_.idle_.push_back(std::move(conn_));
    else
        --store_.opened_;
    store_.freed_.notify_one();
}

// Prefers an idle connection, then opens a new one while the pool has room, and otherwise waits,
// without a time limit, until a lease ends. The result may be empty when opening fails, so callers
// must test it before use. A thread that holds a lease must not ask for another: with every place
// taken by such threads, none would be freed.
SqlStore::Lease SqlStore::lease() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!idle_.empty()) {
            auto conn = std::move(idle_.back());
            idle_.pop_back();
            // Lease can be neither copied nor moved; it is built directly in the caller's
            // variable. So no destructor runs here, where it would try to lock the mutex this
            // thread already holds.
            return Lease(*this, std::move(conn));
        }
        if (opened_ < poolSize_) {
            // The place is counted before the mutex is released, so threads connecting at the same
            // time cannot exceed poolSize_. Connecting happens outside the lock, as it can be slow
            // and would hold up every other lease.
            ++opened_;
            lock.unlock();
            std::string error;
            auto conn = connect_(error);
            if (!conn)
                std::fprintf(stderr, "matgo-server: cannot open a database connection: %s\n", error.c_str());
            return Lease(*this, std::move(conn));  // a failed open gives its place back when the lease ends
        }
        // The loop looks again after waking, since another thread may have taken the freed
        // connection first.
        freed_.wait(lock);
    }
}

bool SqlStore::run(std::string_view sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows) {
    Lease conn = lease();
    if (!conn) return false;
    if (conn->exec(sql, params, rows)) return true;
    // The error text is read while the lease is still held; afterwards another thread could run a
    // statement on this connection and replace it.
    std::fprintf(stderr, "matgo-server: database error: %s\n", conn->lastError().c_str());
    return false;
}

bool SqlStore::write(std::string_view sql, const std::vector<SqlValue>& params, std::vector<SqlRow>* rows) {
    if (!serializeWrites_) return run(sql, params, rows);
    // The turn is taken before a connection is leased, so waiting writers do not use up the pool
    // and readers can go on.
    std::lock_guard turn(writeMutex_);
    return run(sql, params, rows);
}

// For queries with a single number as their result. A result without rows counts as a failure, and
// out is then left alone.
bool SqlStore::count(const std::string& sql, const std::vector<SqlValue>& params, int64_t& out) {
    std::vector<SqlRow> rows;
    if (!run(sql, params, &rows) || rows.empty() || rows[0].empty()) return false;
    out = toInt64(rows[0][0]);
    return true;
}

// ---- Users ---------------------------------------------------------------------------------------

bool SqlStore::prepare() {
    // The statements run in order and stop at the first failure. They may depend on sharing one
    // session, as the PostgreSQL lock does. That holds while the pool has just its first
    // connection and no other thread uses the store: each lease then gets that same connection
    // back.
    for (const std::string& statement : schema_)
        if (!run(statement, {})) return false;
    return true;
}

// A new player starts with zero money, ruby and scores, and with one stamp for all three lists.
// For a known device only name, message and avatar change; wallet, scores and stamps stay, so
// saving a profile cannot move a rank.
bool SqlStore::putProfile(const std::string& device, const Profile& p) {
    const int64_t stamp = nextStamp();
    return write(
        "INSERT INTO users (devid, nickname, msg, avatar, money, ruby, best, week, week_best, money_seq, "
        "best_seq, "
        "week_seq) VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, ?, ?, ?) "
        "ON CONFLICT (devid) DO UPDATE SET nickname = excluded.nickname, msg = excluded.msg, avatar = "
        "excluded.avatar",
        {device, p.nickname, p.message, int64_t{p.avatar}, stamp, stamp, stamp});
}

// In the conflict branch, users.money is the stored amount and excluded.money the offered one.
// Saving 500 over 500 keeps the old stamp and the place among equals; saving 700 takes the new
// stamp. Scores of a known player are not touched.
bool SqlStore::putProfileAndWallet(const std::string& device, const Profile& p, int64_t money, int ruby) {
    const int64_t stamp = nextStamp();
    return write(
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

// Raises best and week_best only when the score beats them, while money and ruby are simply
// replaced. With best 900, week 10 and week_best 300, a score of 200 in week 11 sets week_best to
// 200 with a new stamp and leaves best at 900; the same score in week 10 changes neither. An equal
// score keeps its stamp, so whoever reached it first stays ahead. The values are bound by position
// and must follow the order of the question marks exactly.
bool SqlStore::putScore(const std::string& device, int64_t money, int ruby, int64_t score, int64_t week,
                        bool& found) {
    const int64_t stamp = nextStamp();
    std::vector<SqlRow> rows;
    // Every right-hand side sees the row as it was before this update.
    const bool ok = write(
        "UPDATE users SET "
        "money_seq = CASE WHEN money <> ? THEN ? ELSE money_seq END, money = ?, ruby = ?, "
        "best_seq = CASE WHEN ? > best THEN ? ELSE best_seq END, "
        "best = CASE WHEN ? > best THEN ? ELSE best END, "
        "week_seq = CASE WHEN week <> ? OR ? > week_best THEN ? ELSE week_seq END, "
        "week_best = CASE WHEN week <> ? THEN ? WHEN ? > week_best THEN ? ELSE week_best END, "
        "week = ? WHERE devid = ? RETURNING id",
        {money, stamp, money, int64_t{ruby}, score, stamp, score, score, week, score, stamp, week, score,
         score, score, week, device},
        &rows);
    // An unknown device is not an error: the update matches no row, RETURNING gives nothing, and
    // found becomes false while the call returns true. On a database error found is not set.
    if (ok) found = !rows.empty();
    return ok;
}

bool SqlStore::putWallet(const std::string& device, int64_t money, int ruby, bool& found) {
    const int64_t stamp = nextStamp();
    std::vector<SqlRow> rows;
    const bool ok = write(
        "UPDATE users SET money_seq = CASE WHEN money <> ? THEN ? ELSE money_seq END, money = ?, ruby = ? "
        "WHERE devid = ? RETURNING id",
        {money, stamp, money, int64_t{ruby}, device}, &rows);
    if (ok) found = !rows.empty();
    return ok;
}

// A stored week_best belongs to the row's own week, so it reads as 0 when another week is asked
// for; the row itself is not changed. An unknown device gives true with an empty out, while false
// means the database failed.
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
    const ListColumns c = columnsOf(list);
    const std::string v = c.value, stamp = c.stamp;
    std::vector<SqlRow> rows;
    if (c.weekly) {
        if (!run("SELECT nickname, msg, avatar, week_best FROM users WHERE week = ? "
                 "ORDER BY week_best DESC, week_seq ASC, id ASC LIMIT ?",
                 {week, int64_t{limit}}, &rows))
            return false;
        // Fills the list up with players of other weeks: with a limit of 10 and 7 players this
        // week, 3 more are asked for. The same rows vector is passed again, which relies on exec
        // adding to it and keeping what is there.
        const int64_t rest = limit - static_cast<int64_t>(rows.size());
        if (rest > 0 &&
            !run("SELECT nickname, msg, avatar, 0 FROM users WHERE week <> ? ORDER BY id ASC LIMIT ?",
                 {week, rest}, &rows))
            return false;
    } else if (!run("SELECT nickname, msg, avatar, " + v + " FROM users ORDER BY " + v + " DESC, " + stamp +
                        " ASC, id ASC LIMIT ?",
                    {int64_t{limit}}, &rows)) {
        return false;
    }
    out.clear();
    int rank = 0;
    // Ranks are simply the positions in the sorted result, starting at 1. This matches rankOf as
    // long as both use the same order.
    for (const SqlRow& r : rows) out.push_back(RankEntry{++rank, {r[0], r[1], toInt(r[2])}, toInt64(r[3])});
    return true;
}

bool SqlStore::rankOf(const std::string& device, RankList list, int64_t week, std::optional<RankEntry>& out) {
    const ListColumns c = columnsOf(list);
    const std::string v = c.value, stamp = c.stamp;
    std::vector<SqlRow> rows;
    if (!run("SELECT id, nickname, msg, avatar, week, " + v + ", " + stamp + " FROM users WHERE devid = ?",
             {device}, &rows))
        return false;
    out.reset();
    if (rows.empty()) return true;
    const SqlRow& me = rows[0];
    const int64_t id = toInt64(me[0]), myWeek = toInt64(me[4]);
    int64_t value = toInt64(me[5]), seq = toInt64(me[6]);
    // My place: one more than the players ahead of me in the list's own order, counted in two
    // index ranges (a higher value; the same value reached earlier) rather than one scan of an OR.
    int64_t higher = 0, tied = 0;
    // A player who has not played in the asked week stands behind everyone who has, and among the
    // rest by id. With 40 players in that week and 5 earlier registrations outside it, the rank is
    // 40 + 5 + 1 = 46. The value shown is 0, as in ranking.
    if (c.weekly && myWeek != week) {
        value = 0;
        if (!count("SELECT COUNT(*) FROM users WHERE week = ?", {week}, higher) ||
            !count("SELECT COUNT(*) FROM users WHERE week <> ? AND id < ?", {week, id}, tied))
            return false;
    } else {
        const std::string inList = c.weekly ? "week = ? AND " : "";
        std::vector<SqlValue> first, second;
        // In the weekly list both conditions begin with the week, so its value has to be bound
        // first in both queries.
        if (c.weekly) first.push_back(week), second.push_back(week);
        first.push_back(value);
        // seq is bound twice: once for an earlier stamp, once for an equal stamp decided by the
        // lower id. With 12 players above and 2 who reached the same value earlier, the rank is 12
        // + 2 + 1 = 15.
        for (const SqlValue& p : std::vector<SqlValue>{value, seq, seq, id}) second.push_back(p);
        if (!count("SELECT COUNT(*) FROM users WHERE " + inList + v + " > ?", first, higher) ||
            !count("SELECT COUNT(*) FROM users WHERE " + inList + v + " = ? AND (" + stamp + " < ? OR (" +
                       stamp + " = ? AND id < ?))",
                   second, tied))
            return false;
    }
    out = RankEntry{static_cast<int>(higher + tied + 1), {me[1], me[2], toInt(me[3])}, value};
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

// An id of -1 accepts every waiting gift of the device. The device is part of the condition, so
// the id of someone else's gift matches nothing; that gives true with an empty list, as does a
// gift already accepted.
bool SqlStore::acceptGifts(const std::string& device, int id, std::vector<GiftRecord>& accepted) {
    std::unique_lock<std::mutex> turn;
    // Same order as in write: the turn first, then the connection. run cannot be used here, since
    // it may lease a different connection for each statement and the transaction belongs to one.
    if (serializeWrites_) turn = std::unique_lock(writeMutex_);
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
    // The gifts are handed to the caller only after the commit has succeeded, so a failed commit
    // never reports gifts that are still waiting in the table.
    ok = ok && conn->exec("COMMIT", {}, nullptr);
    if (!ok) {
        std::fprintf(stderr, "matgo-server: database error: %s\n", conn->lastError().c_str());
        // Ends the open transaction before the lease returns the connection to the pool, where the
        // next user would otherwise find itself inside it. The error is printed first because this
        // is one more statement on the same connection.
        conn->exec("ROLLBACK", {}, nullptr);
        return false;
    }
    accepted.clear();
    for (const SqlRow& r : rows) accepted.push_back(GiftRecord{toInt(r[0]), toInt(r[1]), toInt(r[2]), r[3]});
    return true;
}

// The tables have no foreign key to users, so a gift can wait for a device that has not registered
// yet. A kind or count outside the CHECK limits makes the insert fail and the call return false.
bool SqlStore::addGift(const std::string& device, int kind, int count, const std::string& sender, int& id) {
    std::vector<SqlRow> rows;
    if (!write("INSERT INTO gifts (devid, kind, count, sender, accepted) VALUES (?, ?, ?, ?, 0) RETURNING id",
               {device, int64_t{kind}, int64_t{count}, sender}, &rows))
        return false;
    if (!rows.empty()) id = toInt(rows[0][0]);
    return true;
}

// ---- Back-ends -----------------------------------------------------------------------------------

std::unique_ptr<Store> openSqliteStore(const std::string& path, std::string& error) {
    // Each users index repeats the sort order of one list, with value, stamp and id, so a change
    // to an ORDER BY needs the same change here. AUTOINCREMENT never reuses an id, which keeps id
    // order equal to registration order.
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
        "CREATE INDEX IF NOT EXISTS users_by_week ON users (week, week_best DESC, week_seq, id)",
    };
    // Readers side by side (WAL), writers one at a time, and the write-ahead log folded back into
    // the file in the background each second.
    auto store = SqlStore::open([path](std::string& e) { return openSqlite(path, e); }, std::move(schema), 8,
                                true, error);
    // The tables must exist before the background thread starts, as prepare counts on having the
    // pool to itself.
    if (store && !store->prepare()) {
        error = "cannot create the tables in " + path;
        return nullptr;
    }
    // A PASSIVE checkpoint copies what it can without waiting for readers or writers. It goes
    // through run, not write, so it does not take the writers' turn.
    if (store) store->runPeriodically("PRAGMA wal_checkpoint(PASSIVE)", 1.0);
    return store;
}

std::unique_ptr<Store> openPostgresStore(const std::string& conninfo, std::string& error) {
    // Several server processes may start at once on one database: the lock lets one create the
    // tables while the others wait, where two CREATE ... IF NOT EXISTS at once can collide.
    std::vector<std::string> schema = {
        "SELECT pg_advisory_lock(5101)",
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
        "CREATE INDEX IF NOT EXISTS users_by_week ON users (week, week_best DESC, week_seq, id)",
        "SELECT pg_advisory_unlock(5101)",
    };
    // PostgreSQL handles concurrent writers itself, so writes take no turns here and the pool may
    // grow to 32 connections. The connection string is captured by value, because the pool opens
    // further connections long after this function has returned.
    auto store = SqlStore::open([conninfo](std::string& e) { return openPostgres(conninfo, e); },
                                std::move(schema), 32, false, error);
    if (store && !store->prepare()) {
        // The connection string is not repeated in this message, since a libpq string can contain
        // a password.
        error = "cannot create the tables";
        return nullptr;
    }
    return store;
}

}  // namespace matgo_server
