#pragma once
// Points the assets folder at the shipped assets for one test (their fonts too), and back
// afterwards.
#include <filesystem>

#include "engine/io/assets.hpp"

class ShippedAssets {
public:
    ShippedAssets() : saved_(engine::Assets::root()) {
        engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    }
    ~ShippedAssets() { engine::Assets::setRoot(saved_); }
    ShippedAssets(const ShippedAssets&) = delete;
    ShippedAssets& operator=(const ShippedAssets&) = delete;

private:
    std::filesystem::path saved_;
};
