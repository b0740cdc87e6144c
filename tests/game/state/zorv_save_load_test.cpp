#include "game/state/zorv_save_load.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "engine/core/log.hpp"
#include "engine/io/data_folder.hpp"
#include "support/temp_folder.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_test_support.hpp"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

constexpr const char* kNewGameFile = R"({
    "LevelsUnlocked": 1,
    "EventsUnlocked": 0,
    "SelectedAvatar": 0,
    "ProfileName": "",
    "ProfileCreated": false,
    "isSound": true,
    "isMusic": true,
    "isVibration": true,
    "isRightControls": true,
    "Coins": 0,
    "Players": [],
    "hashOfSaveData": "a527311678c314d3d08142032610802fcb027461695e57c125216fbe8d471196"
})";

class SaveLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::setOverride(temp.path());
        SaveData::Instance() = SaveData{};
    }
    void TearDown() override {
        engine::DataFolder::setOverride({});
        SaveData::Instance() = SaveData{};
    }

    fs::path file() const { return temp / "SavedGame.json"; }
    SaveData& record() { return SaveData::Instance(); }

    // The file's digest is the SHA-256 of its own text with the digest emptied.
    void expectSigned(const std::string& text) {
        const std::string digest = storedDigest(text);
        EXPECT_TRUE(std::regex_match(digest, std::regex("[0-9a-f]{64}"))) << digest;
        EXPECT_EQ(digest, expectedDigest(text)) << text;
        EXPECT_EQ(record().hashOfSaveData, digest);
    }

    TempFolder temp;
    engine::LogCapture log;
};

TEST_F(SaveLoadTest, FirstStartWritesTheNewGameFile) {
    Zorv_SaveLoad::LoadProgress();
    EXPECT_EQ(Zorv_SaveLoad::filePath, file().string());
    EXPECT_EQ(readText(file()), kNewGameFile);
    expectSigned(readText(file()));
    SaveData expected;
    expected.hashOfSaveData = storedDigest(kNewGameFile);
    EXPECT_EQ(record(), expected);
    EXPECT_TRUE(log.contains("New Game Creation Successful --> " + file().string()));
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
}

