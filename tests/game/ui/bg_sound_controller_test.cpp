/*
 * Checks that a game object holding the background sound controller survives scene changes as the
 * single instance, that a second controller created later disappears together with its object, and
 * that the instance pointer is cleared when the world is destroyed.
 */
#include "game/ui/bg_sound_controller.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace {

using game::BgSoundController;

TEST(UiBehaviourBgSound, ASecondVisitKeepsTheFirstMusicOnly) {
    {
        // The inner block ends the world's lifetime early, so the last check can look at the
        // static instance after destruction.
        engine::World world;
        engine::GameObject& music = world.createObject("Music");
        auto& keeper = music.addComponent<BgSoundController>();
        EXPECT_EQ(BgSoundController::Instance(), &keeper);

        world.setScene(std::make_unique<engine::Scene>("Menu"));
        world.setScene(std::make_unique<engine::Scene>("Splash"));
        engine::GameObject& again = world.createObject("Music");
        again.addComponent<BgSoundController>();
        world.frame(1 / 60.0f);

        EXPECT_EQ(BgSoundController::Instance(), &keeper);
        EXPECT_EQ(world.findObjectsOfType<BgSoundController>().size(), 1u);
        EXPECT_EQ(world.find("Music"), &music);
        EXPECT_EQ(music.scene(), &world.persistentScene());
    }
    EXPECT_EQ(BgSoundController::Instance(), nullptr) << "the keeper outlived its world";
}

}  // namespace
