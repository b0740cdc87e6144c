/*
 * Runs the save command in-process on a temporary folder and checks its exit codes, its printed
 * text and what is left on disk. The tests put a save there through Zorv_SaveLoad or as raw text,
 * call the command, then compare the file with what was written. Exit code 0 means success, 1 a
 * save that show or verify rejects, and 2 a wrong call. The SaveData instance and the data folder
 * override outlive a single test, so the fixture resets them.
 */
#include "app/save_command.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <regex>
#include <sstream>

#include "app/analytics_command.hpp"
#include "engine/io/data_folder.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_test_support.hpp"
#include "game/state/zorv_save_load.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

class SaveCommandTest : public ::testing::Test {
protected:
    void SetUp() override { SaveData::Instance() = SaveData{}; }
    void TearDown() override {
        engine::DataFolder::setOverride({});
        SaveData::Instance() = SaveData{};
    }

    // Empties both streams first, so the checks after a call see that call's output alone. The
    // folder option goes last, behind whatever arguments the test gave.
    int run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        args.push_back("--data-dir");
        args.push_back(temp.path().string());
        return runSaveCommand(args, out, err);
    }
    fs::path file() const { return temp / "SavedGame.json"; }

    // Signs text the long way: the digest of the text with an empty digest value.
    static std::string signedText(const std::string& unsignedText) {
        // The digest is taken while the member's value is still empty, and only then filled in.
        // The text must contain the member without a space after the colon: otherwise rfind gives
        // npos and replace throws std::out_of_range.
        const std::string digest = sha256Hex(unsignedText);
        std::string text = unsignedText;
        const std::string empty = "\"hashOfSaveData\":\"\"";
        const size_t at = text.rfind(empty);
        text.replace(at, empty.size(), "\"hashOfSaveData\":\"" + digest + "\"");
        return text;
    }

    TempFolder temp;
    std::ostringstream out, err;
};

