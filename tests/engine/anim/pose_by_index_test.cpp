// Poses sampled into the animator's buffer by part index, against the plain reading of each clip
// by part name (keys found by time, rotations through glm::slerp), over every clip the game ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/fadeable.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "fixture_root.hpp"

namespace {

namespace fs = std::filesystem;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::PartPose;
using engine::Pose;

// Checks that poses sampled into index-addressed buffers match a slow, independent reading of the
// same keys. The first two tests run over the shipped JSON: jsonFilesWith() finds the files,
// referencePart() or the by-name sampling gives the wanted pose, and expectSamePart() compares.
// The last test drives a live animator on fixture assets and looks at the objects it moves. The
// assets root and the clip and controller caches are shared by the whole process, so this fixture
// switches the root before loading and clears the caches before putting it back.
class SourceAssets : public ::testing::Test {
protected:
    SourceAssets() : saved_(engine::Assets::root()) {
        engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    }
    // The caches are emptied so that clips and controllers loaded from the shipped assets do not
    // outlive the switch back to the earlier root.
    ~SourceAssets() override {
        engine::AnimatorController::clearCache();
        engine::AnimationClip::clearCache();
        engine::Assets::setRoot(saved_);
    }

private:
    fs::path saved_;
};

// Needs at least one key, sorted by time. Times before the first key give its value, times at or
// after the last give the last value, and the rest are mixed. With keys at 0 and 1, t = 0.25 mixes
// them with weight 0.25.
template <class Key, class Value, class Mix>
Value byName(const std::vector<Key>& keys, float t, Value Key::*member, Mix mix) {
    // Finds the first key strictly later than t, so a key exactly at t becomes the left one with
    // weight 0. Of two keys at the same time, the later in the list is used.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float v, const Key& k) { return v < k.time; });
    if (next == keys.begin()) return keys.front().*member;
    if (next == keys.end()) return keys.back().*member;
    const float span = next->time - (next - 1)->time;
    const Key& a = *(next - 1);
    const Key& b = *next;
    return mix(a.*member, b.*member, span > 0.0f ? (t - a.time) / span : 1.0f);
}

// The pose as the clip's tracks say it, each part looked up by its name.
PartPose referencePart(const AnimationClip& clip, const std::string& name, double playTime) {
    // The play time is first mapped into the clip, so the keys are searched with a time that is
    // already wrapped or held.
    const float t = static_cast<float>(clip.clipTime(playTime));
    PartPose out;
    out.part = name;
    for (const AnimationTrack& track : clip.tracks()) {
        // The loop does not stop at a match: if two tracks named the same part, the flags of the
        // last would stand.
        if (track.part != name) continue;
        auto lerp = [](auto a, auto b, float w) { return glm::mix(a, b, w); };
        // The flags also guard byName(), which must not be given an empty key list.
        out.hasPosition = !track.positions.empty();
        out.hasRotation = !track.rotations.empty();
        out.hasScale = !track.scales.empty();
        out.hasAlpha = !track.alphas.empty();
        if (out.hasPosition)
            out.position = byName(track.positions, t, &engine::PositionKey::position, lerp);
        if (out.hasRotation)
            out.rotation =
                byName(track.rotations, t, &engine::RotationKey::rotation,
                       [](glm::quat a, glm::quat b, float w) { return glm::slerp(a, b, w); });
        if (out.hasScale) out.scale = byName(track.scales, t, &engine::ScaleKey::scale, lerp);
        if (out.hasAlpha)
            out.alpha = byName(track.alphas, t, &engine::AlphaKey::alpha,
                               [](float a, float b, float w) { return a + (b - a) * w; });
    }
    return out;
}

// A differing flag returns from this function only, skipping the values of that part; the calling
// test goes on to the next one.
void expectSamePart(const PartPose& got, const PartPose& want, const std::string& where) {
    SCOPED_TRACE(where + " part " + want.part);
    ASSERT_EQ(got.hasPosition, want.hasPosition);
    ASSERT_EQ(got.hasRotation, want.hasRotation);
    ASSERT_EQ(got.hasScale, want.hasScale);
    ASSERT_EQ(got.hasAlpha, want.hasAlpha);
    constexpr float kTolerance = 2e-5f;
    if (want.hasPosition) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got.position[i], want.position[i], kTolerance);
    }
    if (want.hasRotation) {  // the same turn either sign
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two, so this tolerance lets through
        // about 0.7 degrees.
        EXPECT_GT(std::abs(glm::dot(glm::normalize(got.rotation), glm::normalize(want.rotation))),
                  1.0f - kTolerance);
    }
    if (want.hasScale) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got.scale[i], want.scale[i], kTolerance);
    }
    if (want.hasAlpha) {
        EXPECT_NEAR(got.alpha, want.alpha, kTolerance);
    }
}

