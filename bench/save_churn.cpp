// tidesprint_save_churn DIR [FSYNC_MS]: loads the save in DIR, then forever adds one coin and
// saves through the writer thread, with every fsync slowed to FSYNC_MS (30 by default). After
// each save lands it prints the coins on a line of their own, so whoever kills it knows the
// least the file must hold.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/io/file_writer.hpp"
#include "engine/io/folder_lock.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tidesprint_save_churn DIR [FSYNC_MS]\n");
        return 2;
    }
    const int fsyncMs = argc > 2 ? std::atoi(argv[2]) : 30;
    engine::log::setConsole(false);
    engine::DataFolder::setOverride(argv[1]);
    if (!engine::FolderLock::acquire(engine::DataFolder::path())) return 3;
    engine::setFsyncHook([fsyncMs](int fd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(fsyncMs));
        return ::fsync(fd);
    });
    engine::FileWriter::instance().setThreaded(true);
    Zorv_SaveLoad::LoadOnce();
    SaveData& record = SaveData::Instance();
    for (;;) {
        record.Coins += 1;
        Zorv_SaveLoad::SaveProgress();
        // A frame or two of game between saves, some landing while the next one is queued.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::rand() % 40));
        if (record.Coins % 3 == 0) {
            Zorv_SaveLoad::Flush();
            if (Zorv_SaveLoad::LastSaveFailed()) return 1;
            std::printf("%d\n", record.Coins);
            std::fflush(stdout);
        }
    }
}
