/*
 * Checks how progress travels between the shared SaveData record and SavedGame.json: what a load
 * takes, corrects or turns away, what a save writes and signs, and what is left on disk when
 * either fails. The fixture points the data folder at a temporary one; its tests prepare a record
 * or a file, call Zorv_SaveLoad, then compare the record, the file's text and the captured log.
 * Tables of bad files take a fresh folder for each row, so one row's leftovers cannot count in the
 * next. The closing tests need no save file: they hold the load limits against the scene assets
 * and check the constructor's argument order.
 */
#include "game/state/zorv_save_load.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/log.hpp"
#include "engine/io/data_folder.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_test_support.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// Compared as a whole string, so member order, four-space indent and the lack of a final newline
// all count. A changed default or a new member alters the text before the digest, and then the
// digest here has to change too.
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
    // Runs while temp still exists, so the override is gone before the folder object is. The
    // record is shared by the whole process and would otherwise carry this test's values into the
    // next one.
    void TearDown() override {
        engine::DataFolder::setOverride({});
        SaveData::Instance() = SaveData{};
    }

    fs::path file() const { return temp / "SavedGame.json"; }
    SaveData& record() { return SaveData::Instance(); }

    // The file's digest is the SHA-256 of its own text with the digest emptied.
    void expectSigned(const std::string& text) {
        const std::string digest = storedDigest(text);
        // regex_match has to cover the whole string: 32 bytes of SHA-256 make exactly 64 hex
        // digits, in lower case.
        EXPECT_TRUE(std::regex_match(digest, std::regex("[0-9a-f]{64}"))) << digest;
        EXPECT_EQ(digest, expectedDigest(text)) << text;
        // The record must hold the digest of the file as well, so call this only while the record
        // still belongs to the text passed in, such as right after a save.
        EXPECT_EQ(record().hashOfSaveData, digest);
    }

    TempFolder temp;
    // Counts run over the whole test, so the tables call log.clear() before the step whose
    // messages they count.
    engine::LogCapture log;
};

TEST_F(SaveLoadTest, FirstStartWritesTheNewGameFile) {
    Zorv_SaveLoad::LoadProgress();
    EXPECT_EQ(Zorv_SaveLoad::filePath, file().string());
    EXPECT_EQ(readText(file()), kNewGameFile);
    expectSigned(readText(file()));
    // A default record plus the file's digest: starting a new game leaves no other trace in
    // memory.
    SaveData expected;
    expected.hashOfSaveData = storedDigest(kNewGameFile);
    EXPECT_EQ(record(), expected);
    EXPECT_TRUE(log.contains("New Game Creation Successful --> " + file().string()));
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
}

// Fixed digests test the function by itself, with no file or record involved.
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
        // Each row changes a default record, so the players of one row do not turn up in the next.
        record() = SaveData{};
        c.change(record());
        Zorv_SaveLoad::SaveProgress();
        const std::string text = readText(file());
        expectSigned(text);
        EXPECT_NE(text.find(c.mustContain), std::string::npos) << text;
    }
}

TEST_F(SaveLoadTest, LoadOverwritesPresentMembersAndKeepsOthersForTheNextSave) {
    // EventsUnlocked is missing from the file and must stay 3. Players is present, so its two
    // entries replace these three instead of joining them.
    record().EventsUnlocked = 3;
    record().Players.assign(3, PlayerProps{"Old", 1, 1, 1, false});
    // SelectedAvatar and Coins sit on the two ends of the 32-bit range and must arrive unchanged.
    // The Coins inside Extra belongs to another object and must not reach the record's own Coins.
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
    // Taken over as it stands, although "abc" does not have the form of a SHA-256 digest.
    expected.hashOfSaveData = "abc";
    expected.laterMembers = R"({"Extra":{"Coins":5}})";  // kept for the next save to write back
    EXPECT_EQ(record(), expected);
    EXPECT_EQ(readText(file()), text);  // loading never rewrites
    EXPECT_TRUE(log.contains("Game Load Successful --> " + file().string()));
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
}

TEST_F(SaveLoadTest, AlteredDigestLoadsAndTheNextSaveFixesIt) {
    Zorv_SaveLoad::SaveProgress();
    // $1 and $3 put back the text around the digest, so only its value changes. The filler being a
    // letter matters: a digit straight after $1 could be read as part of a two-digit group number.
    std::string text =
        std::regex_replace(readText(file()), kDigestMember, "$1" + std::string(64, 'f') + "$3");
    // Raising Coins from 0 to 99 changes the signed text as well, so the digest of the first save
    // would not fit this file either.
    text = std::regex_replace(text, std::regex("\"Coins\": 0"), "\"Coins\": 99");
    writeText(file(), text);

    Zorv_SaveLoad::LoadProgress();
    EXPECT_EQ(record().Coins, 99);
    EXPECT_EQ(record().hashOfSaveData, std::string(64, 'f'));
    EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);

    // The save works out the digest from the new text; the row of f's now in the record must not
    // find its way into the file.
    Zorv_SaveLoad::SaveProgress();
    expectSigned(readText(file()));
}

