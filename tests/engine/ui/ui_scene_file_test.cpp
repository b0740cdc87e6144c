/*
 * Loads a menu scene from a fixture file and checks that widgets, their fields and their button
 * bindings work as written there. `SetUp` registers the component types, loads the scene into the
 * fixture's world and runs one frame, so each test starts with a finished layout. A probe
 * component records the calls that a button makes through the operations registered by name.
 */
#include <gtest/gtest.h>

#include "engine/io/scene_file.hpp"
#include "engine/io/type_registry.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_types.hpp"
#include "ui_scene.hpp"

namespace {

using engine::GameObject;
using engine::RectTransform;

// Stands in for a menu script. `picked` starts at -1 so that a call with level 0 could be told
// from no call at all.
class UiMenuProbe : public engine::Component {
public:
    int plays = 0;
    int picked = -1;
    void Play() { ++plays; }
    void Pick(int level) { picked = level; }
};

class UiSceneFileTest : public UiScene {
protected:
    // The order matters: the file refers to types and operations by name, so these are registered
    // before it is loaded. A failed load ends `SetUp` with a fatal failure, and the test body is
    // then not run.
    void SetUp() override {
        engine::registerUiTypes();
        engine::TypeRegistry::instance()
            .component<UiMenuProbe>("UiMenuProbe")
            .operation("Play", &UiMenuProbe::Play)
            .operation("Pick", &UiMenuProbe::Pick);
        engine::clearSceneFileCache();
        auto scene = engine::loadSceneFile(TIDESPRINT_FIXTURES "/ui/menu.json", "Menu");
        ASSERT_TRUE(scene) << scene.error();
        world.setScene(std::move(*scene));
        ui.setViewportSize({540, 960});
        // Neither test calls `layout()`, so this frame is what gives the rects they read. The
        // viewport size has to be set before it.
        frame();
    }
    // An ASSERT cannot be used in a function that returns a value, so a wrong path is reported
    // with EXPECT and a new empty object keeps the returned reference valid.
    GameObject& find(const char* path) {
        GameObject* o = world.find(path);
        EXPECT_TRUE(o) << path;
        return o ? *o : world.createObject("missing");
    }
};

TEST_F(UiSceneFileTest, ButtonFromTheFileCallsItsBindings) {
    GameObject& play = find("Canvas/Play");
    // Half scale makes the button 200 by 80 pixels. Centred in a 540 wide window it starts at 270
    // - 100 = 170, and its bottom edge is 100 units or 50 pixels up, at 960 - 50 = 910.
    const engine::UiRect r = play.getComponent<RectTransform>()->pixelRect();
    EXPECT_NEAR(r.min.x, 170,
                1e-3f);  // 400x160 units, 100 up from the bottom centre, at half scale
    EXPECT_NEAR(r.max.y, 910, 1e-3f);
    EXPECT_EQ(play.getComponent<engine::Button>()->pressedColor, glm::vec4(0.5f, 0.5f, 0.5f, 1));

    // The centre is already in window pixels. The fixture's `px` would be off here, as it holds
    // only for a 1080x1920 window.
    tap(r.center());
    const auto& probe = *find("Menu").getComponent<UiMenuProbe>();
    // One tap runs both bindings, one without an argument and one whose argument, 3, comes from
    // the file.
    EXPECT_EQ(probe.plays, 1);
    EXPECT_EQ(probe.picked, 3);
}

TEST_F(UiSceneFileTest, WidgetFieldsReadFromTheFile) {
    const auto& label = *find("Canvas/Play/Label").getComponent<engine::Text>();
    EXPECT_EQ(label.text, "PLAY");
    EXPECT_TRUE(label.bold);
    EXPECT_EQ(label.verticalAlignment, engine::Text::VerticalAlignment::Middle);

    const auto& slider = *find("Canvas/Progress").getComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(slider.value(), 10) << "set through the setter, so clamped";
    EXPECT_FALSE(slider.interactable);
    // Compares pointers, so the reference in the file must resolve to the very component on that
    // object. It is fatal because the next lines read through the pointer.
    ASSERT_EQ(slider.fillImage, find("Canvas/Progress/Fill").getComponent<engine::Image>());
    EXPECT_EQ(slider.fillImage->type, engine::Image::Type::Filled);
    EXPECT_EQ(slider.fillImage->fillMethod, engine::Image::FillMethod::Radial360);

    const auto& field = *find("Canvas/Name").getComponent<engine::InputField>();
    EXPECT_EQ(field.text(), "Runner");
    EXPECT_EQ(field.characterLimit(), 6);
    // The field passes its text on to the child that shows it, and the placeholder is off because
    // the field is not empty.
    EXPECT_EQ(find("Canvas/Name/Text").getComponent<engine::Text>()->text, "Runner");
    EXPECT_FALSE(find("Canvas/Name/Placeholder").getComponent<engine::Text>()->enabled());

    // Three columns asked for, two children: the block of two is centred under the top edge.
    const engine::UiRect l1 = find("Canvas/Levels/L1").getComponent<RectTransform>()->canvasRect();
    const engine::UiRect l2 = find("Canvas/Levels/L2").getComponent<RectTransform>()->canvasRect();
    // The canvas is 1080 units wide, so a block centred on 540 that starts at 325 ends at 755 and
    // is 430 wide. The step of 555 - 325 = 230 then means cells of 200 with a gap of 30. Centring
    // three columns would have started further left.
    EXPECT_NEAR(l1.min.x, 325, 1e-3f);
    EXPECT_NEAR(l1.max.y, 1720, 1e-3f);
    EXPECT_NEAR(l2.min.x, 555, 1e-3f);

    EXPECT_FALSE(ui.screenCenterOf(find("Label3D"))) << "a world-space canvas needs the camera";
}

}  // namespace
