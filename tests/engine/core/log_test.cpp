/*
 * Drives the process-wide logger and compares what reaches stderr, the log file and a LogCapture.
 * The tests that read a log back first open a file in the fixture's temporary folder, write a few
 * lines and close it again, so their result does not depend on when the logger flushes. The others
 * check names of levels and folders that openFile must refuse. Older runs are found by the number
 * in the file name, where a higher number means an earlier run.
 */
#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/temp_folder.hpp"

namespace {

using engine::LogLevel;
namespace log = engine::log;

// The level and the log file are process-wide: each test puts them back.
class LogTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves a test early, and before temp is destroyed, so the logger
    // has let go of its file by the time the folder's owner goes away.
    void TearDown() override {
        log::closeFile();
        log::setLevel(LogLevel::Info);
    }
    // The last letter of each text stands for its level; the table below looks lines up by that
    // letter.
    static void writeOneOfEach() {
        log::debug("line d");
        log::info("line i");
        log::warning("line w");
        log::error("line e");
    }
    TempFolder temp;
};

TEST_F(LogTest, EachLevelShowsItselfAndWhatIsMoreSerious) {
    struct Case {
        LogLevel level;
        std::string console;  // the letters of the lines on stderr
        std::string file;     // and in the log file, which keeps info and up even when quiet
    };
    const Case cases[] = {
        {LogLevel::Debug, "diwe", "diwe"},
        {LogLevel::Info, "iwe", "iwe"},
        {LogLevel::Warning, "we", "iwe"},
        {LogLevel::Error, "e", "iwe"},
    };
    // The cases share one folder, so each openFile after the first meets the log of the case
    // before. The Debug case leaves "line d" in tidesprint.log and the Info case expects none
    // there, which holds only if opening starts a new file.
    for (const Case& c : cases) {
        log::setLevel(c.level);
        ASSERT_TRUE(log::openFile(temp.path()));
        // Made after openFile and anew for each case, so it counts just the four lines written
        // below.
        engine::LogCapture capture;
        testing::internal::CaptureStderr();
        writeOneOfEach();
        const std::string console = testing::internal::GetCapturedStderr();
        log::closeFile();
        const std::string file = readText(temp / "tidesprint.log");
        // At Warning, for example, "i" is missing from "we" but present in "iwe": "line i" must be
        // absent from stderr and present in the file.
        for (const std::string letter : {"d", "i", "w", "e"}) {
            const std::string line = "line " + letter;
            EXPECT_EQ(console.find(line) != std::string::npos,
                      c.console.find(letter) != std::string::npos)
                << "console at level " << static_cast<int>(c.level) << ": " << line;
            EXPECT_EQ(file.find(line) != std::string::npos,
                      c.file.find(letter) != std::string::npos)
                << "file at level " << static_cast<int>(c.level) << ": " << line;
        }
        EXPECT_EQ(capture.lines().size(), 4u) << "sinks get every line whatever the level";
    }
}

TEST_F(LogTest, EveryLineStartsWithTheTimeAndNamesItsLevel) {
    ASSERT_TRUE(log::openFile(temp.path()));
    log::warning("the water is cold");
    log::info("a plain line");
    log::closeFile();
    const std::string file = readText(temp / "tidesprint.log");
    EXPECT_TRUE(std::regex_search(
        file, std::regex(R"(^\d\d:\d\d:\d\d\.\d{3} warning: the water is cold\n)")))
        << file;
    // An info line carries no level word: its text follows the time directly, unlike the warning
    // above.
    EXPECT_TRUE(std::regex_search(file, std::regex(R"(\n\d\d:\d\d:\d\d\.\d{3} a plain line\n$)")))
        << file;
}

TEST_F(LogTest, NamesOfLevels) {
    EXPECT_EQ(log::levelFromName("debug"), LogLevel::Debug);
    EXPECT_EQ(log::levelFromName("info"), LogLevel::Info);
    EXPECT_EQ(log::levelFromName("warn"), LogLevel::Warning);
    EXPECT_EQ(log::levelFromName("warning"), LogLevel::Warning);
    EXPECT_EQ(log::levelFromName("error"), LogLevel::Error);
    // Names match by exact case, and an unknown one gives nullopt instead of falling back to some
    // level.
    EXPECT_EQ(log::levelFromName("DEBUG"), std::nullopt);
    EXPECT_EQ(log::levelFromName(""), std::nullopt);
}

TEST_F(LogTest, KeepsTheLastFewRuns) {
    // With a limit of 5, which counts the current file too, run 7 ends in tidesprint.log, run 6 in
    // tidesprint.1.log and run 3 in tidesprint.4.log; runs 1 and 2 are dropped.
    for (int run = 1; run <= 7; ++run) {
        ASSERT_TRUE(log::openFile(temp.path(), 5));
        log::info("run " + std::to_string(run));
    }
    log::closeFile();
    EXPECT_EQ(entryCount(temp.path()), 5);
    EXPECT_NE(readText(temp / "tidesprint.log").find("run 7"), std::string::npos);
    EXPECT_NE(readText(temp / "tidesprint.1.log").find("run 6"), std::string::npos);
    EXPECT_NE(readText(temp / "tidesprint.4.log").find("run 3"), std::string::npos);
}

TEST_F(LogTest, AFileThatCannotBeOpenedIsOneWarning) {
    temp.write("logs", "a file where the folder should be");
    engine::LogCapture capture;
    EXPECT_FALSE(log::openFile(temp / "logs"));
    EXPECT_EQ(capture.count(LogLevel::Warning), 1);
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
    EXPECT_TRUE(capture.contains("cannot open the log file"));
    log::info("the run goes on");  // and writing without a file is fine
}

TEST_F(LogTest, ALogFolderThatLinksOutOfItsFolderIsRefused) {
    temp.write("outside/tidesprint.log", "someone else's");
    temp.write("data/inside/tidesprint.log", "an earlier run");
    std::filesystem::create_directory_symlink(temp / "outside", temp / "data" / "logs");
    engine::LogCapture capture;
    EXPECT_FALSE(log::openFile(temp / "data" / "logs"));
    EXPECT_TRUE(capture.contains("is a link out of the folder that holds it"));
    EXPECT_EQ(readText(temp / "outside" / "tidesprint.log"), "someone else's");
    // No numbered copy either: the refusal has to come before older logs are renamed, or the
    // foreign file would be moved.
    EXPECT_FALSE(std::filesystem::exists(temp / "outside" / "tidesprint.1.log"));

    // A link to a folder beside it stays inside.
    std::filesystem::create_directory_symlink("inside", temp / "data" / "kept");
    // The relative target "inside" is read from the folder holding the link, so data/kept leads to
    // data/inside, and the earlier run there is renamed as in a real folder.
    EXPECT_TRUE(log::openFile(temp / "data" / "kept"));
    log::closeFile();
    EXPECT_EQ(readText(temp / "data" / "inside" / "tidesprint.1.log"), "an earlier run");
}

}  // namespace
