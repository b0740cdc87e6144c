/*
 * Keeps analytics events and user properties in an SQLite file through one connection that the
 * store owns and closes. Opening for writing sets the lock wait, then runs an integrity check, the
 * migration and a table check in that order, each only if the one before passed; opening read-only
 * just checks the schema version. Writes and migrations run inside a Transaction that rolls back
 * on any early return, and SQL with parameters or results goes through Statement, which keeps its
 * first error until the step. SQLite result codes become a DependencyStatus whose kind tells
 * callers how to react.
 */
#include "sdk/analytics/analytics_store.hpp"

#include <sqlite3.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace sdk {
namespace {

// kMigrations[v] brings a file at schema version v to v + 1, inside one transaction.
constexpr const char* kMigrations[] = {
    // 1: the first schema.
    "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"  // never reused, so ids only rise
    "  name TEXT NOT NULL,"
    "  parameter_name TEXT NOT NULL,"
    "  parameter_value TEXT NOT NULL,"
    "  logged_at TEXT NOT NULL,"
    "  session_id TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS user_properties ("
    "  name TEXT PRIMARY KEY NOT NULL,"
    "  value TEXT NOT NULL,"
    "  set_at TEXT NOT NULL,"
    "  session_id TEXT NOT NULL);",
};
// One migration per version: raising kSchemaVersion without adding an entry would let migrate()
// index past the end of the array.
static_assert(std::size(kMigrations) == AnalyticsStore::kSchemaVersion);

// The low byte of an extended result code is its primary code, so SQLITE_BUSY_SNAPSHOT (517) gives
// 517 & 0xff = 5, SQLITE_BUSY, and counts as Locked. The grouping has consequences:
// openOrRenewStore sets the file aside on Corrupt alone, so a code moved into that group makes it
// replace the database.
DependencyStatus::Kind classify(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return DependencyStatus::Kind::Locked;
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_IOERR:
        case SQLITE_FULL:
            return DependencyStatus::Kind::Unwritable;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return DependencyStatus::Kind::Corrupt;
        default:
            return DependencyStatus::Kind::Failed;
    }
}

// A prepared statement that finalizes itself. A failed prepare makes every later step fail
// with the same code, so callers check once, at the step.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        code_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1, while the column numbers of text() and integer() start at 0.
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer need not outlive the
    // call.
    void bind(int index, std::string_view text) {
        // A null pointer would bind SQL NULL; an empty text must stay an empty text.
        const char* data = text.data() ? text.data() : "";
        if (code_ == SQLITE_OK)
            code_ = sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_TRANSIENT,
                                        SQLITE_UTF8);
    }
    void bind(int index, int64_t value) {
        if (code_ == SQLITE_OK) code_ = sqlite3_bind_int64(statement_, index, value);
    }
    int step() { return code_ == SQLITE_OK ? sqlite3_step(statement_) : code_; }
    // Needed before a used statement is bound again, because SQLite refuses to bind one that has
    // been stepped and not reset. An error kept in code_ survives the reset.
    void reset() {
        if (!statement_) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

    // Length-counted, so texts holding a NUL come back whole.
    std::string text(int column) const {
        // The text is fetched before its byte count, so the count is that of the UTF-8 form. SQL
        // NULL comes back as an empty string.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return data ? std::string(data,
                                  static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string();
    }
    int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
    int code_ = SQLITE_OK;
};

