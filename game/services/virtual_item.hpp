#pragma once
// One coin-priced item of the coin store, as set in the scene.
#include <memory>
#include <string>

#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"

namespace game {

struct VirtualItem {
    std::string Name;                       // shown on the item's button
    std::string ItemKey;                    // item identifier; the store does not read it
    int Price = 0;                          // price in coins, shown on the button
    int AmountToGive = 0;                   // item quantity; the store does not read it
    std::shared_ptr<engine::Texture> Icon;  // shown on the button
    engine::Button* ItemButton = nullptr;   // children "Name" and "Price" (texts), "Icon" (image)
};

}  // namespace game
