#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animator_controller.hpp"
#include "fuzz/borrowed_settings.hpp"
#include "fuzz/entry_points.hpp"
#include "fuzz/scratch.hpp"

namespace fuzz {

// The input as an animation clip, sampled through and past its end, and as an animator
// controller, whose clips come from the shipped assets.
void animationLoader(std::string_view input) {
    BorrowedAssetsRoot assets(sourceAssets());
    constexpr std::string_view kPath = "anim/fuzz_input.json";
    if (auto clip = engine::AnimationClip::parse(kPath, input)) {
        const double length = (*clip)->length();
        for (const double t : {-1.0, 0.0, length * 0.37, length, length * 2.5 + 0.1})
            (void)(*clip)->sample(t);
    }
    (void)engine::AnimatorController::parse(kPath, input);
}

}  // namespace fuzz