// Files are told apart by their text, not their name: the quoted member is searched for in each
// JSON file. An unreadable file is passed over, which is why the callers also assert a minimum
// count.
std::vector<fs::path> jsonFilesWith(const char* folder, const char* member) {
    std::vector<fs::path> out;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(TIDESPRINT_SOURCE_ASSETS) / folder)) {
        if (entry.path().extension() != ".json") continue;
        // readText() is given a path relative to the assets root, which the fixture has set to
        // this same folder.
        auto text = engine::Assets::readText(
            fs::relative(entry.path(), TIDESPRINT_SOURCE_ASSETS).generic_string());
        if (text && text->find(member) != std::string::npos) out.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps the runs alike.
    std::sort(out.begin(), out.end());
    return out;
}

std::string assetPath(const fs::path& file) {
    return fs::relative(file, TIDESPRINT_SOURCE_ASSETS).generic_string();
}

// Times across a clip and a little past either end: before the first key, on keys, between
// them, wrapped or held after the end.
std::vector<double> timesAcross(const AnimationClip& clip) {
    std::vector<double> times{-0.1, 0.0};
    // The steps reach 2.2 clip lengths: for a one-second clip they are about 0.023 s apart and end
    // at 2.2 s, so a looping clip is wrapped twice.
    for (int i = 1; i <= 97; ++i) times.push_back(clip.length() * 2.2 * i / 97.0);
    for (const AnimationTrack& track : clip.tracks())
        for (const auto& key : track.rotations) times.push_back(key.time);
    return times;
}

TEST_F(SourceAssets, EveryClipSampledByIndexEqualsItsPartsReadByName) {
    const auto clips = jsonFilesWith("anim", "\"tracks\"");
    ASSERT_GE(clips.size(), 14u);
    for (const fs::path& file : clips) {
        auto clip = AnimationClip::load(assetPath(file));
        ASSERT_TRUE(clip) << clip.error();
        const auto& tracks = (*clip)->tracks();
        // Slots in reverse, so a clip that wrote track i to slot i would be caught.
        std::vector<int> slots(tracks.size());
        // Filling from the back gives {2, 1, 0} for three tracks.
        std::iota(slots.rbegin(), slots.rend(), 0);
        for (double t : timesAcross(**clip)) {
            // A new buffer for each time, so a part left unwritten cannot pass on values from the
            // previous sample.
            std::vector<PartPose> buffer(tracks.size());
            (*clip)->sampleInto(t, slots, buffer);
            const Pose named = (*clip)->sample(t);
            for (size_t i = 0; i < tracks.size(); ++i) {
                const PartPose want = referencePart(**clip, tracks[i].part, t);
                const std::string where = assetPath(file) + " at " + std::to_string(t);
                expectSamePart(buffer[slots[i]], want, where + " by index");
                const PartPose* found = named.find(tracks[i].part);
                ASSERT_NE(found, nullptr) << where;
                expectSamePart(*found, want, where + " by name");
            }
        }
    }
}

