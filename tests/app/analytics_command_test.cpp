/*
 * Runs the analytics command in-process on a temporary data folder and checks its exit code and
 * both output streams. One test has the game's own Analytics class write the database and then
 * compares the printed report; the other goes through the ways the command can fail.
 */
#include "app/analytics_command.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <sstream>

#include "engine/io/data_folder.hpp"
#include "sdk/analytics/analytics.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

class AnalyticsCommandTest : public ::testing::Test {
protected:
    // The override is global state. Resetting it here covers a test that stops early on a failed
    // assertion, so the next test does not inherit the folder.
    void TearDown() override { engine::DataFolder::setOverride({}); }

    // Both streams are emptied first, so each run in a table of cases is judged on its own output.
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        return runAnalyticsCommand(args, out, err);
    }
    std::vector<std::string> inTemp() const {
        return {"analytics", "--data-dir", temp.path().string()};
    }

    TempFolder temp;
    std::ostringstream out, err;
};

TEST_F(AnalyticsCommandTest, PrintsTheEventsOldestFirstThenTheUserProperties) {
    std::string session;
    {
        // The override sends the game's writes to the temporary folder and is lifted before the
        // command runs, so the command has to take the folder from --data-dir. The enclosing scope
        // also destroys the Analytics object before the database is read.
        engine::DataFolder::setOverride(temp.path());
        sdk::Analytics game;
        game.checkAndFixDependencies({});
        game.logEvent("main_menu_started", "main_menu_started", "started");
        game.logEvent("main_menu_completed", "main_menu_completed", "completed");
        game.logEvent("player_selection_started", "player_selection_started", "started");
        game.setUserProperty("main_menu_completed", "completed");
        session = game.sessionId();
        engine::DataFolder::setOverride({});
    }

    ASSERT_EQ(run(inTemp()), 0) << err.str();
    // Times differ from run to run, so only their shape is checked, while the session id must be
    // the one the game used.
    const std::string time = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)";
    const std::regex expected(
        "events \\(3\\):\n"
        "  " +
        time + "  " + session +
        "  main_menu_started  main_menu_started = started\n"
        "  " +
        time + "  " + session +
        "  main_menu_completed  main_menu_completed = completed\n"
        "  " +
        time + "  " + session +
        "  player_selection_started  player_selection_started = started\n"
        "user properties \\(1\\):\n"
        "  main_menu_completed = completed  \\(" +
        time + ", " + session + "\\)\n");
    // regex_match has to cover the whole output, so an extra line or a changed order fails too.
    EXPECT_TRUE(std::regex_match(out.str(), expected)) << out.str();
}

TEST_F(AnalyticsCommandTest, AMissingOrUnreadableDatabaseFailsWithAReason) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    // Order matters: the cases share one folder, and "missing" must run before the next case
    // writes analytics.db. Database trouble exits with 1, wrong usage with 2.
    const Case cases[] = {
        {"missing", [] {}, inTemp(), 1, "no analytics database"},
        {"not a database", [this] { temp.write("analytics.db", std::string(4096, 'x')); }, inTemp(),
         1, "analytics.db"},
        {"unknown option", [] {}, {"analytics", "--verbose"}, 2, "usage:"},
        {"no folder after --data-dir", [] {}, {"analytics", "--data-dir"}, 2, "usage:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_EQ(run(c.args), c.exitCode);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_TRUE(fs::is_regular_file(temp / "analytics.db"));  // read, never replaced or created
}

}  // namespace
