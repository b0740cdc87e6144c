/*
 * Starts a scene load in the background and mirrors its progress onto a percentage text and a fill
 * bar, each skipped when null.
 */
#include "game/ui/background_load.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/load_progress_text.hpp"

namespace game {

std::shared_ptr<engine::SceneLoad> startSceneLoad(std::string_view scene) {
    if (auto* scenes = engine::SceneManager::current()) return scenes->loadSceneAsync(scene);
    // Built by hand so the caller still gets a non-null load, with the scene name and the reason
    // filled in.
    auto load = std::make_shared<engine::SceneLoad>();
    load->scene = std::string(scene);
    load->error = "No scene manager runs; scene '" + load->scene + "' cannot load";
    engine::log::error(load->error);
    return load;
}

void showLoadProgress(float progress, engine::Text* percentage, engine::Image* bar) {
    if (percentage) percentage->text = loadProgressText(progress);
    // Full along with the text's "100%"; nothing loaded yet, or a negative figure, is empty.
    if (bar) bar->fillAmount = progress >= 0.9f ? 1.0f : progress > 0.0f ? progress : 0.0f;
}

}  // namespace game
