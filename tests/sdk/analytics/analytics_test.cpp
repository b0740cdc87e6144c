/*
 * Tests the analytics store end to end: events and user properties go in through Analytics, and
 * plain SQL on the SQLite file shows what reached the disk. The fixture redirects the data folder
 * to a temporary one, and check() runs the dependency check that opens or creates the database.
 * Records logged before that check, while collection is off or while the database cannot be
 * written wait in memory, and heldCount() tells how many. Tests that look for rows first have to
 * get the writer thread's work onto the disk, by flush(), by destroying the Analytics or by
 * polling heldCount(). Captured warnings are counted as well, because a failure should be reported
 * once rather than per record.
 */
#include "sdk/analytics/analytics.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/io/data_folder.hpp"
#include "sdk/analytics/sqlite_rows.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using sdk::Analytics;
using sdk::DependencyStatus;
using Kind = DependencyStatus::Kind;

class AnalyticsTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture's members before it calls SetUp, so analytics is constructed
    // without the redirect. The tests therefore rely on the folder being looked up later, when the
    // check runs.
    void SetUp() override { engine::DataFolder::setOverride(temp.path()); }
    void TearDown() override { engine::DataFolder::setOverride({}); }

    // Runs the check and returns what the callback was given; it must be called exactly once.
    static DependencyStatus check(Analytics& analytics) {
        int calls = 0;
        DependencyStatus seen;
        // seen and calls are read as soon as this call returns, so the callback has to run before
        // that. One arriving later would leave calls at 0 and write to locals that are gone.
        analytics.checkAndFixDependencies([&](const DependencyStatus& status) {
            ++calls;
            seen = status;
        });
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_EQ(calls, 1);
        return seen;
    }
    SqlRows events() const {
        // Ordering by the autoincrement id gives insertion order, which is what the order checks
        // in the tests compare.
        return queryRows(db(),
                         "SELECT name, parameter_name, parameter_value FROM events ORDER BY id");
    }
    SqlRows properties() const {
        return queryRows(db(), "SELECT name, value FROM user_properties ORDER BY name");
    }
    fs::path db() const { return temp / "analytics.db"; }
    // The writer thread's own pace, without a flush: bounded, so a stuck writer fails the test.
    static void waitUntilWritten(const Analytics& analytics) {
        // 5000 rounds of 2 ms give the writer at least ten seconds. The count is checked again
        // after the loop, so running out of rounds shows up as a failure.
        for (int i = 0; i < 5000 && analytics.heldCount() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(analytics.heldCount(), 0u);
    }

    // Members are destroyed in reverse order: analytics goes first, while the log capture and the
    // folder holding its open database still exist. Keep temp first and analytics last.
    TempFolder temp;
    engine::LogCapture log;
    Analytics analytics;
};

