/*
 * Checks a rotator that adds speed times frame time to an angle and writes that angle to one axis
 * of the object. The first test follows the number itself through the wrap at a full turn; the
 * second compares the resulting rotation with the expected Euler angles.
 */
#include "game/ui/object_rotator.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.hpp"

namespace {

using game::ObjectRotator;

TEST(UiBehaviourRotator, AngleAdvancesAndWrapsKeepingItsSign) {
    struct Case {
        float from;
        float speed;
        float seconds;
        float to;
    };
    // 359.5 plus 1 degree passes 360 and becomes 0.5; the mirrored case passes -360 and becomes
    // -0.5, not 359.5.
    for (const Case c : {Case{0, 90, 1, 90}, Case{359.5f, 90, 1 / 90.0f, 0.5f},
                         Case{-359.5f, -90, 1 / 90.0f, -0.5f}, Case{10, -90, 1 / 9.0f, 0}}) {
        engine::World world;
        auto& r = world.createObject("Spinner").addComponent<ObjectRotator>();
        r.RotarSpeed = c.speed;
        r.rotateDegree = c.from;
        const int frames = 10;
        for (int i = 0; i < frames; ++i) world.frame(c.seconds / frames);
        EXPECT_NEAR(r.rotateDegree, c.to, 1e-3f) << c.from << " " << c.speed;
    }
}

TEST(UiBehaviourRotator, OnlyTheChosenAxisTurns) {
    using A = ObjectRotator::Axis;
    struct Case {
        A axis;
        glm::vec3 expected;  // Euler angles after a quarter second at 90 degrees per second
    };
    const glm::vec3 original{10, 20, 30};
    // The turning axis takes the accumulated angle, 5 * 0.05 * 90 = 22.5, in place of its original
    // value, so X ends at 22.5 and not 32.5. The value 7 is treated as X.
    for (const Case c : {Case{A::X, {22.5f, 20, 30}}, Case{A::Y, {10, 22.5f, 30}},
                         Case{A::Z, {10, 20, 22.5f}}, Case{static_cast<A>(7), {22.5f, 20, 30}}}) {
        engine::World world;
        auto& o = world.createObject("Spinner");
        o.transform().setLocalEulerAngles(original);
        auto& r = o.addComponent<ObjectRotator>();
        r.RotateAxis = c.axis;
        r.RotarSpeed = 90;
        for (int i = 0; i < 5; ++i) world.frame(0.05f);
        const glm::quat want = engine::quatFromEuler(c.expected);
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(o.transform().localRotation(), want)), 1.0f, 1e-5f)
            << static_cast<int>(c.axis);
    }
}

}  // namespace
