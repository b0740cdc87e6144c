#pragma once
// Loads and saves SaveData as "SavedGame.json" in the data folder, with a SHA-256 digest of the
// saved text. Everything is static; nothing is cached between saves.
#include <string>
#include <string_view>

class SaveData;

class Zorv_SaveLoad {
public:
    static void LoadProgress();  // file into SaveData::Instance(), or a new game's file if none
    static void LoadOnce();      // LoadProgress unless this process has (GameManager.Initialized)
    // Digest, then the whole record to the file, atomically; true once it is on disk.
    static bool SaveProgress();
    static void DeleteProgress();  // removes the file; the record in memory is left alone
    static std::string HashGenerator(std::string_view saveContent);  // SHA-256, 64 lower-case hex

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