TEST_F(AnalyticsTest, EventsAndPropertiesLandAsRowsStampedWithTimeAndSession) {
    ASSERT_TRUE(check(analytics).available());
    analytics.logEvent("main_menu_started", "main_menu_started", "started");
    analytics.setUserProperty("main_menu_started", "started");
    analytics.setUserProperty("main_menu_started", "completed");
    analytics.logEvent("main_menu_completed", "main_menu_completed", "completed");
    analytics.flush();

    EXPECT_EQ(events(), (SqlRows{{"main_menu_started", "main_menu_started", "started"},
                                 {"main_menu_completed", "main_menu_completed", "completed"}}));
    EXPECT_EQ(properties(), (SqlRows{{"main_menu_started", "completed"}}));  // the latest wins
    EXPECT_EQ(queryRows(db(), "SELECT version FROM schema_version"), (SqlRows{{"1"}}));

    // UTC time with exactly three digits of milliseconds and a closing Z. The fixed width lets the
    // stored texts sort in time order.
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    const std::string session = analytics.sessionId();
    EXPECT_TRUE(std::regex_match(session, std::regex("[0-9a-f]{32}"))) << session;
    // Each Analytics object is a session of its own, so a second one must get another id even
    // though it never runs the check.
    EXPECT_NE(session, Analytics().sessionId());
    // UNION ALL keeps equal rows apart, where a plain UNION would merge them. Three rows are
    // looked at here: two events, and one property, as its second set replaced the first.
    for (const auto& row : queryRows(db(),
                                     "SELECT logged_at, session_id FROM events UNION ALL "
                                     "SELECT set_at, session_id FROM user_properties")) {
        EXPECT_TRUE(std::regex_match(row[0], iso)) << row[0];
        EXPECT_EQ(row[1], session);
    }
    EXPECT_EQ(analytics.heldCount(), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

TEST_F(AnalyticsTest, HeldBeforeTheCheckAndWhileCollectionIsOffThenWrittenInOrder) {
    analytics.logEvent("first", "first", "started");
    EXPECT_FALSE(fs::exists(db()));
    ASSERT_TRUE(check(analytics).available());
    // There is no flush before this read: the check itself has to write the records held so far
    // before it returns.
    EXPECT_EQ(events(), (SqlRows{{"first", "first", "started"}}));

    analytics.setAnalyticsCollectionEnabled(false);
    analytics.logEvent("second", "second", "completed");
    analytics.setUserProperty("second", "completed");
    analytics.logEvent("third", "third", "started");
    // With collection off, flush must return without writing and without dropping anything. The
    // two events and the property stay held, which makes 3, so properties count towards
    // heldCount() too.
    analytics.flush();
    EXPECT_EQ(events().size(), 1u);
    EXPECT_EQ(analytics.heldCount(), 3u);

    analytics.setAnalyticsCollectionEnabled(true);
    analytics.flush();
    EXPECT_EQ(events(), (SqlRows{{"first", "first", "started"},
                                 {"second", "second", "completed"},
                                 {"third", "third", "started"}}));
    EXPECT_EQ(properties(), (SqlRows{{"second", "completed"}}));
    EXPECT_EQ(analytics.heldCount(), 0u);
}

TEST_F(AnalyticsTest, OnlyTheNewestHeldRecordsAreKept) {
    engine::LogCapture log;
    // The loop logs kMaxHeld + 2 events, two more than fit. With the limit of 1000 named in the
    // warning these are e0 to e1001; e0 and e1 are dropped, leaving e2 at the front and e1001 at
    // the back.
    for (size_t i = 0; i <= Analytics::kMaxHeld + 1; ++i)
        analytics.logEvent("e" + std::to_string(i), "p", "v");
    EXPECT_EQ(analytics.heldCount(), Analytics::kMaxHeld);
    // Lost events are a fault worth seeing, said once however many go.
    EXPECT_EQ(
        log.texts(engine::LogLevel::Warning),
        std::vector<std::string>{"analytics: more than 1000 events waiting; dropping the oldest"});
    ASSERT_TRUE(check(analytics).available());
    const SqlRows rows = queryRows(db(), "SELECT name FROM events ORDER BY id");
    ASSERT_EQ(rows.size(), Analytics::kMaxHeld);
    EXPECT_EQ(rows.front()[0], "e2");
    EXPECT_EQ(rows.back()[0], "e" + std::to_string(Analytics::kMaxHeld + 1));
}

TEST_F(AnalyticsTest, QueuedEventsArriveInOrderAndAllOfThemAfterANormalQuit) {
    {
        // The inner scope makes the destructor run before the rows are read, so it must finish the
        // queue rather than abandon it.
        Analytics quitting;
        ASSERT_TRUE(check(quitting).available());
        for (int i = 0; i < 300; ++i) {
            quitting.logEvent("e" + std::to_string(i), "p", "v");
            // Runs for i = 0, 100 and 200, so the property is set three times among the events and
            // must end as 200.
            if (i % 100 == 0) quitting.setUserProperty("last", std::to_string(i));
        }
    }  // no flush: quitting is enough
    const SqlRows rows = queryRows(db(), "SELECT name FROM events ORDER BY id");
    ASSERT_EQ(rows.size(), 300u);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i][0], "e" + std::to_string(i));
    EXPECT_EQ(properties(), (SqlRows{{"last", "200"}}));
    // Write-ahead logging is stored in the database file, so a fresh connection still reports the
    // mode that Analytics chose.
    EXPECT_EQ(queryRows(db(), "PRAGMA journal_mode"), (SqlRows{{"wal"}}));
}

