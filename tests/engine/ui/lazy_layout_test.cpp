// The UI lays out when something asks (a press, a rect, a hit test, drawing), not every frame.
// Whatever changed between frames, a rect read afterwards is what a fresh layout gives.
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/horizontal_layout_group.hpp"
#include "ui_scene.hpp"

namespace {

using engine::GameObject;
using engine::RectTransform;

class LazyLayoutTest : public UiScene {
protected:
    void SetUp() override {
        ui.setViewportSize({1080, 1920});
        GameObject& root = canvas();
        panel = &widget("Panel", root, {0.5f, 0.5f}, {600, 400});
        row = &widget("Row", *panel, {0.5f, 0.5f}, {500, 100});
        row->addComponent<engine::HorizontalLayoutGroup>();
        for (const char* name : {"A", "B", "C"})
            cells.push_back(&widget(name, *row, {0, 0}, {100, 100}));
        frame();
    }
    std::vector<engine::UiRect> rects() {
        std::vector<engine::UiRect> out;
        for (GameObject* o : {panel, row, cells[0], cells[1], cells[2]})
            out.push_back(o->getComponent<RectTransform>()->pixelRect());
        return out;
    }

    GameObject* panel = nullptr;
    GameObject* row = nullptr;
    std::vector<GameObject*> cells;
};

TEST_F(LazyLayoutTest, RectsReadAfterAFrameMatchAFreshLayoutWhateverChanged) {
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
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const std::vector<engine::UiRect> before = rects();
        change();
        frame();
        const std::vector<engine::UiRect> lazy = rects();
        ui.layout();
        const std::vector<engine::UiRect> fresh = rects();
        ASSERT_EQ(lazy.size(), fresh.size());
        bool moved = false;
        for (size_t i = 0; i < lazy.size(); ++i) {
            EXPECT_EQ(lazy[i].min, fresh[i].min) << i;
            EXPECT_EQ(lazy[i].max, fresh[i].max) << i;
            moved = moved || lazy[i].min != before[i].min || lazy[i].max != before[i].max;
        }
        EXPECT_TRUE(moved) << "the change should show in some rect";
    }
}

}  // namespace
