#pragma once
// A temp data folder and preference store, a fixed local zone and a clock the test moves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/io/data_folder.hpp"
#include "engine/io/preferences.hpp"
#include "sdk/rewards/reward_clock.hpp"
#include "support/temp_folder.hpp"

class RewardsFixture : public ::testing::Test {
protected:
    using TimePoint = std::chrono::system_clock::time_point;

    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) savedTz = tz;
        // Five hours behind UTC, no summer time: a UTC-day rule gives other answers than ours.
        ::setenv("TZ", "EST5", 1);
        ::tzset();
        now = local(2024, 3, 5, 12);  // after the zone is set, so it is noon there
        engine::DataFolder::setOverride(temp.path());
        engine::Preferences::instance().setFolder(temp.path());
        engine::Preferences::instance().reload();
    }
    void TearDown() override {
        engine::Preferences::instance().setFolder({});
        engine::Preferences::instance().reload();
        engine::DataFolder::setOverride({});
        if (savedTz)
            ::setenv("TZ", savedTz->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    // A local wall-clock time in the test's zone.
    static TimePoint local(int year, int month, int day, int hour, int minute = 0, int second = 0) {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        tm.tm_min = minute;
        tm.tm_sec = second;
        tm.tm_isdst = -1;
        return std::chrono::system_clock::from_time_t(std::mktime(&tm));
    }

    sdk::RewardClock clock() {
        return [this] { return now; };
    }

    TempFolder temp;
    TimePoint now;
    std::optional<std::string> savedTz;
};
