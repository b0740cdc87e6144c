// Saves off the frame and at every way out: the writer thread, the retry of a failed save, the
// flush of the quit paths, one game per folder, and the members of files this version did not
// write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "app/lifecycle.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/folder_lock.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/save_test_support.hpp"
#include "game/state/zorv_save_load.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class SaveWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::DataFolder::setOverride(temp.path());
        SaveData::Instance() = SaveData{};
        GameManager::Instance().Initialized = false;
    }
    void TearDown() override {
        engine::FileWriter::instance().setThreaded(false);
        engine::setFsyncHook({});
        engine::FolderLock::release();
        engine::FolderLock::allowWrites();
        engine::DataFolder::setOverride({});
        SaveData::Instance() = SaveData{};
        GameManager::Instance().Initialized = false;
    }
    fs::path file() const { return temp / "SavedGame.json"; }
    void load() {
        GameManager::Instance().Initialized = false;
        Zorv_SaveLoad::LoadOnce();
    }
    int coinsOnDisk() {
        SaveData read;
        Zorv_SaveLoad::ReadProgress(read);
        return read.Coins;
    }

    TempFolder temp;
    engine::LogCapture log;
};

// Holds the writer thread inside its first fsync until released, so the queue can be watched.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false, entered = false;
    std::vector<std::string> synced;  // the text of every file synced, in order

    int fsync(int fd) {
        std::string text(4096, '\0');
        const ssize_t got = ::pread(fd, text.data(), text.size(), 0);
        std::unique_lock lock(m);
        if (got > 0) synced.push_back(text.substr(0, size_t(got)));
        entered = true;
        cv.notify_all();
        cv.wait(lock, [this] { return open; });
        return ::fsync(fd);
    }
};

TEST_F(SaveWritesTest, QueuedSavesArriveInOrderAndTheNewestWins) {
    load();
    Gate gate;
    engine::setFsyncHook([&](int fd) { return gate.fsync(fd); });
    engine::FileWriter::instance().setThreaded(true);
    SaveData::Instance().Coins = 1;
    Zorv_SaveLoad::SaveProgress();
    {
        std::unique_lock lock(gate.m);
        gate.cv.wait(lock, [&] { return gate.entered; });  // save 1 is in flight
    }
    for (int coins : {2, 3, 4}) {
        SaveData::Instance().Coins = coins;
        Zorv_SaveLoad::SaveProgress();  // returns at once: the writer is still busy
    }
    {
        std::lock_guard lock(gate.m);
        gate.open = true;
    }
    gate.cv.notify_all();
    Zorv_SaveLoad::Flush();
    std::vector<int> order;
    for (const std::string& text : gate.synced)
        if (auto at = text.find("\"Coins\": "); at != std::string::npos)
            order.push_back(std::stoi(text.substr(at + 9)));
    EXPECT_EQ(order, (std::vector<int>{1, 4}));  // 2 and 3 were replaced while they waited
    EXPECT_EQ(coinsOnDisk(), 4);
    EXPECT_EQ(expectedDigest(readText(file())), storedDigest(readText(file())));
}

TEST_F(SaveWritesTest, AQuitRightAfterASaveFindsItOnDisk) {
    load();
    engine::setFsyncHook([](int fd) {
        usleep(20000);  // a slow disk: the save is still in flight when the quit comes
        return ::fsync(fd);
    });
    engine::FileWriter::instance().setThreaded(true);
    SaveData::Instance().Coins = 777;
    Zorv_SaveLoad::SaveProgress();
    Zorv_SaveLoad::Flush();  // every quit path ends here
    EXPECT_EQ(coinsOnDisk(), 777);
    EXPECT_FALSE(Zorv_SaveLoad::HasUnsavedChanges());
}