TEST_F(SaveLoadTest, HashGeneratorIsLowerCaseSha256) {
    EXPECT_EQ(Zorv_SaveLoad::HashGenerator(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // 0x01 and 0x00 bytes in this one show the leading zeros are kept.
    EXPECT_EQ(Zorv_SaveLoad::HashGenerator("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(SaveLoadTest, EverySavedFileCarriesTheDigestOfItsOwnText) {
    struct Case {
        const char* name;
        std::function<void(SaveData&)> change;
        std::string mustContain;
    };
    const std::vector<Case> cases = {
        {"new game", [](SaveData&) {}, "\"Players\": []"},
        {"players and settings",
         [](SaveData& s) {
             s.LevelsUnlocked = 7;
             s.Coins = 1250;
             s.isMusic = false;
             s.Players = {{"Rex", 40, 60, 80, false}, {"Mia", 100, 0, 5, true}};
         },
         "\"playerName\": \"Mia\""},
        // Raw UTF-8 bytes in the file, not \u escapes, so the digest covers those bytes.
        {"non-ASCII name",
         [](SaveData& s) { s.ProfileName = "\xC3\x89LODIE \xE6\x9D\xB1\xE4\xBA\xAC"; },
         "\"ProfileName\": \"\xC3\x89LODIE \xE6\x9D\xB1\xE4\xBA\xAC\""},
        {"quotes in a name", [](SaveData& s) { s.ProfileName = "A \"B\" \\ C"; },
         R"("ProfileName": "A \"B\" \\ C")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record() = SaveData{};
        c.change(record());
        Zorv_SaveLoad::SaveProgress();
        const std::string text = readText(file());
        expectSigned(text);
        EXPECT_NE(text.find(c.mustContain), std::string::npos) << text;
    }
}

TEST_F(SaveLoadTest, LoadOverwritesPresentMembersAndIgnoresOthers) {
    record().EventsUnlocked = 3;
    record().Players.assign(3, PlayerProps{"Old", 1, 1, 1, false});
    const std::string text = R"({"LevelsUnlocked": 4, "SelectedAvatar": -2147483648,
        "ProfileName": "\u00c5SA", "ProfileCreated": true, "isSound": false, "isMusic": true,
        "isVibration": false, "isRightControls": false, "Coins": 2147483647,
        "Players": [{"playerName": "Rex", "playerHealth": 40, "playerDamage": 60,
                     "playerRange": 80, "isLocked": false},
                    {"playerName": "Mia", "playerHealth": 10}],
        "Extra": {"Coins": 5}, "hashOfSaveData": "abc"})";
    writeText(file(), text);

    Zorv_SaveLoad::LoadProgress();

    SaveData expected("\xC3\x85SA", -2147483648, true, 4, 3, 2147483647, false, true, false, false,
                      {{"Rex", 40, 60, 80, false}, {"Mia", 10, 0, 0, true}});
    expected.hashOfSaveData = "abc";
    EXPECT_EQ(record(), expected);
    EXPECT_EQ(readText(file()), text);  // loading never rewrites
    EXPECT_TRUE(log.contains("Game Load Successful --> " + file().string()));
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
}

TEST_F(SaveLoadTest, AlteredDigestLoadsAndTheNextSaveFixesIt) {
    Zorv_SaveLoad::SaveProgress();
    std::string text =
        std::regex_replace(readText(file()), kDigestMember, "$1" + std::string(64, 'f') + "$3");
    text = std::regex_replace(text, std::regex("\"Coins\": 0"), "\"Coins\": 99");
    writeText(file(), text);

    Zorv_SaveLoad::LoadProgress();
    EXPECT_EQ(record().Coins, 99);
    EXPECT_EQ(record().hashOfSaveData, std::string(64, 'f'));
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);

    Zorv_SaveLoad::SaveProgress();
    expectSigned(readText(file()));
}

TEST_F(SaveLoadTest, TwoSavesInARowWriteTheSameBytes) {
    record().Players = {{"Rex", 1, 2, 3, false}};
    Zorv_SaveLoad::SaveProgress();
    const std::string first = readText(file());
    Zorv_SaveLoad::SaveProgress();
    EXPECT_EQ(readText(file()), first);
}

TEST_F(SaveLoadTest, DeleteRemovesTheFileAndLeavesTheRecord) {
    record().Coins = 50;
    Zorv_SaveLoad::SaveProgress();
    const SaveData before = record();
    Zorv_SaveLoad::DeleteProgress();
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(record(), before);
    Zorv_SaveLoad::DeleteProgress();  // nothing there: not an error
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SaveLoadTest, DamagedFileIsMovedAsideAndANewGameBegins) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut short", R"({"Coins": 5,)"},
        {"not an object", "[1, 2]"},
        {"empty", ""},
        {"bad UTF-8", "{\"ProfileName\": \"\xff\"}"},
        {"a folder", ""},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TempFolder folder;
        engine::DataFolder::setOverride(folder.path());
        const fs::path path = folder / "SavedGame.json";
        const bool isFolder = std::string_view(name) == "a folder";
        if (isFolder)
            fs::create_directory(path);
        else
            writeText(path, text);
        record() = SaveData{};
        record().Coins = 99;
        log.clear();

        Zorv_SaveLoad::LoadProgress();

        const auto errors = log.texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
        EXPECT_EQ(record().Coins, 0);
        EXPECT_EQ(readText(path), kNewGameFile);

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path() != path) aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                     std::regex(R"(SavedGame\.json\.corrupt-\d+)")))
            << aside[0];
        if (isFolder) {
            EXPECT_TRUE(fs::is_directory(aside[0]));
        } else {
            EXPECT_EQ(readText(aside[0]), text);
        }
    }
}

