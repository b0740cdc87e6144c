/*
 * Creates the analytics component through the type registry and checks what its creation does to
 * the shared Analytics instance: the database check runs and collection is switched on, whether or
 * not the check passes. Events then go through the component's static call and are read from the
 * database after a flush, or counted as held when no database can be opened. The Analytics
 * instance outlives each test, so the fixture closes it on both sides.
 */
#include "game/services/pyrel_analytics.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/type_registry.hpp"
#include "game/services/services_types.hpp"
#include "sdk/analytics/analytics.hpp"
#include "sdk/analytics/sqlite_rows.hpp"
#include "support/temp_folder.hpp"

namespace {

class PyrelAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdk::Analytics::instance().close();  // nothing held over from earlier tests
        engine::DataFolder::setOverride(temp.path());
        // Collection starts switched off, so finding it on later can only be the component's
        // doing.
        sdk::Analytics::instance().setAnalyticsCollectionEnabled(false);
    }
    void TearDown() override {
        sdk::Analytics::instance().close();
        engine::DataFolder::setOverride({});
    }

    // Made as a scene file makes it: by its registered name.
    void createComponent() {
        // The types have to be registered before the lookup, or find has no entry to return under
        // this name.
        game::registerServicesTypes();
        const engine::TypeInfo* info = engine::TypeRegistry::instance().find("PyrelAnalytics");
        ASSERT_TRUE(info && info->create);
        world.createObject("Analytics").attach(info->create());
    }

    TempFolder temp;
    engine::LogCapture log;
    engine::World world;
};

TEST_F(PyrelAnalyticsTest, CreatingItChecksTheDatabaseAndSwitchesCollectionOn) {
    createComponent();
    EXPECT_TRUE(sdk::Analytics::instance().collectionEnabled());
    EXPECT_EQ(queryRows(temp / "analytics.db", "SELECT version FROM schema_version"),
              (SqlRows{{"1"}}));

    PyrelAnalytics::Event("level_selection_started", "level_selection_started", "started");
    sdk::Analytics::instance().flush();
    EXPECT_EQ(queryRows(temp / "analytics.db", "SELECT name, parameter_value FROM events"),
              (SqlRows{{"level_selection_started", "started"}}));
    // A passing check leaves no error behind, the counterpart of the failing case below.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(PyrelAnalyticsTest, AFailedCheckIsLoggedAndCollectionGoesOnAllTheSame) {
    // A plain file takes the place of the data folder, so no database can be created under that
    // path and the check has to fail.
    writeText(temp / "data", "a file where the data folder should be");
    engine::DataFolder::setOverride(temp / "data");
    sdk::DependencyStatus expected;
    // A separate Analytics object runs the same check on the same path to get the failure text, so
    // the expected message need not be spelled out here. The log is cleared afterwards, leaving
    // only what the component itself reports.
    sdk::Analytics().checkAndFixDependencies([&](const auto& status) { expected = status; });
    ASSERT_FALSE(expected.available());
    log.clear();

    createComponent();
    EXPECT_EQ(
        log.texts(engine::LogLevel::Error),
        std::vector<std::string>{"Could not resolve all Pyrel dependencies: " + expected.text});
    EXPECT_TRUE(sdk::Analytics::instance().collectionEnabled());

    PyrelAnalytics::Event("main_menu_started", "main_menu_started", "started");
    // With no database to write to, both records of the single report stay in memory.
    EXPECT_EQ(sdk::Analytics::instance().heldCount(), 2u);  // the property and the event
}

}  // namespace
