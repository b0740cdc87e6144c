// The UI lays out when something asks (a press, a rect, a hit test, drawing), not every frame,
// and then places again only what changed. Whatever changed between frames, a rect read afterwards
// is what a layout from scratch gives.
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/slider.hpp"
#include "ui_scene.hpp"

namespace {

using engine::GameObject;
using engine::RectTransform;

// One widget tree in which a change can travel far: the panel holds a row whose cells are placed
// by a layout group, the first cell holds a stretched label, and a slider beside the row drives
// its fill. Moving the panel should therefore carry everything below it along, while a new slider
// value should reach only the fill.
class LazyLayoutTest : public UiScene {
protected:
    void SetUp() override {
        ui.setViewportSize({1080, 1920});
        root = &canvas();
        panel = &widget("Panel", *root, {0.5f, 0.5f}, {600, 400});
        row = &widget("Row", *panel, {0.5f, 0.5f}, {500, 100});
        group = &row->addComponent<engine::HorizontalLayoutGroup>();
        for (const char* name : {"A", "B", "C"})
            cells.push_back(&widget(name, *row, {0, 0}, {100, 100}));
        label = &widget("Label", *cells[0], {0, 0}, {0, 0});  // stretched over its cell
        label->getComponent<RectTransform>()->anchorMax = {1, 1};
        GameObject& bar = widget("Bar", *panel, {0.5f, 0.0f}, {400, 40}, {0, 40});
        slider = &bar.addComponent<engine::Slider>();
        fill = &widget("Fill", bar, {0, 0}, {0, 0});
        fill->getComponent<RectTransform>()->anchorMax = {1, 1};
        slider->fillImage = &fill->addComponent<engine::Image>();
        slider->setValue(0.5f);
        // Runs the UI once, so the first change meets a tree that has already been through a
        // frame.
        frame();
    }
    // Asking for pixelRect is what sets off a pending layout, so calling this is part of the test
    // and not just a look at it. The order is fixed, and the index in a failure message follows
    // it: 0 panel, 1 row, 2 to 4 the cells, 5 label, 6 fill.
    std::vector<engine::UiRect> rects() {
        std::vector<engine::UiRect> out;
        for (GameObject* o : {panel, row, cells[0], cells[1], cells[2], label, fill})
            out.push_back(o->getComponent<RectTransform>()->pixelRect());
        return out;
    }

    // Borrowed pointers into the scene. The changes switch objects off or move them but destroy
    // none, so these hold for the whole test.
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    GameObject* row = nullptr;
    engine::HorizontalLayoutGroup* group = nullptr;
    std::vector<GameObject*> cells;
    GameObject* label = nullptr;
    engine::Slider* slider = nullptr;
    GameObject* fill = nullptr;
};

TEST_F(LazyLayoutTest, RectsReadAfterAFrameMatchAFreshLayoutWhateverChanged) {
    // One running sequence, not separate cases: nothing is undone between entries. The second cell
    // goes off before it comes back on, the fill image is taken before it is given back, and
    // spacing and padding come before the group is switched off, after which they would have
    // nothing to move. A new entry must alter a rect from the state left by those above it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"anchored position",
         [&] {
             panel->getComponent<RectTransform>()->anchoredPosition = {50, -80};
         }},
        {"anchors",
         [&] {
             panel->getComponent<RectTransform>()->setAnchor({0.2f, 0.8f});
         }},
        {"parent size",
         [&] {
             panel->getComponent<RectTransform>()->sizeDelta = {900, 300};
         }},
        {"a cell switched off", [&] { cells[1]->setActive(false); }},
        {"a cell switched on", [&] { cells[1]->setActive(true); }},
        {"a cell resized",
         [&] {
             cells[0]->getComponent<RectTransform>()->sizeDelta = {250, 100};
         }},
        {"the window",
         [&] {
             ui.setViewportSize({540, 960});
         }},
        {"a cell's transform",
         [&] {
             cells[2]->transform().setLocalPosition({30, 10, 0});
         }},
        {"the panel's scale",
         [&] {
             panel->transform().setLocalScale({0.5f, 0.8f, 1});
         }},
        {"the panel's pivot",
         [&] {
             panel->getComponent<RectTransform>()->pivot = {0, 1};
         }},
        {"the group's spacing", [&] { group->spacing = 20; }},
        {"the group's padding",
         [&] {
             group->padding = {40, 0, 0, 0};
         }},
        {"sibling order", [&] { cells[0]->setSiblingIndex(2); }},
        {"the slider's value", [&] { slider->setValue(0.9f); }},
        {"the slider's fill image taken away", [&] { slider->fillImage = nullptr; }},
        {"a fill image given to the slider",
         [&] { slider->fillImage = fill->getComponent<engine::Image>(); }},
        {"the group switched off", [&] { group->setEnabled(false); }},
        {"a cell moved to another parent", [&] { cells[1]->setParent(panel, false); }},
        {"the canvas's design size",
         [&] {
             root->getComponent<engine::Canvas>()->referenceResolution = {720, 1280};
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Besides keeping the old values, this read leaves the rects placed, so the change has
        // something stale to invalidate.
        const std::vector<engine::UiRect> before = rects();
        change();
        frame();
        const std::vector<engine::UiRect> lazy = rects();
        ui.sceneSwitched();  // forgets every placed rect: the next read lays out from scratch
        const std::vector<engine::UiRect> fresh = rects();
        ASSERT_EQ(lazy.size(), fresh.size());
        // Guards against an empty pass: a change that reached no rect would give equal lazy and
        // fresh results and prove nothing.
        bool moved = false;
        for (size_t i = 0; i < lazy.size(); ++i) {
            // Compared exactly, without a tolerance: placing again only what changed has to end in
            // the same floats as the full layout, so nudging old rects by an offset could fail
            // here through rounding alone.
            EXPECT_EQ(lazy[i].min, fresh[i].min) << i;
            EXPECT_EQ(lazy[i].max, fresh[i].max) << i;
            moved = moved || lazy[i].min != before[i].min || lazy[i].max != before[i].max;
        }
        EXPECT_TRUE(moved) << "the change should show in some rect";
    }
}

}  // namespace
