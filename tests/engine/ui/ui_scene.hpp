#pragma once
// A world with scripted input and the UI system, plus builders for small canvases.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "support/shipped_assets.hpp"

class UiScene : public ::testing::Test {
protected:
    ShippedAssets assets;  // texts find their fonts
    engine::World world;
    engine::Input input{world};  // before the UI, so the UI reads this frame's pointer
    engine::UiSystem ui{world};

    engine::GameObject& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject& o = world.createObject(name);
        o.addComponent<engine::Canvas>().sortingOrder = sortingOrder;
        return o;
    }

    // A widget anchored at one point of its parent, pivot at its centre unless told otherwise.
    engine::GameObject& widget(const std::string& name, engine::GameObject& parent,
                               glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {0, 0},
                               glm::vec2 pivot = {0.5f, 0.5f}) {
        engine::GameObject& o = world.createObject(name, &parent);
        auto& rt = o.addComponent<engine::RectTransform>();
        rt.setAnchor(anchor);
        rt.sizeDelta = size;
        rt.anchoredPosition = position;
        rt.pivot = pivot;
        return o;
    }

    // A square button with an image, centred at a point given in canvas units from the bottom left.
    engine::Button& button(const std::string& name, engine::GameObject& parent, glm::vec2 center,
                           float side = 100.0f) {
        engine::GameObject& o = widget(name, parent, {0, 0}, {side, side}, center);
        o.addComponent<engine::Image>();
        return o.addComponent<engine::Button>();
    }

    void frame() { world.frame(1.0f / 60.0f); }
    void tap(glm::vec2 windowPixel) {
        input.press(windowPixel);
        frame();
        input.release();
        frame();
    }
    // Canvas units to window pixels when the window matches the 1080x1920 reference.
    static glm::vec2 px(glm::vec2 units) { return {units.x, 1920.0f - units.y}; }
};
