// The save and the preferences say when a file that must last was written or removed: the
// browser build copies the data folder into IndexedDB on each call, so a missed call is lost
// progress there, and a call for a failed write copies a file that was never written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/persisted.hpp"
#include "engine/io/preferences.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

class PersistedWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::setOverride(temp.path());
        engine::Preferences::instance().setFolder(temp.path());
        SaveData::Instance() = SaveData{};
        engine::setPersistedHook([this](const fs::path& file) { reported.push_back(file); });
    }
    void TearDown() override {
        engine::setPersistedHook({});
        engine::Preferences::instance().setFolder({});
        engine::DataFolder::setOverride({});
        SaveData::Instance() = SaveData{};
    }

    fs::path saveFile() const { return temp / Zorv_SaveLoad::kFileName; }
    fs::path prefsFile() const { return temp / engine::Preferences::kFileName; }

    TempFolder temp;
    engine::LogCapture log;
    std::vector<fs::path> reported;
};

TEST_F(PersistedWritesTest, EverySaveAndResetOfTheProgressIsReported) {
    Zorv_SaveLoad::LoadProgress();  // a first start writes the new game's file
    SaveData::Instance().Coins = 120;
    Zorv_SaveLoad::SaveProgress();
    Zorv_SaveLoad::DeleteProgress();
    EXPECT_EQ(reported, (std::vector<fs::path>{saveFile(), saveFile(), saveFile()}));
}

TEST_F(PersistedWritesTest, PreferencesReportEachWriteAndNothingWhenUnchanged) {
    engine::Preferences& prefs = engine::Preferences::instance();
    prefs.setInt("IsFirsttime", 1);
    ASSERT_TRUE(prefs.flush());
    ASSERT_TRUE(prefs.flush());  // nothing changed: nothing written
    EXPECT_EQ(reported, std::vector<fs::path>{prefsFile()});
}

TEST_F(PersistedWritesTest, FailedWritesReportNothing) {
    engine::Preferences& prefs = engine::Preferences::instance();
    prefs.setInt("IsFirsttime", 1);  // read (there is no file yet), then changed
    // A folder where each file should be: neither write can succeed.
    fs::create_directory(saveFile());
    fs::create_directory(prefsFile());
    SaveData::Instance().Coins = 5;
    Zorv_SaveLoad::SaveProgress();
    EXPECT_FALSE(prefs.flush());
    EXPECT_TRUE(reported.empty());
    EXPECT_GE(log.count(engine::LogLevel::Error), 2);
}

}  // namespace
