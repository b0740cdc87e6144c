/*
 * Checks that a texture offset grows by Speed times game time, on the property picked by the
 * material type and along the picked axis. Each case builds its own world, steps it with fixed
 * frames and reads the offset back from the material. The material is either handed to the
 * component or, when none is set, taken from the renderer on the same object.
 */
#include "game/ui/move_materials.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace {

using game::MoveMaterials;

TEST(UiBehaviourMoveMaterials, OffsetFollowsGameTimeOnTheChosenProperty) {
    using T = MoveMaterials::MaterialType;
    using A = MoveMaterials::Axis;
    struct Case {
        T type;
        A axis;
        const char* property;
        glm::vec2 perSecond;
    };
    for (const Case c : {Case{T::Standard, A::X, "_MainTex", {0.5f, 0}},
                         Case{T::LWRP, A::Y, "_BaseMap", {0, 0.5f}}}) {
        engine::World world;
        auto& m = world.createObject("Water").addComponent<MoveMaterials>();
        m.Mat = std::make_shared<engine::Material>();
        m.materialType = c.type;
        m.moveAxis = c.axis;
        m.Speed = 0.5f;
        // Four frames of 0.25 s make one second, so a Speed of 0.5 gives an offset of 0.5 on the
        // chosen axis and 0 on the other.
        for (int i = 0; i < 4; ++i) world.frame(0.25f);
        const glm::vec2 afterOne = m.Mat->textureOffset(c.property);
        EXPECT_NEAR(glm::length(afterOne - c.perSecond), 0.0f, 1e-5f) << c.property;

        world.time().timeScale = 0.0f;  // paused: it holds
        for (int i = 0; i < 4; ++i) world.frame(0.25f);
        // Exact equality is meant here: with a time scale of 0 nothing may be added, not even a
        // rounding error.
        EXPECT_EQ(m.Mat->textureOffset(c.property), afterOne) << c.property;

        world.time().timeScale = 1.0f;  // and goes on from there
        for (int i = 0; i < 4; ++i) world.frame(0.25f);
        // Two running seconds count and the paused one does not, so the offset is twice the rate:
        // 2 * 0.5 = 1.0. It is not wrapped back to 0 at that point.
        EXPECT_NEAR(glm::length(m.Mat->textureOffset(c.property) - 2.0f * c.perSecond), 0.0f, 1e-5f)
            << c.property;
    }
}

TEST(UiBehaviourMoveMaterials, UnknownCombinationLeavesTheMaterialAlone) {
    engine::World world;
    auto& m = world.createObject("Water").addComponent<MoveMaterials>();
    m.Mat = std::make_shared<engine::Material>();
    // 2 matches neither of the axes used above, so no property may be written, whatever the
    // material type.
    m.moveAxis = static_cast<MoveMaterials::Axis>(2);
    m.Speed = 1;
    world.frame(0.25f);
    EXPECT_EQ(m.Mat->textureOffset("_MainTex"), glm::vec2(0.0f));
    EXPECT_EQ(m.Mat->textureOffset("_BaseMap"), glm::vec2(0.0f));
}

TEST(UiBehaviourMoveMaterials, WithoutAMaterialItScrollsItsOwnRenderers) {
    engine::World world;
    auto& water = world.createObject("Water");
    auto& renderer = water.addComponent<engine::MeshRenderer>();
    renderer.setMaterial(engine::Material("Water"));
    auto& m = water.addComponent<MoveMaterials>();
    m.Speed = 1;
    for (int i = 0; i < 2; ++i) world.frame(0.25f);
    // Mat was left empty, so it must now point to the very material the renderer holds; a copy
    // would scroll without being seen. Two frames of 0.25 s at Speed 1 then give 0.5.
    ASSERT_EQ(m.Mat, renderer.materials.front());
    EXPECT_NEAR(renderer.materials.front()->textureOffset("_MainTex").x, 0.5f, 1e-5f);
}

}  // namespace
