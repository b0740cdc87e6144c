/*
 * Checks how particles are born, age and die, by stepping emitters by hand at 60 steps a second
 * and comparing their live count. Simulation hangs on one static switch shared by all emitters, so
 * the fixture turns it on before each test and off again afterwards. The last test turns it off
 * itself and runs whole world frames instead.
 */
#include "engine/render/particle_emitter.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace {

using engine::ParticleEmitter;

// Simulation runs only under a window's renderer; these tests stand in for it.
class ParticleEmitterTest : public ::testing::Test {
protected:
    void SetUp() override { ParticleEmitter::setSimulated(true); }
    void TearDown() override { ParticleEmitter::setSimulated(false); }
    engine::World world;
};

TEST_F(ParticleEmitterTest, ABurstOnEachSwitchOnLivesItsLifetimeAndIsGone) {
    engine::GameObject& object = world.createObject("Fireworks");
    // Off while the fields are set, so that the burst comes at setActive(true) with these values
    // and not when the component is added.
    object.setActive(false);
    auto& emitter = object.addComponent<ParticleEmitter>();
    emitter.burst = 50;
    emitter.lifetime = 1.0f;
    emitter.lifetimeSpread = 0.2f;
    emitter.gravity = 0.0f;
    object.setActive(true);
    EXPECT_EQ(emitter.count(), 50);
    for (int i = 0; i < 40; ++i) emitter.simulate(1.0f / 60);  // 0.67 s: none is due yet
    EXPECT_EQ(emitter.count(), 50);
    for (const auto& p : emitter.particles())
        EXPECT_GT(glm::length(p.position), 0.5f);              // flown out
    for (int i = 0; i < 40; ++i) emitter.simulate(1.0f / 60);  // 1.33 s: past the longest life
    EXPECT_EQ(emitter.count(), 0);
    object.setActive(false);
    object.setActive(true);
    EXPECT_EQ(emitter.count(), 50);  // the next switch-on bursts again
}

TEST_F(ParticleEmitterTest, ARateNeverRaisesTheCountPastItsCapAndSizeAndColourFollowLife) {
    auto& emitter = world.createObject("Spray").addComponent<ParticleEmitter>();
    emitter.rate = 600.0f;
    emitter.lifetime = 2.0f;
    emitter.maxParticles = 80;
    // 600 a second is 10 births a step, so the cap of 80 is reached by about the eighth step, long
    // before the first particles die at around 2 s.
    for (int i = 0; i < 120; ++i) {
        emitter.simulate(1.0f / 60);
        ASSERT_LE(emitter.count(), 80);
    }
    EXPECT_EQ(emitter.count(), 80);
    emitter.emit(500);
    EXPECT_EQ(emitter.count(), 80);

    emitter.startSize = 1.0f;
    emitter.endSize = 0.0f;
    emitter.startColor = {1, 0, 0, 1};
    emitter.endColor = {0, 0, 1, 0};
    // The argument is the share of life already spent: 1 + (0 - 1) * 0.25 = 0.75.
    EXPECT_FLOAT_EQ(emitter.sizeAt(0.25f), 0.75f);
    EXPECT_EQ(emitter.colorAt(1.0f), glm::vec4(0, 0, 1, 0));
}

TEST_F(ParticleEmitterTest, WithoutAWindowNothingIsBorn) {
    ParticleEmitter::setSimulated(false);
    engine::GameObject& object = world.createObject("Dust");
    object.setActive(false);
    auto& emitter = object.addComponent<ParticleEmitter>();
    emitter.burst = 30;
    emitter.rate = 100.0f;
    object.setActive(true);
    for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);
    EXPECT_EQ(emitter.count(), 0);
}

}  // namespace
