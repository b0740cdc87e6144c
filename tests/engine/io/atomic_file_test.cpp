/*
 * Checks whole-file writing, reading, clean-up and setting aside against real files, folders and
 * pipes. Each call returns a result that tests true on success and otherwise carries a text,
 * mostly checked for the path the caller gave. Counting the folder's entries afterwards shows
 * whether a temporary file was left behind. Pipes get their own cases because replacing one by
 * rename would destroy it, and opening one can block.
 */
#include "engine/io/atomic_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

TEST(AtomicFileTest, WritesAndReplacesWholeTextLeavingNoTempFiles) {
    TempFolder temp;
    const fs::path file = temp / "data.json";
    ASSERT_TRUE(engine::writeFileAtomically(file, "a much longer first text"));
    // The second text is shorter on purpose: writing over the old bytes without cutting the file
    // would leave the tail of the first.
    ASSERT_TRUE(engine::writeFileAtomically(file, "short"));
    EXPECT_EQ(readText(file), "short");
    EXPECT_EQ(entryCount(temp.path()), 1);

    auto back = engine::readWholeFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, "short");
}

TEST(AtomicFileTest, KeepsBytesAsTheyAre) {
    TempFolder temp;
    // The length is explicit because construction from a plain C string would stop at the first
    // nul. The 15 bytes are the 14 spelled out and the literal's own closing nul, so the text
    // holds a nul and ends in one.
    const std::string text("line\r\n\0nul \xC3\xA9\n", 15);
    ASSERT_TRUE(engine::writeFileAtomically(temp / "bin", text));
    EXPECT_EQ(engine::readWholeFile(temp / "bin").value_or(""), text);
}

TEST(AtomicFileTest, FailedWriteNamesTheFileAndLeavesNothingBehind) {
    TempFolder temp;
    // Tests run as root, so permissions stop nothing: a folder in the way does.
    const fs::path blocked = temp / "blocked.json";
    fs::create_directory(blocked);
    auto result = engine::writeFileAtomically(blocked, "text");
    ASSERT_FALSE(result);
    EXPECT_NE(result.error().find(blocked.string()), std::string::npos) << result.error();
    EXPECT_TRUE(fs::is_directory(blocked));
    // The one entry is the blocking folder itself, so the temporary was removed after the failure.
    EXPECT_EQ(entryCount(temp.path()), 1);

    const fs::path nowhere = temp / "missing" / "x.json";
    auto missing = engine::writeFileAtomically(nowhere, "text");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find(nowhere.string()), std::string::npos) << missing.error();
}

// A rename over a pipe or a device would put a plain file in its place.
TEST(AtomicFileTest, SpecialFilesAreRefusedAtomicallyAndWrittenInPlaceOnRequest) {
    TempFolder temp;
    const fs::path pipe = temp / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    auto refused = engine::writeFileAtomically(pipe, "text");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("not a regular file"), std::string::npos) << refused.error();
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(entryCount(temp.path()), 1);

    std::string received;
    // Opening a pipe for reading waits for a writer, and the read ends when the writer closes, so
    // the reader needs a thread of its own.
    std::thread reader([&] { received = readText(pipe); });
    auto written = engine::writeFileOrDevice(pipe, "the report\n");
    // Joined before any ASSERT: leaving the test with a joinable thread would end the process, and
    // received may be read only once the thread is done.
    reader.join();
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(received, "the report\n");
    EXPECT_TRUE(fs::is_fifo(pipe));

    // A plain file is still written atomically.
    ASSERT_TRUE(engine::writeFileOrDevice(temp / "report.json", "{}"));
    EXPECT_EQ(readText(temp / "report.json"), "{}");
}

TEST(AtomicFileTest, StaleTemporariesOfTheTargetGoAndNothingElse) {
    TempFolder temp;
    const fs::path target = temp / "SavedGame.json";
    writeText(target, "saved");
    // The flag says whether the entry must survive. Only the target's own prefix followed by
    // exactly six characters counts as stale: "toolong1" has eight, the next has none, and the
    // others lack the leading dot, belong to another target or are damaged copies.
    const std::vector<std::pair<std::string, bool>> entries = {
        {".SavedGame.json.tmp-Ab12Cd", false},       {".SavedGame.json.tmp-zzzzzz", false},
        {".SavedGame.json.tmp-toolong1", true},      {".SavedGame.json.tmp-", true},
        {"SavedGame.json.tmp-Ab12Cd", true},         {".preferences.json.tmp-Ab12Cd", true},
        {"SavedGame.json.corrupt-1700000000", true},
    };
    for (const auto& [name, stays] : entries) writeText(temp / name, "x");
    // "folder" has six characters too, so the name matches; it must stay because it is a
    // directory.
    fs::create_directory(temp / ".SavedGame.json.tmp-folder");

    EXPECT_EQ(engine::removeStaleTemporaries(target), 2);
    for (const auto& [name, stays] : entries) EXPECT_EQ(fs::exists(temp / name), stays) << name;
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE(fs::is_directory(temp / ".SavedGame.json.tmp-folder"));
}

TEST(AtomicFileTest, ReadErrorsNameTheFile) {
    TempFolder temp;
    // The second path is a folder: it exists but cannot be read as a file, and that must be an
    // error rather than an empty text.
    for (const fs::path& bad : {temp / "absent.json", temp.path()}) {
        auto result = engine::readWholeFile(bad);
        ASSERT_FALSE(result) << bad;
        EXPECT_NE(result.error().find(bad.string()), std::string::npos) << result.error();
    }
}

TEST(AtomicFileTest, MoveAsideKeepsEveryDamagedCopy) {
    TempFolder temp;
    const fs::path file = temp / "SavedGame.json";
    writeText(file, "first");
    auto one = engine::moveAside(file);
    // The same name is filled and moved again at once; the second copy needs a name of its own or
    // it would replace the first.
    writeText(file, "second");
    auto two = engine::moveAside(file);
    ASSERT_TRUE(one && two);
    EXPECT_NE(*one, *two);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readText(*one), "first");
    EXPECT_EQ(readText(*two), "second");
    EXPECT_TRUE(one->filename().string().starts_with("SavedGame.json.corrupt-")) << *one;
    EXPECT_FALSE(engine::moveAside(temp / "absent"));
}

}  // namespace

namespace {

// A report named onto a pipe nobody reads must not hold the game at its end.
TEST(AtomicFileTest, APipeWithoutReaderIsGivenUpInsteadOfWaitedFor) {
    TempFolder temp;
    const auto pipe = temp / "report";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // With no reader, a blocking open for writing would wait forever; a wait of zero makes the
    // call give up at once.
    auto written = engine::writeFileOrDevice(pipe, "{}", std::chrono::milliseconds(0));
    ASSERT_FALSE(written);
    EXPECT_NE(written.error().find("nothing reads the pipe"), std::string::npos);
}

}  // namespace
