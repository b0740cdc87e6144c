#pragma once
// One promoted game, as read from its developer file.
#include <memory>
#include <string>
#include <utility>

namespace engine {
class Texture;
}

namespace game {

struct Games {
    Games(std::string name, std::shared_ptr<engine::Texture> icon, std::string bundleID,
          std::string appID)
        : Name(std::move(name)),
          Icon(std::move(icon)),
          BundleID(std::move(bundleID)),
          AppID(std::move(appID)) {}

    std::string Name;                       // display name
    std::shared_ptr<engine::Texture> Icon;  // store icon; null when the game ships none
    std::string BundleID;                   // package id on the app store
    std::string AppID;                      // second store identifier, kept but not used
};

}  // namespace game
