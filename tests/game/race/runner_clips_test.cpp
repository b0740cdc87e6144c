// The runner's clips as a player sees them: every joint bends the way a body does, and the swim
// stroke lies level in the water.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/anim/animation_clip.hpp"
#include "engine/io/assets.hpp"

namespace {

namespace fs = std::filesystem;

class RunnerClipsTest : public ::testing::Test {
protected:
    RunnerClipsTest() : saved_(engine::Assets::root()) {
        engine::Assets::setRoot(TIDESPRINT_SOURCE_ASSETS);
    }
    ~RunnerClipsTest() override {
        engine::AnimationClip::clearCache();
        engine::Assets::setRoot(saved_);
    }

private:
    fs::path saved_;
};

glm::quat rotationOf(const engine::Pose& pose, const char* part) {
    const engine::PartPose* p = pose.find(part);
    const glm::quat q = p && p->hasRotation ? p->rotation : glm::quat(1, 0, 0, 0);
    return q.w < 0.0f ? -q : q;  // the same turn, read the short way round
}

float degreesOf(glm::quat q) {  // how far from the part's rest pose
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(q.w))));
}

// Knees and elbows are hinges: they turn about the part's x axis only, knees backwards and
// elbows forwards; the spine, the neck and the hips' joints stay within what a body allows.
TEST_F(RunnerClipsTest, EveryJointOfEveryClipStaysWithinAHumanRange) {
    struct Hinge {
        const char* part;
        float least, most;  // degrees about x
    };
    const Hinge hinges[] = {{"LowerLegL", -5, 150},
                            {"LowerLegR", -5, 150},
                            {"LowerArmL", -150, 5},
                            {"LowerArmR", -150, 5}};
    struct Swing {
        const char* part;
        float most;  // degrees from rest, any way
    };
    const Swing swings[] = {{"Torso", 65},      {"Head", 80},       {"UpperLegL", 130},
                            {"UpperLegR", 130}, {"UpperArmL", 185}, {"UpperArmR", 185}};
    int clips = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(TIDESPRINT_SOURCE_ASSETS) / "anim/clips")) {
        const std::string path = "anim/clips/" + entry.path().filename().string();
        auto clip = engine::AnimationClip::load(path);
        ASSERT_TRUE(clip) << clip.error();
        ++clips;
        for (int i = 0; i <= 40; ++i) {
            const double t = (*clip)->length() * i / 40.0;
            const engine::Pose pose = (*clip)->sample(t);
            for (const Hinge& h : hinges) {
                const glm::quat q = rotationOf(pose, h.part);
                EXPECT_LT(std::hypot(q.y, q.z), 0.03f) << path << " " << h.part << " at " << t;
                const float bend = glm::degrees(2.0f * std::atan2(q.x, q.w));
                EXPECT_GE(bend, h.least) << path << " " << h.part << " at " << t;
                EXPECT_LE(bend, h.most) << path << " " << h.part << " at " << t;
            }
            for (const Swing& s : swings)
                EXPECT_LE(degreesOf(rotationOf(pose, s.part)), s.most)
                    << path << " " << s.part << " at " << t;
        }
    }
    EXPECT_GE(clips, 14);
}

// Through the whole stroke the spine points ahead and stays level within a few degrees, and the
// hips keep the back at the surface (the swimmer walks the pool floor, 0.9 below it).
TEST_F(RunnerClipsTest, TheSwimStrokeLiesLevelAtTheSurface) {
    auto clip = engine::AnimationClip::load("anim/clips/swim.json");
    ASSERT_TRUE(clip) << clip.error();
    float leftReach = 0.0f, rightReach = 0.0f;
    for (int i = 0; i <= 40; ++i) {
        const double t = (*clip)->length() * i / 40.0;
        const engine::Pose pose = (*clip)->sample(t);
        const glm::quat hips = rotationOf(pose, "Hips");
        const glm::vec3 spine = hips * rotationOf(pose, "Torso") * glm::vec3(0, 1, 0);
        EXPECT_GT(spine.z, 0.95f) << "ahead, at " << t;
        EXPECT_LT(std::fabs(spine.y), std::sin(glm::radians(8.0f))) << "level, at " << t;
        const engine::PartPose* root = pose.find("Hips");
        ASSERT_TRUE(root && root->hasPosition);
        EXPECT_NEAR(root->position.y, 0.85f, 0.08f);
        // An arm straight ahead is a reach; the two reach at different times.
        auto ahead = [&](const char* arm) {
            return (hips * rotationOf(pose, "Torso") * rotationOf(pose, arm) * glm::vec3(0, -1, 0))
                .z;
        };
        if (ahead("UpperArmL") > 0.9f) leftReach = float(t);
        if (ahead("UpperArmR") > 0.9f) rightReach = float(t);
    }
    EXPECT_NEAR(std::fabs(leftReach - rightReach), 0.5f, 0.15f) << "the arms take turns";
}

}  // namespace