// Runs every statement in the string and stops at the first error, which lets a whole migration be
// one string.
int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Brackets a transaction that rolls back unless committed.
class Transaction {
public:
    // IMMEDIATE takes the write lock now rather than at the first write, so what is read inside
    // the transaction cannot be changed by another connection before the writes that depend on it.
    explicit Transaction(sqlite3* db) : db_(db), code_(exec(db, "BEGIN IMMEDIATE")) {}
    ~Transaction() {
        // Also covers a failed COMMIT, which leaves committed_ false. When BEGIN failed there is
        // nothing to roll back.
        if (code_ == SQLITE_OK && !committed_) exec(db_, "ROLLBACK");
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    int begun() const { return code_; }  // SQLITE_OK once the write lock is held
    int commit() {
        const int code = exec(db_, "COMMIT");
        committed_ = code == SQLITE_OK;
        return code;
    }

private:
    sqlite3* db_;
    int code_;
    bool committed_ = false;
};

// The schema version of the open file: 0 for a file without our tables.
int readSchemaVersion(sqlite3* db, int& code) {
    // Looking the table up in sqlite_master first keeps a new, empty file from failing with "no
    // such table". The result means something only when code ends as SQLITE_OK; a 0 beside another
    // code is a failed read.
    Statement hasTable(db,
                       "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                       "name = 'schema_version'");
    code = hasTable.step();
    if (code != SQLITE_ROW) return 0;
    if (hasTable.integer(0) == 0) {
        code = SQLITE_OK;
        return 0;
    }
    // max() over an empty table still gives one row, holding NULL, which coalesce turns into 0. A
    // version table without a row therefore counts as not migrated.
    Statement version(db, "SELECT coalesce(max(version), 0) FROM schema_version");
    code = version.step();
    if (code != SQLITE_ROW) return 0;
    code = SQLITE_OK;
    return static_cast<int>(version.integer(0));
}

}  // namespace

tl::expected<AnalyticsStore, DependencyStatus> AnalyticsStore::open(
    const std::filesystem::path& file, Mode mode, std::chrono::milliseconds busyTimeout) {
    // Never through a link: the database is the file in the data folder or nothing.
    const int flags =
        SQLITE_OPEN_NOFOLLOW | (mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                        : SQLITE_OPEN_READONLY);
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // The store owns the handle from here, failed or not, so it is closed either way.
    AnalyticsStore store(db, file);
    if (code != SQLITE_OK) return tl::unexpected(store.failure(code, "cannot open"));
    store.setBusyTimeout(busyTimeout);
    // Write-ahead logging: a commit appends to the log instead of rewriting pages, and readers
    // (the tester command, snapshots) never wait for the writer. A lock or a damaged file makes
    // this fail quietly; the schema step below reports those.
    if (mode == Mode::ReadWrite) exec(db, "PRAGMA journal_mode=WAL");
    // The integrity check comes before migrate(), so a damaged file is reported before any schema
    // change is written to it.
    DependencyStatus status = mode == Mode::ReadWrite ? store.checkIntegrity() : DependencyStatus{};
    if (status.available())
        status = mode == Mode::ReadWrite ? store.migrate() : store.checkReadable();
    // Has to follow migrate(), since a file just created has no tables until then.
    if (status.available() && mode == Mode::ReadWrite) status = store.checkTables();
    if (!status.available()) return tl::unexpected(std::move(status));
    // The move leaves the local store with a null handle, so its destructor does not close the
    // connection handed to the caller.
    return tl::expected<AnalyticsStore, DependencyStatus>(std::move(store));
}

// The version is read under the write lock: of two processes opening a new file together, the
// second waits, then finds the schema current and changes nothing.
DependencyStatus AnalyticsStore::migrate() {
    Transaction transaction(db_);
    if (transaction.begun() != SQLITE_OK)
        return failure(transaction.begun(), "cannot open for writing");
    int code = SQLITE_OK;
    const int version = readSchemaVersion(db_, code);
    if (code != SQLITE_OK) return failure(code, "cannot read the schema");
    if (version > kSchemaVersion)
        return {DependencyStatus::Kind::NewerSchema,
                "analytics database " + file_.string() + " is at schema version " +
                    std::to_string(version) + ", newer than this build's " +
                    std::to_string(kSchemaVersion) + "; left untouched"};
    if (version == kSchemaVersion) return {};

    // A new file is at version 0, so with kSchemaVersion at 1 the loop runs kMigrations[0] once
    // and version 1 is recorded below. The steps and the record commit together, so an interrupted
    // migration leaves the old version in place.
    for (int step = version; step < kSchemaVersion; ++step)
        if (code = exec(db_, kMigrations[step]); code != SQLITE_OK)
            return failure(code, "cannot migrate to schema version " + std::to_string(step + 1));
    // Clearing the table before the insert keeps it at a single row.
    if (code = exec(db_, "DELETE FROM schema_version"); code != SQLITE_OK)
        return failure(code, "cannot record the schema version");
    Statement record(db_, "INSERT INTO schema_version (version) VALUES (?1)");
    record.bind(1, int64_t{kSchemaVersion});
    if (code = record.step(); code != SQLITE_DONE)
        return failure(code, "cannot record the schema version");
    if (code = transaction.commit(); code != SQLITE_OK)
        return failure(code, "cannot commit the schema");
    return {};
}

DependencyStatus AnalyticsStore::checkIntegrity() const {
    // Yields one row, either "ok" or the first problem found. A file that is no database fails at
    // the step instead, and failure() reports that as Corrupt too.
    Statement check(db_, "PRAGMA quick_check(1)");
    const int code = check.step();
    if (code != SQLITE_ROW) return failure(code, "cannot check");
    if (const std::string result = check.text(0); result != "ok")
        return {DependencyStatus::Kind::Corrupt, "analytics database " + file_.string() +
                                                     " fails its integrity check (" + result + ")"};
    return {};
}

DependencyStatus AnalyticsStore::checkTables() const {
    // The statements this store runs, prepared once: a table or column missing fails here.
    for (const char* sql : {
             "SELECT id, name, parameter_name, parameter_value, logged_at, session_id FROM events",
             "SELECT name, value, set_at, session_id FROM user_properties",
         }) {
        sqlite3_stmt* statement = nullptr;
        const int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        sqlite3_finalize(statement);
        // SQLite reports a missing table or column as plain SQLITE_ERROR, which classify() would
        // call Failed. Here it means the schema is not the expected one, so it becomes Corrupt and
        // openOrRenewStore can replace the file.
        if (code != SQLITE_OK)
            return {
                (code & 0xff) == SQLITE_ERROR ? DependencyStatus::Kind::Corrupt : classify(code),
                "analytics database " + file_.string() +
                    " does not hold the tables this build writes (" + sqlite3_errmsg(db_) + ")"};
    }
    return {};
}

// A read-only connection cannot migrate, so a file without a version is refused rather than set
// up. With kSchemaVersion at 1, version 0 is Corrupt, 1 passes and 2 is NewerSchema.
DependencyStatus AnalyticsStore::checkReadable() const {
    int code = SQLITE_OK;
    const int version = readSchemaVersion(db_, code);
    if (code != SQLITE_OK) return failure(code, "cannot read the schema");
    if (version == 0)
        return {DependencyStatus::Kind::Corrupt,
                "analytics database " + file_.string() + " holds no analytics tables"};
    if (version > kSchemaVersion)
        return {DependencyStatus::Kind::NewerSchema,
                "analytics database " + file_.string() + " is at schema version " +
                    std::to_string(version) + ", newer than this build's " +
                    std::to_string(kSchemaVersion)};
    return {};
}

// An empty batch returns before taking the write lock. If the third record fails, the early return
// rolls back the first two as well.
DependencyStatus AnalyticsStore::write(std::span<const AnalyticsRecord> records) {
    if (records.empty()) return {};
    Transaction transaction(db_);
    if (transaction.begun() != SQLITE_OK) return failure(transaction.begun(), "cannot write");

    // The id is left out, so SQLite assigns it. Both statements are prepared once and reused for
    // the whole batch.
    Statement insertEvent(db_,
                          "INSERT INTO events (name, parameter_name, parameter_value, logged_at, "
                          "session_id) VALUES (?1, ?2, ?3, ?4, ?5)");
    // A name set twice in one batch ends as one row with the later value, time and session.
    Statement upsertProperty(db_,
                             "INSERT INTO user_properties (name, value, set_at, session_id) "
                             "VALUES (?1, ?2, ?3, ?4) ON CONFLICT (name) DO UPDATE SET "
                             "value = excluded.value, set_at = excluded.set_at, "
                             "session_id = excluded.session_id");
    for (const AnalyticsRecord& record : records) {
        int code = SQLITE_OK;
        if (const auto* event = std::get_if<AnalyticsEvent>(&record)) {
            insertEvent.reset();
            insertEvent.bind(1, event->name);
            insertEvent.bind(2, event->parameterName);
            insertEvent.bind(3, event->value);
            insertEvent.bind(4, event->time);
            insertEvent.bind(5, event->sessionId);
            code = insertEvent.step();
        } else {
            const auto& property = std::get<UserProperty>(record);
            upsertProperty.reset();
            upsertProperty.bind(1, property.name);
            upsertProperty.bind(2, property.value);
            upsertProperty.bind(3, property.time);
            upsertProperty.bind(4, property.sessionId);
            code = upsertProperty.step();
        }
        // An insert that succeeds ends in SQLITE_DONE. Failed prepares and binds surface here too,
        // since step() returns the kept code.
        if (code != SQLITE_DONE) return failure(code, "cannot write");
    }
    if (const int code = transaction.commit(); code != SQLITE_OK)
        return failure(code, "cannot commit");
    return {};
}

tl::expected<std::vector<AnalyticsEvent>, DependencyStatus> AnalyticsStore::readEvents() const {
    Statement select(db_,
                     "SELECT id, name, parameter_name, parameter_value, logged_at, session_id "
                     "FROM events ORDER BY id");
    std::vector<AnalyticsEvent> events;
    int code;
    // Any code but SQLITE_ROW ends the loop, and only SQLITE_DONE means all rows were read. On
    // another code the rows gathered so far are dropped, so callers never take a partial list for
    // a full one.
    while ((code = select.step()) == SQLITE_ROW)
        events.push_back({select.integer(0), select.text(1), select.text(2), select.text(3),
                          select.text(4), select.text(5)});
    if (code != SQLITE_DONE) return tl::unexpected(failure(code, "cannot read the events"));
    return events;
}

tl::expected<std::vector<UserProperty>, DependencyStatus> AnalyticsStore::readUserProperties()
    const {
    // Names sort by their bytes, SQLite's default, so "Zone" comes before "age". The column order
    // must match the field order of UserProperty, which is filled by position.
    Statement select(db_,
                     "SELECT name, value, set_at, session_id FROM user_properties ORDER BY name");
    std::vector<UserProperty> properties;
    int code;
    while ((code = select.step()) == SQLITE_ROW)
        properties.push_back({select.text(0), select.text(1), select.text(2), select.text(3)});
    if (code != SQLITE_DONE)
        return tl::unexpected(failure(code, "cannot read the user properties"));
    return properties;
}

void AnalyticsStore::setBusyTimeout(std::chrono::milliseconds timeout) {
    // SQLite takes zero or less as no waiting at all: a held lock then fails immediately.
    sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
}

// Callers build this status before their Transaction is destroyed, so the ROLLBACK cannot replace
// the connection's message first. If the connection's last error has another primary code, its
// message belongs to something else and SQLite's general text for the code is used.
DependencyStatus AnalyticsStore::failure(int code, std::string_view what) const {
    // The connection's own message is the more precise one ("file is not a database").
    const bool own = db_ && (sqlite3_errcode(db_) & 0xff) == (code & 0xff);
    const char* detail = own ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return {classify(code), "analytics database " + file_.string() + ": " + std::string(what) +
                                " (" + detail + ")"};
}

AnalyticsStore::AnalyticsStore(AnalyticsStore&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), file_(std::move(other.file_)) {}

// Swapping hands the old connection to the other store, so it is closed when that one is
// destroyed, not here.
AnalyticsStore& AnalyticsStore::operator=(AnalyticsStore&& other) noexcept {
    if (this != &other) {
        std::swap(db_, other.db_);
        std::swap(file_, other.file_);
    }
    return *this;
}

// Closing a null handle does nothing, which covers stores that were moved from.
AnalyticsStore::~AnalyticsStore() { sqlite3_close_v2(db_); }

}  // namespace sdk
