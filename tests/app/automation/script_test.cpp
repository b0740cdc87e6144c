// Durations a script may ask for: up to an hour of game time, else an error naming the step.
#include "app/automation/script.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The limits themselves are accepted and the first value past them is refused. For frames, 216000
// is 3600 seconds at 60 frames each, so 216001 is already too long.
TEST(Script, ADurationBeyondAnHourOrBelowZeroIsAnErrorNamingTheStep) {
    struct Case {
        const char* step;
        const char* error;  // empty: the script is taken
    };
    // The frame count 18446744073709551615 is the largest unsigned 64-bit value, so a count that
    // wrapped or turned negative on the way would show up as a different message.
    const Case cases[] = {
        {R"({ "seconds": 3600 })", ""},
        {R"({ "frames": 216000 })", ""},
        {R"({ "waitScene": "MyMainMenu", "timeout": 0 })", ""},
        {R"({ "seconds": 1e308 })", "step 1: seconds 1e+308 is longer than an hour"},
        {R"({ "seconds": 3600.5 })", "step 1: seconds 3600.5 is longer than an hour"},
        {R"({ "seconds": -1 })", "step 1: seconds takes a duration in seconds of 0 or more"},
        {R"({ "seconds": "soon" })", "step 1: seconds takes a duration in seconds"},
        {R"({ "frames": 216001 })", "step 1: frames 216001 is longer than an hour"},
        {R"({ "frames": 18446744073709551615 })", "step 1: frames 18446744073709551615 is longer"},
        {R"({ "frames": -5 })", "step 1: frames takes a count"},
        {R"({ "waitScene": "MyGamePlay", "timeout": 1e300 })",
         "step 1: timeout 1e+300 is longer than an hour"},
        {R"({ "waitScene": "MyGamePlay", "timeout": -2 })",
         "step 1: timeout takes a duration in seconds of 0"},
        {R"({ "seconds": 1e400 })", "not valid JSON"},  // no number can stand for it
    };
    for (const Case& c : cases) {
        // A valid step comes first, so the step under test is the second one; the expected "step
        // 1" shows that steps are counted from 0.
        const std::string script = std::string(R"([ { "frames": 1 }, )") + c.step + " ]";
        const auto steps = app::parseScript(script, "long.json");
        if (*c.error == '\0') {
            EXPECT_TRUE(steps) << c.step << ": " << (steps ? "" : steps.error());
            continue;
        }
        // An assertion rather than an expectation, because the lines below read error(), which
        // needs a failed parse.
        ASSERT_FALSE(steps) << c.step;
        EXPECT_NE(steps.error().find(c.error), std::string::npos)
            << c.step << " gave: " << steps.error();
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the message begins with the script's name.
        EXPECT_EQ(steps.error().rfind("long.json: ", 0), 0u) << steps.error();
    }
}

}  // namespace
