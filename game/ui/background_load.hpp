#pragma once
// A scene loaded in the background behind a loading panel, the same way in every controller:
// the panel's percentage and bar, and a load that cannot even start failing like any other, so
// the caller has one way back to the panel the player came from.
#include <memory>
#include <string_view>

#include "engine/io/scene_manager.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// The running scene manager's background load; without a manager, a failed load with the
// reason logged as an error.
std::shared_ptr<engine::SceneLoad> startSceneLoad(std::string_view scene);

// The load's progress on its panel; either part may be missing.
void showLoadProgress(float progress, engine::Text* percentage, engine::Image* bar);

}  // namespace game