TEST_F(SaveLoadTest, TwoSavesInARowWriteTheSameBytes) {
    record().Players = {{"Rex", 1, 2, 3, false}};
    Zorv_SaveLoad::SaveProgress();
    const std::string first = readText(file());
    // The record now holds the first save's digest. If that value went into the hashed text
    // instead of an emptied one, the digest would differ from save to save.
    Zorv_SaveLoad::SaveProgress();
    EXPECT_EQ(readText(file()), first);
}

TEST_F(SaveLoadTest, DeleteRemovesTheFileAndLeavesTheRecord) {
    record().Coins = 50;
    Zorv_SaveLoad::SaveProgress();
    // Copied after the save, so it includes the new digest. Deleting touches the disk alone: the
    // 50 coins stay in memory and a later save would write them again.
    const SaveData before = record();
    Zorv_SaveLoad::DeleteProgress();
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(record(), before);
    Zorv_SaveLoad::DeleteProgress();  // nothing there: not an error
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(SaveLoadTest, DamagedFileIsMovedAsideAndANewGameBegins) {
    // For the folder row the text is unused; the name decides below what gets created at the
    // save's path.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut short", R"({"Coins": 5,)"},
        {"not an object", "[1, 2]"},
        {"empty", ""},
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
        // A value the load has to clear: after a damaged file the record starts from the defaults
        // and does not keep what was in memory.
        record().Coins = 99;
        log.clear();

        Zorv_SaveLoad::LoadProgress();

        const auto errors = log.texts(LogLevel::Error);
        // ASSERT rather than EXPECT, since errors[0] below would read past the end of an empty
        // list.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
        EXPECT_EQ(record().Coins, 0);
        // The name is free again after the move, and the new game's file is written there at once,
        // during the load.
        EXPECT_EQ(readText(path), kNewGameFile);

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.path() != path) aside.push_back(entry.path());
        // Exactly one other entry: the damaged original under its new name, and no temporary file
        // from writing the new game.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                     std::regex(R"(SavedGame\.json\.corrupt-\d+)")))
            << aside[0];
        // What was moved keeps its kind and content: a folder is still a folder, and a file still
        // has the same bytes, even when it was empty.
        if (isFolder) {
            EXPECT_TRUE(fs::is_directory(aside[0]));
        } else {
            EXPECT_EQ(readText(aside[0]), text);
        }
    }
}

// The copies "<file>.corrupt-<time>" beside the save file.
std::vector<fs::path> copiesAside(const fs::path& folder) {
    // Directory order is unspecified, so callers may rely on the number of copies, and on
    // copies[0] only once they know there is exactly one.
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("SavedGame.json.corrupt-"))
            copies.push_back(entry.path());
    return copies;
}