TEST_F(SaveCommandTest, VerifyAcceptsOnlyAMatchingDigest) {
    struct Case {
        const char* name;
        std::function<std::string()> file;  // makes the file's text
        int exitCode;
    };
    // Starts from default data each time, so one case's change does not reach the next. The
    // override makes SaveProgress write the same file that run reads.
    auto saved = [this](std::function<void(SaveData&)> change) {
        SaveData::Instance() = SaveData{};
        change(SaveData::Instance());
        engine::DataFolder::setOverride(temp.path());
        Zorv_SaveLoad::SaveProgress();
        return readText(file());
    };
    const std::vector<Case> cases = {
        {"as saved", [&] { return saved([](SaveData&) {}); }, 0},
        {"non-ASCII name",
         [&] { return saved([](SaveData& s) { s.ProfileName = "\xC3\x89LODIE"; }); }, 0},
        // A value that reads like the key must not be taken for the digest member.
        {"name is the key's text",
         [&] { return saved([](SaveData& s) { s.ProfileName = "hashOfSaveData"; }); }, 0},
        // The rule is about the text as written, whatever its layout.
        {"compact layout with a nested look-alike",
         [] {
             return signedText(R"({"LevelsUnlocked":2,"Players":[{"hashOfSaveData":"x"}],)"
                               R"("Coins":5,"hashOfSaveData":""})");
         },
         0},
        {"coins edited",
         [&] {
             // Relies on a fresh save spelling the member with one space and a zero. Were the
             // layout to change, nothing would be replaced, verify would return 0 and this case
             // would fail.
             return std::regex_replace(saved([](SaveData&) {}), std::regex("\"Coins\": 0"),
                                       "\"Coins\": 9000");
         },
         1},
        {"digest edited",
         [&] {
             // The replacement is as long as a SHA-256 digest in hex, so the member keeps its
             // shape and only its value is wrong.
             std::string text = saved([](SaveData&) {});
             const std::string digest = storedDigest(text);
             return std::regex_replace(text, std::regex(digest), std::string(64, '0'));
         },
         1},
        {"digest upper-cased",
         [&] {
             // Read as a hex number the digest is unchanged, yet verify must refuse it: the
             // letters' case counts.
             std::string text = saved([](SaveData&) {});
             std::string digest = storedDigest(text);
             std::string upper = digest;
             for (char& c : upper) c = static_cast<char>(std::toupper(c));
             return std::regex_replace(text, std::regex(digest), upper);
         },
         1},
        {"no digest member", [] { return std::string(R"({"Coins": 0})"); }, 1},
        {"not JSON", [] { return std::string("{\"Coins\": "); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop because saved writes the file itself; writeText then puts the
        // edited text over it.
        const std::string text = c.file();
        writeText(file(), text);
        EXPECT_EQ(run({"save", "verify"}), c.exitCode) << out.str() << err.str();
        EXPECT_EQ(readText(file()), text);  // verify only looks
        if (c.exitCode != 0) {
            EXPECT_FALSE(err.str().empty());
        }
    }

    // With no file left, verify fails too. This call also leaves out the leading "save", which the
    // command accepts.
    fs::remove(file());
    EXPECT_EQ(run({"verify"}), 1);
    EXPECT_NE(err.str().find("no save file"), std::string::npos) << err.str();
}

// A look changes nothing in the data folder, so a later verify still sees the damage.
TEST_F(SaveCommandTest, ShowAndVerifyOnlyLook) {
    struct Case {
        const char* name;
        std::optional<std::string> file;  // none: no save file
        int showExit;
        std::string shown;   // in what show prints
        std::string verify;  // in what verify says
    };
    // Show is more lenient than verify: with no file it prints the defaults and exits 0, and a
    // member of the wrong type does not hide the others, so LevelsUnlocked still shows 3. Verify
    // returns 1 on every row.
    const std::vector<Case> cases = {
        {"no file", std::nullopt, 0, "\"LevelsUnlocked\": 1", "no save file"},
        {"not JSON", std::string("Coins: lots"), 1, "", "(not valid JSON)"},
        {"cut short", std::string(R"({"Coins": 5,)"), 1, "", "(not valid JSON)"},
        {"not an object", std::string("[1, 2]"), 1, "", "(not a JSON object)"},
        {"wrong-typed member", std::string(R"({"Coins": "lots", "LevelsUnlocked": 3})"), 0,
         "\"LevelsUnlocked\": 3", "no \"hashOfSaveData\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file());
        if (c.file) writeText(file(), *c.file);

        EXPECT_EQ(run({"save", "show"}), c.showExit) << err.str();
        EXPECT_NE(out.str().find(c.shown), std::string::npos) << out.str();
        EXPECT_EQ(run({"verify"}), 1);
        EXPECT_NE(err.str().find(c.verify), std::string::npos) << err.str();

        // The count catches a default save, a backup or any other file that a look might have left
        // beside the original.
        EXPECT_EQ(entryCount(temp.path()), c.file ? 1 : 0);
        if (c.file) {
            EXPECT_EQ(readText(file()), *c.file);
        }
    }

    // After the damaged files, a proper save: show prints its text exactly, plus one newline, and
    // verify passes.
    engine::DataFolder::setOverride(temp.path());
    Zorv_SaveLoad::SaveProgress();
    EXPECT_EQ(run({"show"}), 0) << err.str();
    EXPECT_EQ(out.str(), readText(file()) + "\n");
    EXPECT_EQ(run({"verify"}), 0) << err.str();
}

// Reset can be repeated: a second call finds no file, still exits 0 and only words its message
// differently.
TEST_F(SaveCommandTest, ResetDeletesTheFile) {
    engine::DataFolder::setOverride(temp.path());
    Zorv_SaveLoad::SaveProgress();
    EXPECT_EQ(run({"reset"}), 0);
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_NE(out.str().find("deleted"), std::string::npos) << out.str();
    EXPECT_EQ(run({"reset"}), 0);
    EXPECT_NE(out.str().find("nothing"), std::string::npos) << out.str();
}

TEST_F(SaveCommandTest, UsageErrorsExitWithTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"save", "wipe"}, {"save"}, {"show", "extra"}, {"show", "--bogus"}}) {
        EXPECT_EQ(run(args), 2) << args.back();
        EXPECT_NE(err.str().find("usage: tidesprint save"), std::string::npos);
    }
    // Called directly because run appends its own --data-dir, which would then stand where the
    // missing value belongs.
    std::ostringstream o, e;
    EXPECT_EQ(runSaveCommand({"save", "show", "--data-dir"}, o, e), 2);
}

}  // namespace

namespace {

// The commands that only look make no folder, nor the folders above it.
TEST(LookingCommandsTest, AMissingDataFolderIsNeverMade) {
    TempFolder temp;
    const std::filesystem::path missing = temp / "not/there";
    std::ostringstream out, err;
    for (const char* command : {"show", "verify"}) {
        SCOPED_TRACE(command);
        runSaveCommand({"save", command, "--data-dir", missing.string()}, out, err);
        // Checking the upper folder covers both levels, since not/there cannot exist without it.
        EXPECT_FALSE(std::filesystem::exists(temp / "not"));
    }
    runAnalyticsCommand({"analytics", "--data-dir", missing.string()}, out, err);
    EXPECT_FALSE(std::filesystem::exists(temp / "not"));
    // No fixture cleans up here, so the override is cleared by hand before other tests run.
    engine::DataFolder::setOverride({});
}

}  // namespace
