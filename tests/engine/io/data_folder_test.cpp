#include "engine/io/data_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_folder.hpp"

namespace {

using engine::DataFolder;
namespace fs = std::filesystem;

// Restores the environment and the override, which are process-wide.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        saveEnv(DataFolder::kEnvVar, savedDataDir_);
        saveEnv("XDG_DATA_HOME", savedXdg_);
        DataFolder::setOverride({});
    }
    void TearDown() override {
        restoreEnv(DataFolder::kEnvVar, savedDataDir_);
        restoreEnv("XDG_DATA_HOME", savedXdg_);
        DataFolder::setOverride({});
    }

    static void saveEnv(const char* name, std::optional<std::string>& slot) {
        if (const char* value = std::getenv(name)) slot = value;
    }
    static void restoreEnv(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            ::setenv(name, slot->c_str(), 1);
        else
            ::unsetenv(name);
    }

    TempFolder temp;
    std::optional<std::string> savedDataDir_, savedXdg_;
};

TEST_F(DataFolderTest, OverrideBeatsEnvironmentBeatsSdlDefault) {
    ::setenv("XDG_DATA_HOME", (temp / "xdg").c_str(), 1);
    ::unsetenv(DataFolder::kEnvVar);
    EXPECT_EQ(DataFolder::path(), temp / "xdg" / "Tide Sprint" / "tidesprint");

    ::setenv(DataFolder::kEnvVar, (temp / "env").c_str(), 1);
    EXPECT_EQ(DataFolder::path(), temp / "env");

    DataFolder::setOverride(temp / "cli");
    EXPECT_EQ(DataFolder::path(), temp / "cli");

    DataFolder::setOverride({});
    EXPECT_EQ(DataFolder::path(), temp / "env");
}

TEST_F(DataFolderTest, CreatesMissingFolderAndJoinsNames) {
    DataFolder::setOverride(temp / "a" / "b");
    EXPECT_EQ(DataFolder::join("SavedGame.json"), temp / "a" / "b" / "SavedGame.json");
    EXPECT_TRUE(fs::is_directory(temp / "a" / "b"));
}

TEST_F(DataFolderTest, RelativeOverrideIsPinnedToTheWorkingFolderOfTheMoment) {
    const fs::path before = fs::current_path();
    fs::current_path(temp.path());
    DataFolder::setOverride("data");
    fs::current_path(before);
    EXPECT_EQ(DataFolder::path(), temp / "data");
}

}  // namespace
