#pragma once
// Process-wide settings an entry point points elsewhere for one input, and puts back after it,
// so a replay inside the test program leaves the other tests' set-up alone.
#include <filesystem>

#include "engine/io/assets.hpp"
#include "engine/io/data_folder.hpp"

namespace fuzz {

class BorrowedAssetsRoot {
public:
    explicit BorrowedAssetsRoot(std::filesystem::path root) : previous_(engine::Assets::root()) {
        engine::Assets::setRoot(std::move(root));
    }
    ~BorrowedAssetsRoot() { engine::Assets::setRoot(previous_); }
    BorrowedAssetsRoot(const BorrowedAssetsRoot&) = delete;
    BorrowedAssetsRoot& operator=(const BorrowedAssetsRoot&) = delete;

private:
    std::filesystem::path previous_;
};

class BorrowedDataFolder {
public:
    explicit BorrowedDataFolder(std::filesystem::path folder)
        : hadOverride_(engine::DataFolder::hasOverride()),
          previous_(hadOverride_ ? engine::DataFolder::path() : std::filesystem::path()) {
        engine::DataFolder::setOverride(std::move(folder));
    }
    ~BorrowedDataFolder() { engine::DataFolder::setOverride(previous_); }
    BorrowedDataFolder(const BorrowedDataFolder&) = delete;
    BorrowedDataFolder& operator=(const BorrowedDataFolder&) = delete;

private:
    bool hadOverride_;
    std::filesystem::path previous_;
};

}  // namespace fuzz