TEST_F(SaveLoadTest, WhatALoadCannotTakeAsItIsIsWarnedAndTheOriginalKeptBeforeTheNextSave) {
    // Coins 7, sound off, the name KEEP and one player all differ from a new game's values, so a
    // member that was left alone can be told from one reset to its default.
    const SaveData start("KEEP", 2, false, 1, 3, 7, false, true, true, true,
                         {{"Old", 1, 1, 1, false}});
    const std::string longName(100000, 'N');
    struct Case {
        std::string member;                       // the member's text in the file
        // Compared by position and by number: an extra warning fails the row just as a missing one
        // does. An empty list means the member loads without complaint.
        std::vector<std::string> warned;          // what the warnings must say, in order
        // Null when the bad member must leave the record as it was.
        std::function<void(SaveData&)> expected;  // the record's change beyond SelectedAvatar
    };
    // Two rules run through the rows. A value of the wrong type is not loaded and the old one
    // stays: "lots" leaves Coins at 7. An integer outside its range is loaded as the nearest
    // bound: 999 levels become 30, -5 coins become 0. 2147483648 is one more than a 32-bit int can
    // hold, so it must be read in a wider type before it is limited, or it could not end at
    // 2147483647.
    const std::vector<Case> cases = {
        {R"("Coins": 9)", {}, [](SaveData& s) { s.Coins = 9; }},
        {R"("Coins": "lots")",
         {R"("Coins" is not an integer (string); not loaded, it stays 7)"},
         nullptr},
        {R"("Coins": 1.5)",
         {R"("Coins" is not an integer (number); not loaded, it stays 7)"},
         nullptr},
        {R"("Coins": -5)",
         {R"("Coins" -5 is outside 0 to 2147483647; loaded as 0)"},
         [](SaveData& s) { s.Coins = 0; }},
        {R"("Coins": 2147483648)",
         {R"("Coins" 2147483648 is outside 0 to 2147483647; loaded as 2147483647)"},
         [](SaveData& s) { s.Coins = 2147483647; }},
        {R"("LevelsUnlocked": -1)",
         {R"("LevelsUnlocked" -1 is outside 1 to 30; loaded as 1)"},
         [](SaveData& s) { s.LevelsUnlocked = 1; }},
        {R"("LevelsUnlocked": 999)",
         {R"("LevelsUnlocked" 999 is outside 1 to 30; loaded as 30)"},
         [](SaveData& s) { s.LevelsUnlocked = 30; }},
        {R"("EventsUnlocked": -2147483649)",
         {R"("EventsUnlocked" -2147483649 is outside 0 to 4; loaded as 0)"},
         [](SaveData& s) { s.EventsUnlocked = 0; }},
        {R"("EventsUnlocked": 5)",
         {R"("EventsUnlocked" 5 is outside 0 to 4; loaded as 4)"},
         [](SaveData& s) { s.EventsUnlocked = 4; }},
        {R"("isSound": 1)",
         {R"("isSound" is not true or false (number); not loaded, it stays false)"},
         nullptr},
        {R"("ProfileName": null)",
         {R"("ProfileName" is not a string (null); not loaded, it stays "KEEP")"},
         nullptr},
        // Held to what the name field keeps: 14 characters (not bytes), no control characters.
        {"\"ProfileName\": \"" + longName + "\"",
         {R"(loaded as "NNNNNNNNNNNNNN")"},
         [](SaveData& s) { s.ProfileName = "NNNNNNNNNNNNNN"; }},
        {R"("ProfileName": "A\u0000B\nC\u001b[2J")",
         {R"(loaded as "ABC[2J")"},
         [](SaveData& s) { s.ProfileName = "ABC[2J"; }},
        {"\"ProfileName\": \"\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89"
         "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\"",
         {"loaded as"},
         [](SaveData& s) {
             // The file has fifteen of these two-byte letters and fourteen stay, which is 28
             // bytes. A limit counted in bytes would have kept seven.
             s.ProfileName.clear();
             for (int i = 0; i < 14; ++i) s.ProfileName += "\xC3\x89";
         }},
        // One stray byte costs that character, not the progress.
        {"\"ProfileName\": \"AB\xff\", \"Coins\": 40",
         {"bytes that are not UTF-8 were read as U+FFFD"},
         [](SaveData& s) {
             // EF BF BD is U+FFFD in UTF-8. It takes the place of the single byte FF, and the
             // Coins member after it still loads as 40.
             s.ProfileName = "AB\xEF\xBF\xBD";
             s.Coins = 40;
         }},
        {R"("hashOfSaveData": 12)", {R"("hashOfSaveData" is not a string (number))"}, nullptr},
        {R"("Players": {"playerName": "Rex"})",
         {R"("Players" is not an array (object); not loaded, it stays 1 entry)"},
         nullptr},
        // A broken entry keeps its place, so the entries after it stay with their characters.
        {R"("Players": [5, {"playerName": "B", "playerHealth": "x", "playerDamage": 3}])",
         {R"("Players[0]" is not an object)",
          R"("Players[1].playerHealth" is not a 32-bit integer (string); not loaded, it stays 0)"},
         [](SaveData& s) {
             // The 5 becomes a default entry at index 0, so B stays at index 1. B keeps its damage
             // of 3, while the unreadable health stays at a new entry's 0.
             s.Players = {PlayerProps{}, {"B", 0, 3, 0, true}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member.substr(0, 80));
        TempFolder folder;
        engine::DataFolder::setOverride(folder.path());
        const fs::path path = folder / "SavedGame.json";
        record() = start;
        // SelectedAvatar stands after the tested member and changes from 2 to 4, which shows that
        // the load went on past the problem.
        const std::string text = "{" + c.member + ", \"SelectedAvatar\": 4}";
        writeText(path, text);
        log.clear();

        Zorv_SaveLoad::LoadProgress();

        SaveData expected = start;
        expected.SelectedAvatar = 4;
        if (c.expected) c.expected(expected);
        EXPECT_EQ(record(), expected);
        const auto warnings = log.texts(LogLevel::Warning);
        // Must stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(warnings.size(), c.warned.size());
        for (size_t i = 0; i < warnings.size(); ++i) {
            EXPECT_NE(warnings[i].find(c.warned[i]), std::string::npos) << warnings[i];
            EXPECT_NE(warnings[i].find(path.string()), std::string::npos) << warnings[i];
        }
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_EQ(readText(path), text);  // loading never writes
        // A load that drops something only warns; the copy is not made until a save is about to
        // replace the original.
        EXPECT_TRUE(copiesAside(folder.path()).empty());

        // The first save that drops something keeps the original beside it, once.
        log.clear();
        Zorv_SaveLoad::SaveProgress();
        // The second save finds a file the game wrote itself, so it must not add another copy.
        Zorv_SaveLoad::SaveProgress();
        expectSigned(readText(path));
        const auto copies = copiesAside(folder.path());
        // A file that loaded in full has nothing to lose, so saving over it makes no copy and no
        // warning.
        if (c.warned.empty()) {
            EXPECT_TRUE(copies.empty());
            EXPECT_EQ(log.count(LogLevel::Warning), 0);
        } else {
            ASSERT_EQ(copies.size(), 1u);
            // The copy has the text from before the load, including the member that was dropped or
            // limited.
            EXPECT_EQ(readText(copies[0]), text);
            EXPECT_TRUE(log.contains("the original is kept as " + copies[0].string()));
        }
        EXPECT_EQ(log.count(LogLevel::Error), 0);
    }
}

TEST_F(SaveLoadTest, ASaveFileThatCannotBeReadIsLeftAloneAndNeverSavedOver) {
    struct Case {
        const char* name;
        // Receives a path where nothing exists yet and creates the awkward entry there.
        std::function<void(const fs::path&)> make;
        std::string problem;
    };
    // The link's target is its own file name, so following it never ends. The pipe has no writer:
    // an ordinary blocking open for reading would wait for ever, so the load has to notice the
    // kind of entry without getting stuck on it.
    const std::vector<Case> cases = {
        {"a link loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "Too many levels of symbolic links"},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        engine::DataFolder::setOverride(folder.path());
        const fs::path path = folder / "SavedGame.json";
        c.make(path);
        // symlink_status looks at the entry itself. fs::status would try to follow the link loop
        // and could not report a link.
        const auto type = fs::symlink_status(path).type();
        record() = SaveData{};
        record().Coins = 99;
        log.clear();

        Zorv_SaveLoad::LoadProgress();
        const auto errors = log.texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
        // Unlike a damaged file, an unreadable one is not moved aside, so the new game has no file
        // of its own yet.
        EXPECT_EQ(record().Coins, 0);  // a new game, in memory only

        record().Coins = 120;  // a race won meanwhile
        Zorv_SaveLoad::SaveProgress();
        // Refused like the first, but silently: the warning count below stays at 1 over both
        // saves.
        Zorv_SaveLoad::SaveProgress();
        EXPECT_EQ(fs::symlink_status(path).type(), type);
        EXPECT_EQ(entryCount(folder.path()), 1);     // nothing moved aside, no temp file
        EXPECT_EQ(log.count(LogLevel::Warning), 1);  // the first refused save says so
        // Still the one error from the load; a refused save counts as a warning, not as another
        // error.
        EXPECT_EQ(log.count(LogLevel::Error), 1);

        // A reset from the menu deletes the entry itself; saves work again.
        Zorv_SaveLoad::DeleteProgress();
        // Deleting left the record alone, so the 120 coins won while saves were refused reach the
        // disk now.
        Zorv_SaveLoad::SaveProgress();
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_NE(readText(path).find("\"Coins\": 120"), std::string::npos);
    }
}

// The sweep goes by name: a dot, the save's file name, ".tmp-" and a suffix. Content does not
// matter, so the half-written file and the empty one both go, while the save itself and an
// unrelated file stay.
TEST_F(SaveLoadTest, TemporaryFilesOfInterruptedSavesGoAtLoad) {
    Zorv_SaveLoad::SaveProgress();
    writeText(temp / ".SavedGame.json.tmp-a1B2c3", "half a sa");
    writeText(temp / ".SavedGame.json.tmp-zzzzzz", "");
    writeText(temp / "notes.txt", "mine");
    Zorv_SaveLoad::LoadProgress();
    EXPECT_FALSE(fs::exists(temp / ".SavedGame.json.tmp-a1B2c3"));
    EXPECT_FALSE(fs::exists(temp / ".SavedGame.json.tmp-zzzzzz"));
    EXPECT_TRUE(fs::exists(temp / "notes.txt"));
    EXPECT_TRUE(fs::exists(file()));
}

TEST_F(SaveLoadTest, FailedSaveKeepsTheRecordAndTheNextSaveTriesAgain) {
    Zorv_SaveLoad::SaveProgress();
    // Kept to show that the record's digest moves only with a successful write.
    const std::string firstDigest = record().hashOfSaveData;
    record().Coins = 10;
    // Root ignores permissions; a folder where the file goes makes the rename fail.
    fs::remove(file());
    // A regular file cannot be renamed over a folder, so the save gets as far as its last step and
    // fails there.
    fs::create_directory(file());

    Zorv_SaveLoad::SaveProgress();
    const auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
    // The record must go on naming the last digest that reached the disk, while the 10 coins stay
    // in memory for the next try.
    EXPECT_EQ(record().hashOfSaveData, firstDigest);
    EXPECT_EQ(record().Coins, 10);
    // The one entry is the blocking folder itself.
    EXPECT_EQ(entryCount(temp.path()), 1);  // no temp file left behind

    // Works on a folder only while it is empty, which it is because the failed save put nothing
    // inside.
    fs::remove(file());
    Zorv_SaveLoad::SaveProgress();
    const std::string text = readText(file());
    expectSigned(text);
    // Coins went from 0 to 10 between the two successful saves, so their digests have to differ.
    EXPECT_NE(record().hashOfSaveData, firstDigest);
    EXPECT_NE(text.find("\"Coins\": 10"), std::string::npos);
}

TEST_F(SaveLoadTest, FilePathFollowsTheDataFolder) {
    TempFolder other;
    Zorv_SaveLoad::SaveProgress();
    engine::DataFolder::setOverride(other.path());
    Zorv_SaveLoad::SaveProgress();
    // The path is worked out again for the second save instead of being kept from the first. The
    // first folder's file stays where it was; changing folders moves nothing.
    EXPECT_EQ(Zorv_SaveLoad::filePath, (other / "SavedGame.json").string());
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_TRUE(fs::exists(other / "SavedGame.json"));
}

// The loader's bounds follow the shipped scenes: the race's levels, the level selection's lists
// and the name field.
TEST(SaveDataTest, LoadBoundsMatchTheScenes) {
    std::map<std::string, size_t> lists;
    std::vector<int> nameLimits;
    // A std::function, since the lambda calls itself by name and therefore has to capture walk by
    // reference. It visits the whole tree, so the lists are found however deep a scene nests them.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            for (const char* key :
                 {"normalLevelProps", "specialLevelProps", "gameplay_Level_Props"})
                if (auto it = node.find(key); it != node.end() && it->is_array())
                    lists[key] = it->size();
            if (node.value("type", "") == "InputField" && node.contains("characterLimit"))
                nameLimits.push_back(node["characterLimit"].get<int>());
        }
        // True for objects and arrays alike; looping over an object gives its values, so both are
        // walked the same way. Plain values end the recursion.
        if (node.is_structured())
            for (const auto& child : node) walk(child);
    };
    const fs::path scenes = fs::path(TIDESPRINT_SOURCE_ASSETS) / "scenes";
    // The three scenes add to the same lists and nameLimits, so the checks below see them
    // together.
    walk(nlohmann::json::parse(readText(scenes / "level_selection.json")));
    walk(nlohmann::json::parse(readText(scenes / "main_menu.json")));
    walk(nlohmann::json::parse(readText(scenes / "gameplay.json")));
    // operator[] gives 0 for a list that was never found, so a renamed key in the scenes shows up
    // as a wrong size.
    EXPECT_EQ(lists["gameplay_Level_Props"], size_t(SaveData::kLevelCount));
    EXPECT_EQ(lists["normalLevelProps"], size_t(SaveData::kLevelCount));
    EXPECT_EQ(lists["specialLevelProps"], size_t(SaveData::kEventCount));
    // Compares the whole vector: a second input field with a limit in these scenes would fail
    // here, even if its limit were the same.
    EXPECT_EQ(nameLimits, std::vector<int>{SaveData::kProfileNameLimit});
}

TEST(SaveDataTest, FullConstructorTakesItsArgumentsInOrder) {
    // One flag differs at a time, so two swapped flags cannot pass unnoticed.
    for (int off = 0; off < 4; ++off) {
        SCOPED_TRACE(off);
        // off picks the one flag that is false: with off at 1, sound, vibration and right controls
        // are true and music is false. The numbers 2, 3, 4 and 5 all differ, so swapped integers
        // show up as well.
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
