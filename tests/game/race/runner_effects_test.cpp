// The runner's effects that outlive it: the splash where a drowning runner went under.
#include "game/race/runner_effects.hpp"

#include <gtest/gtest.h>

#include "engine/render/particle_emitter.hpp"
#include "runner_fixture.hpp"

namespace {

using engine::ParticleEmitter;

// Particles are simulated only under a window's renderer; the test stands in for it.
class RunnerEffectsTest : public ::testing::Test {
protected:
    void SetUp() override { ParticleEmitter::setSimulated(true); }
    void TearDown() override { ParticleEmitter::setSimulated(false); }
};

// Drowning in a pool bursts at the pool's surface, falling short of a gap at the sea's; a crash
// on the track bursts nothing. The burst plays on while the dead runner is switched off.
TEST_F(RunnerEffectsTest, ADrowningBurstsAtTheSurfaceItWentThroughAndOutlivesTheRunner) {
    const struct {
        const char* where;
        float height;   // the runner's when it dies
        bool splashes;  // into water
        float surface;  // where the burst is
    } cases[] = {
        {"pool", -0.5f, true, -0.1f}, {"sea", -3.0f, true, -2.2f}, {"track", 0.0f, false, 0}};
    for (const auto& c : cases) {
        racetest::RunnerWorld w;
        game::PlayerManager& r = w.runner("Runner", {1, 0, 5});
        engine::GameObject& splashObject =
            w.runtime.world.createObject("DrownSplash", &r.gameObject());
        auto& splash = splashObject.addComponent<ParticleEmitter>();
        splash.gravity = 0.0f;
        auto& effects = r.gameObject().addComponent<game::RunnerEffects>();
        effects.drownSplash = &splash;
        w.frames(1);
        EXPECT_EQ(splashObject.parent(), nullptr) << c.where << ": taken out of the runner";

        r.transform().setPosition({1, c.height, 5});
        r.onTriggerEnter(w.volume("DeadZone"));
        ASSERT_FALSE(r.gameObject().activeSelf()) << c.where << ": the runner died";
        w.frames(20);
        if (!c.splashes) {
            EXPECT_EQ(splash.count(), 0) << c.where;
            continue;
        }
        EXPECT_EQ(splash.count(), effects.drownBurst) << c.where;
        EXPECT_NEAR(splashObject.transform().position().y, c.surface, 1e-4f) << c.where;
        EXPECT_NEAR(splashObject.transform().position().x, 1.0f, 1e-4f) << c.where;
        EXPECT_NEAR(splashObject.transform().position().z, 5.0f, 1e-4f) << c.where;
    }
}

}  // namespace