TEST_F(SaveLoadTest, WrongTypedMemberIsSkippedAndTheRestLoads) {
    const SaveData start("KEEP", 2, false, 1, 3, 7, false, true, true, true,
                         {{"Old", 1, 1, 1, false}});
    struct Case {
        std::string member;                       // the bad member's text in the file
        std::vector<std::string> warned;          // names the warnings must carry
        std::function<void(SaveData&)> expected;  // the record's change beyond LevelsUnlocked
    };
    const std::vector<Case> cases = {
        {R"("Coins": "lots")", {"\"Coins\""}, nullptr},
        {R"("Coins": 2147483648)", {"\"Coins\""}, nullptr},
        {R"("EventsUnlocked": -2147483649)", {"\"EventsUnlocked\""}, nullptr},
        {R"("Coins": 1.5)", {"\"Coins\""}, nullptr},
        {R"("isSound": 1)", {"\"isSound\""}, nullptr},
        {R"("ProfileName": null)", {"\"ProfileName\""}, nullptr},
        {R"("hashOfSaveData": 12)", {"\"hashOfSaveData\""}, nullptr},
        {R"("Players": {"playerName": "Rex"})", {"\"Players\""}, nullptr},
        // A broken entry keeps its place, so the entries after it stay with their characters.
        {R"("Players": [5, {"playerName": "B", "playerHealth": "x", "playerDamage": 3}])",
         {"\"Players[0]\"", "\"Players[1].playerHealth\""},
         [](SaveData& s) {
             s.Players = {PlayerProps{}, {"B", 0, 3, 0, true}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        record() = start;
        const std::string text = "{\"LevelsUnlocked\": 5, " + c.member + ", \"SelectedAvatar\": 4}";
        writeText(file(), text);
        log.clear();

        Zorv_SaveLoad::LoadProgress();

        SaveData expected = start;
        expected.LevelsUnlocked = 5;
        expected.SelectedAvatar = 4;
        if (c.expected) c.expected(expected);
        EXPECT_EQ(record(), expected);
        const auto warnings = log.texts(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), c.warned.size());
        for (size_t i = 0; i < warnings.size(); ++i)
            EXPECT_NE(warnings[i].find(c.warned[i]), std::string::npos) << warnings[i];
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_EQ(readText(file()), text);
    }
}

TEST_F(SaveLoadTest, FailedSaveKeepsTheRecordAndTheNextSaveTriesAgain) {
    Zorv_SaveLoad::SaveProgress();
    const std::string firstDigest = record().hashOfSaveData;
    record().Coins = 10;
    // Root ignores permissions; a folder where the file goes makes the rename fail.
    fs::remove(file());
    fs::create_directory(file());

    Zorv_SaveLoad::SaveProgress();
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
    EXPECT_EQ(record().hashOfSaveData, firstDigest);
    EXPECT_EQ(record().Coins, 10);
    EXPECT_EQ(entryCount(temp.path()), 1);  // no temp file left behind

    fs::remove(file());
    Zorv_SaveLoad::SaveProgress();
    const std::string text = readText(file());
    expectSigned(text);
    EXPECT_NE(record().hashOfSaveData, firstDigest);
    EXPECT_NE(text.find("\"Coins\": 10"), std::string::npos);
}

TEST_F(SaveLoadTest, FilePathFollowsTheDataFolder) {
    TempFolder other;
    Zorv_SaveLoad::SaveProgress();
    engine::DataFolder::setOverride(other.path());
    Zorv_SaveLoad::SaveProgress();
    EXPECT_EQ(Zorv_SaveLoad::filePath, (other / "SavedGame.json").string());
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_TRUE(fs::exists(other / "SavedGame.json"));
}

TEST(SaveDataTest, FullConstructorTakesItsArgumentsInOrder) {
    // One flag differs at a time, so two swapped flags cannot pass unnoticed.
    for (int off = 0; off < 4; ++off) {
        SCOPED_TRACE(off);
        const SaveData s("NAME", 2, true, 3, 4, 5, off != 0, off != 1, off != 2, off != 3,
                         {{"P", 1, 2, 3, false}});
        EXPECT_EQ(s.ProfileName, "NAME");
        EXPECT_EQ(s.SelectedAvatar, 2);
        EXPECT_TRUE(s.ProfileCreated);
        EXPECT_EQ(s.LevelsUnlocked, 3);
        EXPECT_EQ(s.EventsUnlocked, 4);
        EXPECT_EQ(s.Coins, 5);
        EXPECT_EQ(s.isSound, off != 0);
        EXPECT_EQ(s.isMusic, off != 1);
        EXPECT_EQ(s.isVibration, off != 2);
        EXPECT_EQ(s.isRightControls, off != 3);
        EXPECT_EQ(s.Players, (std::vector<PlayerProps>{{"P", 1, 2, 3, false}}));
        EXPECT_EQ(s.hashOfSaveData, "");
    }
}

}  // namespace
