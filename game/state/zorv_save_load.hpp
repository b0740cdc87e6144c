#pragma once
// Loads and saves SaveData as "SavedGame.json" in the data folder, with a SHA-256 digest of the
// saved text. Everything is static. A save builds the text on the caller's thread and hands it to
// engine::FileWriter, which writes it off the frame where the app turned its thread on; the quit
// paths and going to the background call Flush, which writes what changed and waits for it.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

class SaveData;

class Zorv_SaveLoad {
public:
    static void LoadProgress();  // file into SaveData::Instance(), or a new game's file if none
    static void LoadOnce();      // LoadProgress unless this process has (GameManager.Initialized)
    // Digest, then the whole record handed to the file writer (atomic write, fsync, rename; on a
    // thread in the game). False where it failed or was refused at once.
    static bool SaveProgress();
    // SaveProgress, then waits until the write is on disk: true only once it is. For what must
    // land before the next write elsewhere (a reward's coins before its claim).
    static bool SaveDurably();
    static void DeleteProgress();  // removes the file; the record in memory is left alone
    static std::string HashGenerator(std::string_view saveContent);  // SHA-256, 64 lower-case hex

    // The record differs from what the last save handed over, or that save failed. Always false
    // before this process loaded the file: a new game's values must never go over a file that
    // was not read.
    static bool HasUnsavedChanges();
    static void SaveIfChanged();  // SaveProgress when HasUnsavedChanges
    // Every quit path and the background: SaveIfChanged, then wait until the write is on disk
    // (or has failed; the failure stays logged and the next chance tries again).
    static void Flush();
    // Once a frame: notes how the writes went, and tries a failed save again once its back-off
    // (2 s, doubling up to a minute) has passed since the frame that saw it fail. One error line
    // for a run of failures, one info line when a save lands again.
    static void Tick(std::chrono::steady_clock::time_point now);
    static bool LastSaveFailed();

    // What one look at the file found. Nothing on disk changes; the member warnings are logged.
    struct Reading {
        enum class Found { Nothing, Record, Damaged, Unreachable };
        Found found = Found::Nothing;
        std::string problem;  // why the file is damaged or cannot be read
        bool lossy = false;   // the record is not all the file holds: the next save drops some
    };
    static Reading ReadProgress(SaveData& record);  // the file's members into `record`

    // Data folder + "SavedGame.json", fixed again before every operation, so a change of data
    // folder (--data-dir, tests) is followed.
    static inline std::string filePath;
    static constexpr const char* kFileName = "SavedGame.json";

private:
    static void fixFilePath();
};