// Each way out of the game, right after a change that no save has carried yet.
TEST_F(SaveWritesTest, EveryQuitPathWritesWhatChanged) {
    struct Path {
        const char* name;
        std::function<void(engine::World&)> quit;
    };
    const std::vector<Path> paths = {
        // GameRun::finish: the window closed, SIGTERM or SIGINT stopped the loop, or a normal exit.
        {"finish", [](engine::World&) { Zorv_SaveLoad::Flush(); }},
        {"background", [](engine::World& world) { app::Lifecycle(world).enterBackground(); }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        fs::remove(file());
        load();
        engine::FileWriter::instance().setThreaded(true);
        SaveData::Instance().LevelsUnlocked = 2;  // won, the save not yet asked for
        SaveData::Instance().EventsUnlocked = 2;  // an event bought: held until the next save
        engine::World world;
        path.quit(world);
        SaveData read;
        Zorv_SaveLoad::ReadProgress(read);
        EXPECT_EQ(read.LevelsUnlocked, 2);
        EXPECT_EQ(read.EventsUnlocked, 2);
        engine::FileWriter::instance().setThreaded(false);
    }
}

TEST_F(SaveWritesTest, NothingIsWrittenAtAQuitWhenNothingChanged) {
    SaveData::Instance().Coins = 5;
    Zorv_SaveLoad::SaveProgress();
    const auto written = fs::last_write_time(file());
    load();
    fs::last_write_time(file(), written - std::chrono::hours(1));
    Zorv_SaveLoad::Flush();
    EXPECT_EQ(fs::last_write_time(file()), written - std::chrono::hours(1));
    // Before the file was read at all, a quit never writes a new game over it.
    GameManager::Instance().Initialized = false;
    SaveData::Instance() = SaveData{};
    Zorv_SaveLoad::Flush();
    EXPECT_EQ(coinsOnDisk(), 5);
}

TEST_F(SaveWritesTest, AFailedSaveIsTriedAgainAfterItsBackOffWithOneErrorLine) {
    load();
    bool diskFull = true;
    engine::setFsyncHook([&](int fd) {
        if (!diskFull) return ::fsync(fd);
        errno = ENOSPC;
        return -1;
    });
    SaveData::Instance().Coins = 150;
    Zorv_SaveLoad::SaveProgress();
    EXPECT_TRUE(Zorv_SaveLoad::LastSaveFailed());
    const Clock::time_point t0 = Clock::now();
    for (int second = 0; second < 20; ++second)
        Zorv_SaveLoad::Tick(t0 + std::chrono::seconds(second));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_NE(coinsOnDisk(), 150);
    diskFull = false;
    Zorv_SaveLoad::Tick(t0 + std::chrono::seconds(20));
    Zorv_SaveLoad::Tick(t0 + std::chrono::seconds(200));
    EXPECT_EQ(coinsOnDisk(), 150);
    EXPECT_FALSE(Zorv_SaveLoad::LastSaveFailed());
    EXPECT_TRUE(log.contains("progress saved to"));
}

TEST_F(SaveWritesTest, AFailedSaveIsTriedAgainAtTheQuit) {
    load();
    bool diskFull = true;
    engine::setFsyncHook([&](int fd) {
        if (!diskFull) return ::fsync(fd);
        errno = ENOSPC;
        return -1;
    });
    SaveData::Instance().Coins = 150;
    Zorv_SaveLoad::SaveProgress();
    diskFull = false;
    Zorv_SaveLoad::Flush();
    EXPECT_EQ(coinsOnDisk(), 150);
}

TEST_F(SaveWritesTest, ASecondGameOnTheFolderIsRefusedAndNamesTheFirst) {
    // The first game's lock, held by another process.
    const pid_t first = fork();
    if (first == 0) {
        engine::FolderLock::acquire(temp.path());
        pause();
        _exit(0);
    }
    while (readText(temp / engine::FolderLock::kFileName).empty()) usleep(1000);
    auto second = engine::FolderLock::acquire(temp.path());
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().pid, first);
    EXPECT_NE(second.error().message.find(fs::weakly_canonical(temp.path()).string()),
              std::string::npos);
    EXPECT_NE(second.error().message.find(std::to_string(first)), std::string::npos);
    // While it holds the folder, nobody else's sweep touches a temporary in it.
    temp.write(".SavedGame.json.tmp-abcdef", "in flight");
    EXPECT_EQ(engine::removeStaleTemporaries(file()), 0);
    EXPECT_TRUE(fs::exists(temp / ".SavedGame.json.tmp-abcdef"));
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    EXPECT_TRUE(engine::FolderLock::acquire(temp.path()));
    EXPECT_EQ(engine::removeStaleTemporaries(file()), 1);
}

TEST_F(SaveWritesTest, WritesRefusedLeaveTheFolderAlone) {
    engine::FolderLock::refuseWrites("the game is open in another tab");
    load();
    SaveData::Instance().Coins = 9;
    Zorv_SaveLoad::SaveProgress();
    Zorv_SaveLoad::Flush();
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SaveWritesTest, DuplicatedMembersAreWarnedAndTheOriginalIsCopiedAside) {
    temp.write("SavedGame.json", R"({"LevelsUnlocked": 3, "Coins": 50, "Coins": 99999})");
    load();
    EXPECT_EQ(SaveData::Instance().Coins, 50);
    EXPECT_TRUE(log.contains("member \"Coins\" is there twice"));
    Zorv_SaveLoad::SaveProgress();
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(temp.path()))
        copies += entry.path().filename().string().starts_with("SavedGame.json.corrupt-");
    EXPECT_EQ(copies, 1);
}

TEST_F(SaveWritesTest, ANewerVersionsMembersAreWrittenBackAsTheyWere) {
    temp.write("SavedGame.json",
               R"({"Coins": 7, "Gems": 12, "Pass": {"season": 3, "tiers": [1, 2]}})");
    load();
    Zorv_SaveLoad::SaveProgress();
    const std::string text = readText(file());
    EXPECT_NE(text.find("\"Gems\": 12"), std::string::npos) << text;
    EXPECT_LT(text.find("\"Gems\""), text.find("\"Pass\""));
    EXPECT_LT(text.find("\"Players\""), text.find("\"Gems\""));
    EXPECT_EQ(storedDigest(text), expectedDigest(text));
    SaveData again;
    Zorv_SaveLoad::ReadProgress(again);
    EXPECT_EQ(again.laterMembers, SaveData::Instance().laterMembers);
}

TEST_F(SaveWritesTest, ASaveThatIsALinkIsWrittenThroughToItsTarget) {
    fs::create_directory(temp / "elsewhere");
    temp.write("elsewhere/real.json", "{}");
    fs::create_symlink("elsewhere/real.json", file());
    load();
    SaveData::Instance().Coins = 31;
    Zorv_SaveLoad::SaveProgress();
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file())));
    EXPECT_NE(readText(temp / "elsewhere/real.json").find("\"Coins\": 31"), std::string::npos);
}

}  // namespace
