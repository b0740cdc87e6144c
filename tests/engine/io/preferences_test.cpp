/*
 * Checks a typed key and value store that lives in memory and is written to preferences.json on
 * save. Setters and deleteKey change only the memory; reload drops it and reads the file again,
 * which is how the tests prove what was really written. The store is one instance for the whole
 * process, so the fixture points it at a temp folder for each test and releases it afterwards.
 * Damaged files, values of unsupported types and failed saves are reported through the log without
 * losing usable values.
 */
#include "engine/io/preferences.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/io/data_folder.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::Preferences;
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { prefs.setFolder(temp.path()); }
    // An empty folder makes the store follow the data folder again, so it no longer points into
    // this test's temp folder.
    void TearDown() override { prefs.setFolder({}); }

    Preferences& prefs = Preferences::instance();
    TempFolder temp;
};

TEST_F(PreferencesTest, SavedValuesComeBackWithTheirTypes) {
    prefs.setInt("IsFirsttime", 1);
    // The lowest int has to be computed, because 2147483648 alone does not fit an int.
    prefs.setInt("big", -2147483647 - 1);
    prefs.setFloat("volume", 0.1f);
    prefs.setString("MY_REWARD_KEY", "d\xC3\xA9j\xC3\xA0 \"quoted\"");
    ASSERT_TRUE(prefs.save());

    prefs.reload();
    EXPECT_EQ(prefs.getInt("IsFirsttime"), 1);
    EXPECT_EQ(prefs.getInt("big"), -2147483647 - 1);
    // The comparison is exact: the short text 0.1 has to parse back to the very same float.
    EXPECT_EQ(prefs.getFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.getString("MY_REWARD_KEY"), "d\xC3\xA9j\xC3\xA0 \"quoted\"");
    // A float is written as its shortest text, so the file stays readable.
    EXPECT_NE(readText(temp / "preferences.json").find("\"volume\": 0.1\n"), std::string::npos);
}

TEST_F(PreferencesTest, GetOfAnotherTypeOrMissingKeyGivesTheFallback) {
    prefs.setInt("n", 3);
    prefs.setFloat("f", 2.0f);
    prefs.setString("s", "7");
    EXPECT_EQ(prefs.getInt("missing", 42), 42);
    // Nothing is converted between types: the int 3 does not become "3", nor the string "7" below
    // the int 7.
    EXPECT_EQ(prefs.getString("n", "x"), "x");
    EXPECT_EQ(prefs.getInt("f", -1), -1);
    EXPECT_EQ(prefs.getFloat("n", 0.5f), 0.5f);
    EXPECT_EQ(prefs.getInt("s", -1), -1);

    // A whole-number float must stay a float through the file.
    ASSERT_TRUE(prefs.save());
    // Written as a bare 2, the value would come back as an int and getFloat would give its
    // default, so the file has to show that it is a float.
    prefs.reload();
    EXPECT_EQ(prefs.getFloat("f"), 2.0f);
    EXPECT_EQ(prefs.getInt("f", -1), -1);
}

TEST_F(PreferencesTest, DeleteAndUnsavedChangesStayOutOfTheFile) {
    prefs.setInt("kept", 1);
    prefs.setInt("gone", 2);
    ASSERT_TRUE(prefs.save());
    prefs.deleteKey("gone");
    EXPECT_FALSE(prefs.hasKey("gone"));
    // The first save put "gone" in the file; this one has to write the file without it, or the
    // reload below would bring it back.
    ASSERT_TRUE(prefs.save());

    prefs.setInt("unsaved", 3);
    prefs.reload();
    EXPECT_TRUE(prefs.hasKey("kept"));
    EXPECT_FALSE(prefs.hasKey("gone"));
    EXPECT_FALSE(prefs.hasKey("unsaved"));
}

TEST_F(PreferencesTest, FollowsTheDataFolderUnlessPointedElsewhere) {
    TempFolder data;
    engine::DataFolder::setOverride(data.path());
    // The fixture has pointed the store at its own folder, so that has to be undone before the
    // override can show.
    prefs.setFolder({});
    EXPECT_EQ(prefs.filePath(), data / "preferences.json");
    prefs.setInt("x", 1);
    ASSERT_TRUE(prefs.save());
    EXPECT_TRUE(fs::exists(data / "preferences.json"));
    // The override belongs to the whole process and this fixture's TearDown does not clear it, so
    // the test does.
    engine::DataFolder::setOverride({});
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The text breaks off after the comma, as a half-written file would.
    writeText(temp / "preferences.json", "{\"IsFirsttime\": 1,");
    engine::LogCapture log;
    prefs.reload();
    EXPECT_FALSE(prefs.hasKey("IsFirsttime"));
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains((temp / "preferences.json").string()));
    EXPECT_FALSE(fs::exists(temp / "preferences.json"));
    EXPECT_EQ(entryCount(temp.path()), 1);  // the damaged copy

    prefs.setInt("IsFirsttime", 0);
    ASSERT_TRUE(prefs.save());
    prefs.reload();
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs.getInt("IsFirsttime", -1), 0);
}

TEST_F(PreferencesTest, UnsupportedValuesAreSkippedOthersLoad) {
    writeText(temp / "preferences.json",
              R"({"flag": true, "list": [1], "huge": 4294967296, "ok": 5, "name": "x"})");
    engine::LogCapture log;
    prefs.reload();
    EXPECT_EQ(prefs.getInt("ok"), 5);
    EXPECT_EQ(prefs.getString("name"), "x");
    // 4294967296 is 2 to the power of 32, too large for an int; cut down to 32 bits it would pass
    // for 0. Each skipped key is named in the log.
    for (const char* key : {"flag", "list", "huge"}) {
        EXPECT_FALSE(prefs.hasKey(key)) << key;
        EXPECT_TRUE(log.contains("\"" + std::string(key) + "\"")) << key;
    }
    // The file is valid JSON, so it stays where it is; only a file that cannot be parsed is moved
    // aside.
    EXPECT_TRUE(fs::exists(temp / "preferences.json"));
}

TEST_F(PreferencesTest, FailedSaveIsAnErrorAndKeepsTheValues) {
    prefs.setInt("x", 9);
    // A folder under the file's name makes the save fail even for root.
    fs::create_directory(temp / "preferences.json");
    engine::LogCapture log;
    auto saved = prefs.save();
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find("preferences.json"), std::string::npos);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_EQ(prefs.getInt("x"), 9);
}

}  // namespace

namespace {

TEST_F(PreferencesTest, TemporaryFilesOfInterruptedSavesGoWhenTheFileIsRead) {
    prefs.setInt("n", 3);
    ASSERT_TRUE(prefs.save());
    // The leftover holds broken JSON for the same key, so the value read below also shows that it
    // was never taken for the real file.
    writeText(temp / ".preferences.json.tmp-Q1w2E3", "{ \"n\": ");
    prefs.reload();
    EXPECT_FALSE(fs::exists(temp / ".preferences.json.tmp-Q1w2E3"));
    EXPECT_EQ(prefs.getInt("n"), 3);
}

}  // namespace
