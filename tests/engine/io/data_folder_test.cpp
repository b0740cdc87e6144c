/*
 * Checks how the data folder is chosen and how data from an older folder is brought over. An
 * override wins over the environment variable, which wins over a default built from XDG_DATA_HOME
 * or, failing that, HOME. The fixture saves those variables and puts them back around each test,
 * as they belong to the whole process. moveOldFolder takes both folders as arguments and returns
 * the one to use, so most move cases call it directly; the last test reaches the move through the
 * default path.
 */
#include "engine/io/data_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::DataFolder;
namespace fs = std::filesystem;

// Restores the environment and the override, which are process-wide.
class DataFolderTest : public ::testing::Test {
protected:
    // Only the override is cleared here. The variables keep their outside values, so a test sets
    // or unsets those its result depends on.
    void SetUp() override {
        saveEnv(DataFolder::kEnvVar, savedDataDir_);
        saveEnv("XDG_DATA_HOME", savedXdg_);
        saveEnv("HOME", savedHome_);
        DataFolder::setOverride({});
    }
    void TearDown() override {
        restoreEnv(DataFolder::kEnvVar, savedDataDir_);
        restoreEnv("XDG_DATA_HOME", savedXdg_);
        restoreEnv("HOME", savedHome_);
        DataFolder::setOverride({});
    }

    // The slot stays empty for a variable that is not set, which keeps that case apart from one
    // set to an empty string. The value is copied because a later setenv may invalidate the
    // pointer from getenv.
    static void saveEnv(const char* name, std::optional<std::string>& slot) {
        if (const char* value = std::getenv(name)) slot = value;
    }
    // A variable that was not set is removed again rather than set to an empty string, which
    // programs can tell apart.
    static void restoreEnv(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            ::setenv(name, slot->c_str(), 1);
        else
            ::unsetenv(name);
    }

    TempFolder temp;
    std::optional<std::string> savedDataDir_, savedXdg_, savedHome_;
};

TEST_F(DataFolderTest, OverrideBeatsEnvironmentBeatsSdlDefault) {
    ::setenv("XDG_DATA_HOME", (temp / "xdg").c_str(), 1);
    ::unsetenv(DataFolder::kEnvVar);
    EXPECT_EQ(DataFolder::path(), temp / "xdg" / "tidesprint");

    ::setenv(DataFolder::kEnvVar, (temp / "env").c_str(), 1);
    EXPECT_EQ(DataFolder::path(), temp / "env");

    DataFolder::setOverride(temp / "cli");
    EXPECT_EQ(DataFolder::path(), temp / "cli");

    // Clearing the override brings the environment back into force, so the earlier choice is not
    // kept.
    DataFolder::setOverride({});
    EXPECT_EQ(DataFolder::path(), temp / "env");
}

TEST_F(DataFolderTest, AnEmptyXdgDataHomeMeansTheDefault) {
    ::unsetenv(DataFolder::kEnvVar);
    ::setenv("HOME", temp.path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", "", 1);
    // The empty variable counts as unset, so the path is built under HOME.
    EXPECT_EQ(DataFolder::path(), temp / ".local" / "share" / "tidesprint");
}

TEST_F(DataFolderTest, CreatesMissingFolderAndJoinsNames) {
    DataFolder::setOverride(temp / "a" / "b");
    // The call to join is what creates the folder, both levels of it, so it has to come before the
    // check below.
    EXPECT_EQ(DataFolder::join("SavedGame.json"), temp / "a" / "b" / "SavedGame.json");
    EXPECT_TRUE(fs::is_directory(temp / "a" / "b"));
}

TEST_F(DataFolderTest, RelativeOverrideIsPinnedToTheWorkingFolderOfTheMoment) {
    const fs::path before = fs::current_path();
    fs::current_path(temp.path());
    DataFolder::setOverride("data");
    // The working folder is changed back before the path is read. If "data" were resolved only on
    // reading, it would end up under the earlier folder instead of temp.
    fs::current_path(before);
    EXPECT_EQ(DataFolder::path(), temp / "data");
}

TEST_F(DataFolderTest, TheOldFolderMovesOverOnceWhenTheNewOneIsEmpty) {
    // SDL makes the new folder as it names it, so "absent" and "empty" are one case.
    for (const bool newExists : {false, true}) {
        // A new folder for each pass, since the first pass has already moved its data.
        TempFolder home;
        const fs::path old = home / "Tide Sprint" / "tidesprint", current = home / "tidesprint";
        home.write("Tide Sprint/tidesprint/SavedGame.json", "{\"coins\": 12}");
        if (newExists) fs::create_directories(current);
        engine::LogCapture log;
        EXPECT_EQ(DataFolder::moveOldFolder(old, current), current);
        EXPECT_EQ(readText(current / "SavedGame.json"), "{\"coins\": 12}");
        EXPECT_FALSE(fs::exists(home / "Tide Sprint")) << "the empty organisation folder goes too";
        EXPECT_TRUE(log.contains("moved the data folder"));
        // A second start finds nothing left to move.
        EXPECT_EQ(DataFolder::moveOldFolder(old, current), current);
        EXPECT_EQ(readText(current / "SavedGame.json"), "{\"coins\": 12}");
    }
}

TEST_F(DataFolderTest, ANewFolderWithDataWinsAndTheOldOneIsLeftAlone) {
    temp.write("Tide Sprint/tidesprint/SavedGame.json", "old");
    temp.write("tidesprint/SavedGame.json", "new");
    // With data on both sides nothing is merged or overwritten; the new folder is simply the one
    // returned.
    EXPECT_EQ(DataFolder::moveOldFolder(temp / "Tide Sprint" / "tidesprint", temp / "tidesprint"),
              temp / "tidesprint");
    EXPECT_EQ(readText(temp / "tidesprint" / "SavedGame.json"), "new");
    EXPECT_EQ(readText(temp / "Tide Sprint" / "tidesprint" / "SavedGame.json"), "old");
}

TEST_F(DataFolderTest, AFailedMoveKeepsUsingTheOldFolderWithOneError) {
    temp.write("Tide Sprint/tidesprint/SavedGame.json", "old");
    temp.write("blocked", "a file where the new folder's parent should be");
    engine::LogCapture log;
    const fs::path old = temp / "Tide Sprint" / "tidesprint";
    // The parent of the new folder is a plain file, so the folder cannot be made there. Returning
    // the old path keeps the saved game in use.
    EXPECT_EQ(DataFolder::moveOldFolder(old, temp / "blocked" / "tidesprint"), old);
    EXPECT_EQ(readText(old / "SavedGame.json"), "old");
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("cannot move the data folder"));
}

TEST_F(DataFolderTest, TheDefaultFolderTakesOverTheOldOne) {
    ::setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
    ::unsetenv(DataFolder::kEnvVar);
    temp.write("Tide Sprint/tidesprint/SavedGame.json", "kept");
    // The default path looks for the old folder under the same XDG_DATA_HOME, so the first use of
    // join already finds the moved file.
    EXPECT_EQ(readText(DataFolder::join("SavedGame.json")), "kept");
    EXPECT_EQ(DataFolder::path(), temp / "tidesprint");
}

}  // namespace
