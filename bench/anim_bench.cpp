// Three runners' animators posing their figures, frame after frame: the runner controller's
// clips sampled and written into each part's transform, with a hurdle's crossfade every second.
// No physics, no drawing: what the animation alone costs a race's frame.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"

namespace {

// Stands in for what else sits on a part (a mesh, a collider): the animator steps over it.
class Bystander : public engine::Component {};

void AnimatorPosesThreeRunners(benchmark::State& state) {
    bench::useTempData();
    engine::World world;
    std::vector<engine::Animator*> animators;
    for (int r = 0; r < 3; ++r) {
        engine::GameObject& runner = world.createObject("Runner" + std::to_string(r));
        auto& animator = runner.addComponent<engine::Animator>("anim/runner_controller.json");
        animator.setEventHandler([](const engine::AnimationEvent&) {});
        const engine::AnimatorController* controller = animator.loadedController();
        if (!controller) {
            state.SkipWithError("the runner controller did not load");
            return;
        }
        // The figure: a model holding a chain of joints, as the runner prefab nests them.
        std::set<std::string> parts;
        for (const auto& s : controller->states())
            for (const auto& track : s.clip->tracks()) parts.insert(track.part);
        engine::GameObject* parent = &world.createObject("Model", &runner);
        for (const std::string& part : parts) {
            engine::GameObject& joint = world.createObject(part, parent);
            joint.addComponent<Bystander>();
            joint.addComponent<Bystander>();
            parent = &joint;
        }
        animator.setFloat("Forward", 1.0f);
        animators.push_back(&animator);
    }
    constexpr float kFrame = 1.0f / 60.0f;
    int64_t frames = 0;
    for (auto _ : state) {
        if (frames % 60 == 0)
            for (engine::Animator* a : animators) a->setTrigger("Hurding");
        world.frame(kFrame);
        ++frames;
    }
    state.SetItemsProcessed(frames * 3);  // animator updates
}
BENCHMARK(AnimatorPosesThreeRunners)->Unit(benchmark::kMicrosecond);

}  // namespace
