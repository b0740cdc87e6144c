#pragma once
// Skins: a texture put on every "_Mat" material of an object and its active descendants.
#include <memory>

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace game {

struct Helper {
    static void SetTextures(engine::GameObject* object, std::shared_ptr<engine::Texture> texture);
};

}  // namespace game
