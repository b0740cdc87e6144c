#pragma once
// Points the assets folder at tests/fixtures for one test, and back afterwards.
#include <filesystem>

#include "engine/io/assets.hpp"

class FixtureRoot {
public:
    FixtureRoot() : saved_(engine::Assets::root()) { engine::Assets::setRoot(TIDESPRINT_FIXTURES); }
    ~FixtureRoot() { engine::Assets::setRoot(saved_); }
    FixtureRoot(const FixtureRoot&) = delete;
    FixtureRoot& operator=(const FixtureRoot&) = delete;

private:
    std::filesystem::path saved_;
};
