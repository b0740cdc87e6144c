// The UI layout pass over the main menu and the race HUD at 540x960: with nothing changed since
// the last pass, with one widget moved (what a tween does each frame), and with one switched off
// or on (which gathers the widgets again).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/runtime.hpp"
#include "bench_support.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"

namespace {

// state.range(0) indexes this array, so Arg(0) runs MyMainMenu and Arg(1) MyGamePlay; a further
// scene needs its own Arg on each registration below.
const char* const kScenes[] = {"MyMainMenu", "MyGamePlay"};

// Built before each timing loop, so loading and settling a scene stay out of the measured time.
struct UiScreen {
    std::unique_ptr<app::Runtime> runtime;
    engine::RectTransform* moved = nullptr;  // a widget with a rect, to nudge
    int widgets = 0;

    explicit UiScreen(const char* scene) {
        bench::useTempData();
        // These singletons outlive a single run, so they go back to defaults first and progress
        // from one benchmark cannot change the next.
        GameManager::Instance() = GameManager{};
        SaveData::Instance() = SaveData{};
        SaveData::Instance().LevelsUnlocked = 1;
        Zorv_SaveLoad::SaveProgress();
        runtime = std::make_unique<app::Runtime>(true);
        runtime->scenes.loadRegistry();
        runtime->scenes.loadScene(scene);
        for (int i = 0; i < 10; ++i) runtime->world.frame(1.0f / 60);
        runtime->ui.setViewportSize({540, 960});
        for (engine::Canvas* c : engine::Canvas::enabledCanvases())
            for (auto* rt : c->gameObject().getComponentsInChildren<engine::RectTransform>()) {
                ++widgets;
                // The canvas's own object is passed over, so the benchmarks disturb one widget and
                // not the whole screen. With no other rect found, moved stays null and they skip.
                if (!moved && &rt->gameObject() != &c->gameObject()) moved = rt;
            }
        // One pass up front, so the first timed pass starts from a finished layout.
        runtime->ui.layout();
    }
    // Clears the world while the runtime that owns it is still whole; the unique_ptr is destroyed
    // only after this body.
    ~UiScreen() { runtime->world.clear(); }
};

void LayoutUnchanged(benchmark::State& state) {
    UiScreen screen(kScenes[state.range(0)]);
    state.SetLabel(kScenes[state.range(0)]);
    for (auto _ : state) screen.runtime->ui.layout();
    state.counters["widgets"] = screen.widgets;
}
BENCHMARK(LayoutUnchanged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void LayoutAfterOneWidgetMoved(benchmark::State& state) {
    UiScreen screen(kScenes[state.range(0)]);
    state.SetLabel(kScenes[state.range(0)]);
    if (!screen.moved) {
        state.SkipWithError("no widget on this screen");
        return;
    }
    engine::Transform& t = screen.moved->gameObject().transform();
    float x = 0.0f;
    for (auto _ : state) {
        // Steps 1, 2 up to 11, then back to 0, so every pass sees a position different from the
        // last.
        x = x > 10.0f ? 0.0f : x + 1.0f;
        t.setLocalPosition({x, 0.0f, 0.0f});
        screen.runtime->ui.layout();
    }
    state.counters["widgets"] = screen.widgets;
}
BENCHMARK(LayoutAfterOneWidgetMoved)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void LayoutAfterOneWidgetSwitched(benchmark::State& state) {
    UiScreen screen(kScenes[state.range(0)]);
    state.SetLabel(kScenes[state.range(0)]);
    if (!screen.moved) {
        state.SkipWithError("no widget on this screen");
        return;
    }
    engine::GameObject& widget = screen.moved->gameObject();
    for (auto _ : state) {
        // Alternates off and on, so the reported time is an average of both directions and
        // includes setActive() itself.
        widget.setActive(!widget.activeSelf());
        screen.runtime->ui.layout();
    }
    state.counters["widgets"] = screen.widgets;
}
BENCHMARK(LayoutAfterOneWidgetSwitched)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
