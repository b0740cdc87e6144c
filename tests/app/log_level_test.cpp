/*
 * Checks how the log level is picked from two flags and an environment text, and that the option
 * parser refuses both flags together. The text is passed to chooseLogLevel as an argument, so no
 * case has to change the process's environment.
 */
#include "app/log_level.hpp"

#include <gtest/gtest.h>

#include "app/options.hpp"

namespace {

using engine::LogLevel;

// A flag settles the level even when the text is unknown: "loud" with verbose gives Debug, while
// "loud" alone is an error in the next test.
TEST(LogLevelTest, OptionsWinOverTheEnvironment) {
    struct Case {
        bool verbose, quiet;
        const char* env;
        LogLevel expected;
    };
    const Case cases[] = {
        {false, false, nullptr, LogLevel::Info},   {false, false, "", LogLevel::Info},
        {false, false, "debug", LogLevel::Debug},  {false, false, "info", LogLevel::Info},
        {false, false, "warn", LogLevel::Warning}, {false, false, "error", LogLevel::Error},
        {true, false, "error", LogLevel::Debug},   {false, true, "debug", LogLevel::Error},
        {true, false, "loud", LogLevel::Debug},    {false, true, nullptr, LogLevel::Error},
    };
    for (const Case& c : cases) {
        auto level = app::chooseLogLevel(c.verbose, c.quiet, c.env);
        ASSERT_TRUE(level) << level.error();
        EXPECT_EQ(*level, c.expected) << c.verbose << c.quiet << (c.env ? c.env : "(unset)");
    }
}

TEST(LogLevelTest, AnUnknownLevelIsNamed) {
    // The error has to quote the variable and its value, so a player can see what to correct.
    auto level = app::chooseLogLevel(false, false, "loud");
    ASSERT_FALSE(level);
    EXPECT_NE(level.error().find("TIDESPRINT_LOG='loud'"), std::string::npos) << level.error();
}

TEST(LogLevelTest, VerboseAndQuietAreOptionsThatDoNotMix) {
    EXPECT_TRUE(app::parseOptions({"--verbose"})->verbose);
    EXPECT_TRUE(app::parseOptions({"--quiet"})->quiet);
    EXPECT_FALSE(app::parseOptions({"--verbose", "--quiet"}));
}

}  // namespace