// The controller's part slots, blended the way a crossfade does, against the blend of the two
// clips read by name, for every pair of its states.
TEST_F(SourceAssets, ControllerSlotsBlendLikeTheClipsReadByName) {
    const auto controllers = jsonFilesWith("anim", "\"states\"");
    ASSERT_GE(controllers.size(), 2u);
    for (const fs::path& file : controllers) {
        auto loaded = engine::AnimatorController::load(assetPath(file));
        ASSERT_TRUE(loaded) << loaded.error();
        const auto& ctrl = **loaded;
        ASSERT_TRUE(std::is_sorted(ctrl.parts().begin(), ctrl.parts().end()));
        // The pairs include a state with itself and both directions of each two.
        for (const auto& from : ctrl.states()) {
            for (const auto& to : ctrl.states()) {
                const double tFrom = from.clip->length() * 0.37, tTo = to.clip->length() * 0.61;
                // Both buffers have a slot for each part of the controller, including those that
                // one of the clips does not key.
                std::vector<PartPose> source(ctrl.parts().size()), target(ctrl.parts().size());
                from.clip->sampleInto(tFrom, from.slots, source);
                to.clip->sampleInto(tTo, to.slots, target);
                // The target is both an input and the result, so it holds the blended pose
                // afterwards.
                for (size_t i = 0; i < target.size(); ++i)
                    engine::blendPartInto(source[i], target[i], 0.3f);
                const Pose want =
                    engine::blendPoses(from.clip->sample(tFrom), to.clip->sample(tTo), 0.3f);
                size_t keyed = 0;
                for (size_t i = 0; i < target.size(); ++i) {
                    const PartPose* w = want.find(ctrl.parts()[i]);
                    // A part that neither clip keys is missing from the named pose, and its slot
                    // must then carry no flags.
                    if (!w) {
                        EXPECT_FALSE(engine::keysAnything(target[i])) << ctrl.parts()[i];
                        continue;
                    }
                    ++keyed;
                    expectSamePart(target[i], *w,
                                   assetPath(file) + " " + from.name + " -> " + to.name);
                }
                // The loop above goes from slots to names; this count covers the other direction.
                // If the named pose had five parts and only four had a slot, keyed would stay at
                // 4.
                EXPECT_EQ(keyed, want.parts.size());
            }
        }
    }
}

class FadeProbe : public engine::Component, public engine::Fadeable {
public:
    void setFade(float alpha) override { fade_ = alpha; }
    float fade() const override { return fade_; }

private:
    // Starts outside the range of an alpha, so a fade that was never set cannot be taken for a
    // real one.
    float fade_ = -1.0f;
};

// The fixture's Run keys LeftLeg; Hurding adds Body, moved and half faded.
class AnimatorBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& runner = world.createObject("Runner");
        engine::GameObject& hips = world.createObject("Hips");
        // The leg hangs two levels below the animator's object, so a search of direct children
        // alone would miss it.
        hips.setParent(&runner, false);
        leg = &world.createObject("LeftLeg");
        leg->setParent(&hips, false);
        animator = &runner.addComponent<engine::Animator>("anim/runner.json");
        animator->setEventHandler([](const engine::AnimationEvent&) {});
    }

    // Declared before the world, so the fixture root is set before it is built and restored only
    // after it is gone.
    FixtureRoot root;
    engine::World world;
    engine::Animator* animator = nullptr;
    engine::GameObject* leg = nullptr;
};

TEST_F(AnimatorBindingTest, PartsFoundDeepAndAgainAfterTheHierarchyChanges) {
    world.frame(0.25f);
    const PartPose* pose = animator->pose().find("LeftLeg");
    ASSERT_NE(pose, nullptr);
    // The object must stand where the animator's own pose puts it, whatever height the fixture
    // keys.
    EXPECT_NEAR(leg->transform().localPosition().y, pose->position.y, 1e-6);

    // A part put in later, and a fader put on it later, are picked up on the next frame.
    engine::GameObject& body = world.createObject("Body");
    // Added under the leg after the animator has already run a frame, so parts found earlier do
    // not include it.
    body.setParent(leg, false);
    auto& probe = body.addComponent<FadeProbe>();
    animator->setTrigger("Hurding");
    world.frame(0.1f);
    world.frame(0.2f);
    ASSERT_NE(animator->pose().find("Body"), nullptr);
    EXPECT_NEAR(body.transform().localPosition().y, animator->pose().find("Body")->position.y,
                1e-6);
    EXPECT_FLOAT_EQ(probe.fade(), 0.5f);

    // A part destroyed under a live animator is let go, not written through; the rest still move.
    world.destroy(body);
    world.frame(0.01f);
    animator->play("Run");
    world.frame(0.25f);
    // Unlike the check after the first frame, this expects a fixed height: 1 at a quarter of a
    // second into Run. It reads only the leg, since the body has been destroyed.
    EXPECT_NEAR(leg->transform().localPosition().y, 1.0f, 1e-5);
}

}  // namespace