TEST_F(AnalyticsTest, CheckCreatesOrMigratesTheSchemaAndKeepsEarlierRows) {
    // A starting state for the database file. prepare builds it, and eventsBefore is the number of
    // event rows that must still be there after the check.
    struct Case {
        const char* name;
        std::function<void(const fs::path& db)> prepare;
        size_t eventsBefore;
    };
    const Case cases[] = {
        {"no file", [](const fs::path&) {}, 0},
        {"empty file", [](const fs::path& db) { writeText(db, ""); }, 0},
        {"tables of no version", [](const fs::path& db) { execSql(db, "CREATE TABLE notes (x);"); },
         0},
        {"current schema with a row",
         [](const fs::path&) {
             // Makes the file through Analytics itself, so this case follows the current schema
             // whatever it becomes. It writes to the overridden folder, ignoring the path it is
             // given, and its destructor puts the row on disk.
             Analytics earlier;
             earlier.checkAndFixDependencies({});
             earlier.logEvent("earlier", "earlier", "started");
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Has to come before prepare, because the last case opens its own Analytics and would
        // otherwise write into the fixture's folder.
        engine::DataFolder::setOverride(folder.path());
        const fs::path file = folder / "analytics.db";
        c.prepare(file);

        Analytics fresh;
        const DependencyStatus status = check(fresh);
        EXPECT_TRUE(status.available()) << status.text;
        EXPECT_TRUE(status.text.empty());
        EXPECT_EQ(queryRows(file, "SELECT version FROM schema_version"), (SqlRows{{"1"}}));
        EXPECT_EQ(queryRows(file, "SELECT count(*) FROM events"),
                  (SqlRows{{std::to_string(c.eventsBefore)}}));
        fresh.logEvent("now", "now", "started");
        fresh.flush();
        // Ids rise with each insert, so the new event must be the last row, after one kept from
        // the earlier session.
        EXPECT_EQ(queryRows(file, "SELECT name FROM events ORDER BY id").back(),
                  std::vector<std::string>{"now"});
    }
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

TEST_F(AnalyticsTest, AnUnusableDatabaseIsOneWarningAndEventsWaitInMemory) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> prepare;  // makes the data folder unusable
        Kind kind;
    };
    // Lives outside the table so that the lock taken inside prepare is still held when the check
    // runs. The lambda captures it by reference.
    std::optional<ExclusiveLock> lock;
    const Case cases[] = {
        {"newer schema",
         [](const fs::path& folder) {
             execSql(folder / "analytics.db",
                     "CREATE TABLE schema_version (version INTEGER NOT NULL);"
                     "INSERT INTO schema_version VALUES (2);");
         },
         Kind::NewerSchema},
        {"data folder is a file",
         [](const fs::path& folder) {
             // Replaces the override set by the loop, so prepare must run after that call. A
             // regular file then stands where the data folder should be, and no database can be
             // created beneath it.
             engine::DataFolder::setOverride(folder / "data");
             writeText(folder / "data", "a file, not a folder");
         },
         Kind::Unwritable},
        {"locked by another connection",
         [&lock](const fs::path& folder) {
             Analytics earlier;
             earlier.checkAndFixDependencies({});
             lock.emplace(folder / "analytics.db");
         },
         Kind::Locked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        engine::DataFolder::setOverride(folder.path());
        c.prepare(folder.path());
        // Cleared after prepare, so that only warnings from the failing object are counted.
        log.clear();

        Analytics failing;
        // A short wait keeps the locked case quick; the lock is held until the end of the round,
        // so waiting longer could not help.
        failing.setBusyTimeout(std::chrono::milliseconds(20));
        const DependencyStatus status = check(failing);
        EXPECT_EQ(status.kind, c.kind) << status.text;
        EXPECT_NE(status.text.find("analytics.db"), std::string::npos) << status.text;
        failing.logEvent("a", "a", "started");
        failing.setUserProperty("a", "started");
        failing.logEvent("b", "b", "completed");
        // Switching collection on and flushing are both occasions to write. Neither may lose the
        // two events and the property, or add a second warning for the same fault.
        failing.setAnalyticsCollectionEnabled(true);
        failing.flush();
        EXPECT_EQ(failing.heldCount(), 3u);
        ASSERT_EQ(log.count(engine::LogLevel::Warning), 1);
        EXPECT_NE(log.texts(engine::LogLevel::Warning)[0].find(status.text), std::string::npos);
        // Frees the database before failing and folder are destroyed at the end of the round, and
        // leaves the optional empty for the next case.
        lock.reset();
    }
}

TEST_F(AnalyticsTest, ANewerSchemaIsLeftUntouched) {
    execSql(db(),
            "CREATE TABLE schema_version (version INTEGER NOT NULL);"
            "INSERT INTO schema_version VALUES (7);");
    EXPECT_EQ(check(analytics).kind, Kind::NewerSchema);
    EXPECT_EQ(queryRows(db(), "SELECT version FROM schema_version"), (SqlRows{{"7"}}));
    // An empty result shows that the check stopped at the version number, before creating any
    // table of its own.
    EXPECT_EQ(queryRows(db(), "SELECT name FROM sqlite_master WHERE name = 'events'"), SqlRows{});
}

TEST_F(AnalyticsTest, ALockDuringWritesIsOneWarningAndTheRowsFollowOnceItIsGone) {
    ASSERT_TRUE(check(analytics).available());
    // Keeps the flush under the lock short: the write gives up after 20 ms instead of the default
    // wait.
    analytics.setBusyTimeout(std::chrono::milliseconds(20));
    {
        ExclusiveLock lock(db());
        analytics.logEvent("a", "a", "started");
        analytics.setUserProperty("a", "started");
        analytics.logEvent("b", "b", "completed");
        // flush has to come back although nothing can be written. All three records stay held, and
        // the one failure gives one warning, not three.
        analytics.flush();
        EXPECT_EQ(analytics.heldCount(), 3u);
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    }
    // This flush has to get the three held records through first. Only then may "c" go out without
    // the retry delay, which is why the wait below does not flush.
    analytics.flush();
    analytics.logEvent("c", "c", "started");  // no waiting out a retry once a write went through
    waitUntilWritten(analytics);
    EXPECT_EQ(events(),
              (SqlRows{{"a", "a", "started"}, {"b", "b", "completed"}, {"c", "c", "started"}}));
    EXPECT_EQ(properties(), (SqlRows{{"a", "started"}}));
    EXPECT_EQ(analytics.heldCount(), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

TEST_F(AnalyticsTest, ABrieflyLockedDatabaseIsWaitedFor) {
    ASSERT_TRUE(check(analytics).available());
    // An optional lets the other thread end the lock by resetting it, while the variable itself
    // stays in scope here.
    std::optional<ExclusiveLock> lock(std::in_place, db());
    std::thread release([&lock] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        lock.reset();
    });
    analytics.logEvent("a", "a", "started");  // within the default busy timeout
    // Joining first means the lock is gone and no thread still refers to it. The absence of a
    // warning then shows that the write waited for the lock instead of failing and being retried.
    release.join();
    analytics.flush();
    EXPECT_EQ(events(), (SqlRows{{"a", "a", "started"}}));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

TEST_F(AnalyticsTest, SqlSpecialTextsRoundTripAsData) {
    // The texts also serve as property names, so they must differ from one another or the property
    // count below falls short. The text with a zero byte needs its explicit length of 10 (3 + 1 +
    // 6); without it the string would end after "nul".
    const std::string texts[] = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE events; --",
        "x' OR '1'='1",
        "100% _like_ \\escape",
        "",
        "ünïcödé 🏁",
        std::string("nul\0inside", 10),
        std::string(5000, 'L'),
    };
    ASSERT_TRUE(check(analytics).available());
    for (const std::string& t : texts) {
        analytics.logEvent(t, "param " + t, "value " + t);
        analytics.setUserProperty(t, "value " + t);
    }
    analytics.flush();

    // Reads back through the library's own static reader, so both directions are covered. A false
    // result carries an error text in place of the rows.
    const auto events = Analytics::readEvents();
    ASSERT_TRUE(events) << events.error();
    ASSERT_EQ(events->size(), std::size(texts));
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ((*events)[i].name, texts[i]);
        EXPECT_EQ((*events)[i].parameterName, "param " + texts[i]);
        EXPECT_EQ((*events)[i].value, "value " + texts[i]);
    }
    const auto properties = Analytics::readUserProperties();
    ASSERT_TRUE(properties) << properties.error();
    ASSERT_EQ(properties->size(), std::size(texts));
    for (const std::string& t : texts) {
        // Looked up by name because no order is assumed for properties, unlike the events above,
        // which are compared by position.
        const auto found = std::find_if(properties->begin(), properties->end(),
                                        [&](const sdk::UserProperty& p) { return p.name == t; });
        ASSERT_NE(found, properties->end()) << t;
        EXPECT_EQ(found->value, "value " + t);
    }
}

// A database of ours at the current schema with a few hundred rows, in the rollback journal
// mode, so its pages can be damaged one by one.
std::string goodDatabase(const fs::path& folder) {
    const fs::path file = folder / "made.db";
    // Must match the schema that the check accepts as version 1. Otherwise the cases built on
    // these bytes would be set aside for a wrong schema and not for the damage they are meant to
    // show.
    std::string sql =
        "CREATE TABLE schema_version (version INTEGER NOT NULL);"
        "INSERT INTO schema_version VALUES (1);"
        "CREATE TABLE events (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
        " parameter_name TEXT NOT NULL, parameter_value TEXT NOT NULL, logged_at TEXT NOT NULL,"
        " session_id TEXT NOT NULL);"
        "CREATE TABLE user_properties (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL,"
        " set_at TEXT NOT NULL, session_id TEXT NOT NULL);";
    // Each row carries over 100 bytes of text, so 300 rows make more than 30,000 bytes. That
    // clears the 20,480 (5 * 4096) the damage test asks for before it cuts the file up.
    for (int i = 0; i < 300; ++i)
        sql +=
            "INSERT INTO events (name, parameter_name, parameter_value, logged_at, session_id)"
            " VALUES ('e" +
            std::to_string(i) + "', '" + std::string(50, 'p') + "', '" + std::string(50, 'v') +
            "', 't', 's');";
    execSql(file, sql);
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Only the bytes are wanted; each case writes them again under the real name in a folder of
    // its own.
    fs::remove(file);
    return bytes;
}

TEST_F(AnalyticsTest, ADamagedDatabaseIsSetAsideAndANewOneKeepsTheEvents) {
    const std::string good = goodDatabase(temp.path());
    ASSERT_GT(good.size(), 5 * 4096u);
    std::string noise(4096, '\0');
    // A fixed formula instead of random numbers, so a failure repeats with the same bytes: 11, 48,
    // 85 and so on, always below 251.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 37 + 11) % 251);
    struct Case {
        const char* name;
        std::function<void(const fs::path& db)> damage;
    };
    // The cases cover broken content, a sound file with the wrong tables, and paths that are not a
    // plain writable file. All must end alike: the old entry moved aside, a new database in its
    // place and one warning.
    const Case cases[] = {
        {"random bytes", [&](const fs::path& db) { writeText(db, noise); }},
        {"a file of zeros", [](const fs::path& db) { writeText(db, std::string(8192, '\0')); }},
        {"truncated", [&](const fs::path& db) { writeText(db, good.substr(0, good.size() / 2)); }},
        {"a header only", [&](const fs::path& db) { writeText(db, good.substr(0, 100)); }},
        {"a wrong page size",
         [&](const fs::path& db) {
             // Bytes 16 and 17 of an SQLite header hold the page size, high byte first. 0 and 3
             // make it 3, which is invalid because a page must be a power of two and at least 512
             // bytes. The rest of the file keeps its place.
             writeText(db, good.substr(0, 16) + '\0' + '\3' + good.substr(18));
         }},
        {"a damaged page",
         [&](const fs::path& db) {
             // Overwrites bytes 12288 to 16383, the fourth block of 4096. The header stays intact,
             // so looking at the start of the file is not enough to find this damage.
             writeText(db, good.substr(0, 3 * 4096) + noise + good.substr(4 * 4096));
         }},
        {"a column missing",
         [&](const fs::path& db) {
             // Still a sound SQLite file that claims version 1, so only a comparison of the actual
             // columns can tell that it is unusable.
             writeText(db, good);
             execSql(db, "ALTER TABLE events DROP COLUMN session_id");
         }},
        {"a table missing",
         [&](const fs::path& db) {
             writeText(db, good);
             execSql(db, "DROP TABLE user_properties");
         }},
        {"a folder", [](const fs::path& db) { fs::create_directory(db); }},
        {"a link out of the data folder",
         [&](const fs::path& db) {
             // The target lies in the fixture's folder, not the case's own, so it outlives the
             // round and can be compared after the loop.
             writeText(temp / "outside.db", good);
             fs::create_symlink(temp / "outside.db", db);
         }},
        {"a pipe", [](const fs::path& db) { ASSERT_EQ(::mkfifo(db.c_str(), 0600), 0); }},
        {"read-only",
         [&](const fs::path& db) {
             // Renaming needs write permission on the folder, not on the file, so even a read-only
             // database can be moved aside.
             writeText(db, good);
             fs::permissions(db, fs::perms::owner_read);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "read-only" && ::geteuid() == 0) continue;  // root writes anyway
        TempFolder folder;
        engine::DataFolder::setOverride(folder.path());
        const fs::path file = folder / "analytics.db";
        c.damage(file);
        log.clear();
        {
            // One event is logged before the check and one after it, to show that records held in
            // memory survive the replacement and come first in the new file.
            Analytics damaged;
            damaged.logEvent("before", "before", "started");
            const DependencyStatus status = check(damaged);
            EXPECT_TRUE(status.available()) << status.text;
            damaged.logEvent("after", "after", "completed");
        }  // written at exit
        EXPECT_EQ(queryRows(file, "SELECT name FROM events ORDER BY id"),
                  (SqlRows{{"before"}, {"after"}}));
        // Counts names that begin with the prefix, as rfind from position 0 can only match at the
        // start. SQLite's own side files, such as analytics.db-wal, do not match.
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path().filename().string().rfind("analytics.db.corrupt-", 0) == 0) ++aside;
        EXPECT_EQ(aside, 1);
        ASSERT_EQ(log.count(engine::LogLevel::Warning), 1);
        EXPECT_NE(log.texts(engine::LogLevel::Warning)[0].find("set aside as"), std::string::npos);
        // The next session opens the new one as it is.
        log.clear();
        Analytics next;
        EXPECT_TRUE(check(next).available());
        EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
    }
    // Compared byte for byte, so writing through the link or moving its target would show.
    EXPECT_EQ(readText(temp / "outside.db"), good);  // a link is never followed
}

TEST_F(AnalyticsTest, ALockHeldThroughTheCheckAndTheRaceLosesNoEvents) {
    // Creates the database with its schema first, so the racing check below fails because of the
    // lock and not for want of a file.
    ASSERT_TRUE(check(analytics).available());
    analytics.close();
    std::atomic<int64_t> millis{0};
    const auto start = std::chrono::steady_clock::now();
    Analytics racing;
    // Time moves only when millis is changed, so the retry delay can pass without real waiting.
    // The lambda refers to millis and start, which are declared before racing and so outlive it;
    // millis is atomic so that the clock may be read from another thread.
    racing.setClock([&] { return start + std::chrono::milliseconds(millis.load()); });
    racing.setBusyTimeout(std::chrono::milliseconds(20));
    std::optional<ExclusiveLock> lock(std::in_place, db());
    EXPECT_EQ(check(racing).kind, Kind::Locked);
    for (int i = 0; i < 30; ++i) {  // the first 3 s of the race, an event each 0.1 s
        millis = i * 100;
        racing.logEvent("e" + std::to_string(i), "p", "v");
    }
    lock.reset();
    // The clock stood at 2900 ms at most until now. Jumping to 3000 plus the retry time means the
    // delay has passed, whichever earlier moment the last failed attempt had.
    millis = 3000 + std::chrono::milliseconds(Analytics::kRetryAfter).count();
    racing.logEvent("e30", "p", "v");  // the next event after the retry time writes them all
    waitUntilWritten(racing);
    const SqlRows rows = queryRows(db(), "SELECT name FROM events ORDER BY id");
    // The 30 events logged under the lock plus e30. Their order must hold although all were kept
    // in memory first, and the whole outage may give only one warning.
    ASSERT_EQ(rows.size(), 31u);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i][0], "e" + std::to_string(i));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

}  // namespace
