/*
 * Loads one scene from JSON text and checks that the values written there reach the fields of the
 * behaviours it names. The engine and game types are registered first, because the scene file
 * refers to them only by string. The scene is then written to a temporary folder, loaded, and
 * moved into a world, where each object is looked up by name and its component compared field by
 * field. The last checks ask the registry itself for an operation and for two types the scene does
 * not use.
 */
#include "game/ui/ui_behaviour_types.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/engine_types.hpp"
#include "engine/io/scene_file.hpp"
#include "engine/io/type_registry.hpp"
#include "game/ui/game_tutorial.hpp"
#include "game/ui/move_materials.hpp"
#include "game/ui/mrs_manager.hpp"
#include "game/ui/object_rotator.hpp"
#include "game/ui/ui_animations_manager.hpp"
#include "support/temp_folder.hpp"

namespace {

TEST(UiBehaviourTypes, SceneFilesReachNestedSettingsAndEnumeratorsByName) {
    engine::registerEngineTypes();
    game::registerUiBehaviourTypes();
    TempFolder folder;
    folder.write("scene.json", R"({ "objects": [
        { "name": "Item" },
        { "name": "Menu", "active": false, "components": [ { "type": "UIAnimationsManager",
            "scaleAbleItems": [ { "ref": "Item" } ], "scaleType": "easeOutElastic",
            "animationType": "forthAnimType", "nextScaleDelay": 0.1, "scaleTo": [1, 2, 3] } ] },
        { "name": "Coin", "active": false, "components": [ { "type": "MRS_Manager", "isOnEnable": true,
            "movementProps": { "moveNow": "yes", "easeType": "spring", "loopType": "pingPong",
              "movePosition": [0, 1, 0], "randomMoveDelay": true, "maxMoveDelayValue": 2 },
            "rotationProps": { "rotationType": "rotations", "rotationAngle": [0, 90, 0] } } ] },
        { "name": "Spinner", "components": [ { "type": "ObjectRotator", "RotateAxis": "Z",
            "RotarSpeed": -45 } ] },
        { "name": "Water", "components": [ { "type": "MoveMaterials", "materialType": "LWRP",
            "moveAxis": "Y", "Speed": 0.25 } ] },
        { "name": "Tutorial", "components": [ { "type": "GameTutorial",
            "Instruction": [ { "ref": "Item" } ], "MsgPanel": { "ref": "Item" } } ] } ] })");
    auto scene = engine::loadSceneFile((folder / "scene.json").string(), "Menu");
    // Stops the test here on a failed load, because the result is dereferenced two lines down.
    ASSERT_TRUE(scene) << scene.error();
    engine::World world;
    world.setScene(std::move(*scene));

    // Menu and Coin are inactive in the JSON, so these lookups also depend on find returning
    // inactive objects. A null would crash here, since the result is used unchecked.
    auto* ui = world.find("Menu")->getComponent<game::UIAnimationsManager>();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->scaleAbleItems.size(), 1u);
    // Compares pointers: the reference has to lead to the world's own Item, not to a copy of it.
    EXPECT_EQ(ui->scaleAbleItems[0], world.find("Item"));
    EXPECT_EQ(ui->scaleType, game::UIAnimationsManager::ScaleType::easeOutElastic);
    EXPECT_EQ(ui->animationType, game::UIAnimationsManager::AnimationType::forthAnimType);
    EXPECT_EQ(ui->scaleTo, glm::vec3(1, 2, 3));

    auto* mrs = world.find("Coin")->getComponent<game::MRS_Manager>();
    ASSERT_NE(mrs, nullptr);
    EXPECT_TRUE(mrs->isOnEnable);
    // "yes" is an enumerator's name here, written as a string, while isOnEnable above takes a
    // plain JSON true.
    EXPECT_EQ(mrs->movementProps.moveNow, game::TweenNow::yes);
    EXPECT_EQ(mrs->movementProps.easeType, game::TweenEase::spring);
    EXPECT_EQ(mrs->movementProps.loopType, game::TweenLoop::pingPong);
    EXPECT_TRUE(mrs->movementProps.randomMoveDelay);
    EXPECT_FLOAT_EQ(mrs->movementProps.maxMoveDelayValue, 2.0f);
    EXPECT_EQ(mrs->rotationProps.rotationType, game::RotationProperties::RotationType::rotations);
    EXPECT_EQ(mrs->rotationProps.rotationAngle, glm::vec3(0, 90, 0));

    auto* rotator = world.find("Spinner")->getComponent<game::ObjectRotator>();
    ASSERT_NE(rotator, nullptr);
    EXPECT_EQ(rotator->RotateAxis, game::ObjectRotator::Axis::Z);
    EXPECT_FLOAT_EQ(rotator->RotarSpeed, -45.0f);

    auto* water = world.find("Water")->getComponent<game::MoveMaterials>();
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->materialType, game::MoveMaterials::MaterialType::LWRP);
    EXPECT_EQ(water->moveAxis, game::MoveMaterials::Axis::Y);

    auto* tutorial = world.find("Tutorial")->getComponent<game::GameTutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->MsgPanel, world.find("Item"));
    // An operation is found by its name on the type's entry, without an instance of the component;
    // takesInt tells a caller that it expects an integer argument.
    const engine::OperationInfo* op =
        engine::TypeRegistry::instance().find("GameTutorial")->operation("ShowInstruction");
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->takesInt);
    for (const char* name : {"ScrollerManager", "BgSoundController"})
        EXPECT_NE(engine::TypeRegistry::instance().find(name), nullptr) << name;
}

}  // namespace
