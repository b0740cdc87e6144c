/*
 * Sends reports through the LogEvents singleton and reads back the rows that the analytics store
 * wrote to its SQLite file. The fixture points the data folder at a temporary one and opens the
 * store there, so each test starts with an empty database. Reports reach the file on a flush,
 * which has to come before the queries.
 */
#include "game/services/log_events.hpp"

#include <gtest/gtest.h>

#include "engine/io/data_folder.hpp"
#include "sdk/analytics/analytics.hpp"
#include "sdk/analytics/sqlite_rows.hpp"
#include "support/temp_folder.hpp"

namespace {

class LogEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdk::Analytics::instance().close();  // nothing held over from earlier tests
        engine::DataFolder::setOverride(temp.path());
        // Comes after the override, so that the database is made in the temporary folder.
        sdk::Analytics::instance().checkAndFixDependencies({});
    }
    void TearDown() override {
        // Closed while the folder still exists and the override still holds.
        sdk::Analytics::instance().close();
        engine::DataFolder::setOverride({});
    }

    TempFolder temp;
};

TEST_F(LogEventsTest, AReportIsOneEventAndOneUserPropertyOfTheSameTexts) {
    // Starting level index 0.
    LogEvents::Instance().Event("gameplay_1_started", "gameplay_1_started", "started");
    // The three texts keep their roles when they differ.
    LogEvents::Instance().Event("scene", "identifier", "value");
    sdk::Analytics::instance().flush();

    const auto db = temp / "analytics.db";
    EXPECT_EQ(queryRows(db, "SELECT name, parameter_name, parameter_value FROM events ORDER BY id"),
              (SqlRows{{"gameplay_1_started", "gameplay_1_started", "started"},
                       {"scene", "identifier", "value"}}));
    // The property takes its name from the second text and its value from the third; the first
    // text, "scene", appears only in the event.
    EXPECT_EQ(queryRows(db, "SELECT name, value FROM user_properties ORDER BY name"),
              (SqlRows{{"gameplay_1_started", "started"}, {"identifier", "value"}}));
}

}  // namespace
