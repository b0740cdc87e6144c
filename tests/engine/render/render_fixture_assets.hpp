#pragma once
// Points the assets at the render fixtures for one test and forgets what it loaded afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/assets.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

class RenderFixtureAssets : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::Assets::root();
        engine::Assets::setRoot(TIDESPRINT_FIXTURES "/render");
    }
    void TearDown() override {
        engine::Material::clearCache();
        engine::Texture::clearCache();
        engine::Assets::setRoot(saved_);
    }

private:
    std::filesystem::path saved_;
};
