#include "game/services/zorv_store_manager.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "game/services/log_events.hpp"
#include "game/state/balance_text.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"

namespace game {

namespace {

template <class Widget>
Widget* childWidget(const engine::Button& button, const char* name) {
    engine::GameObject* child = button.gameObject().find(name);
    return child ? child->getComponent<Widget>() : nullptr;
}

}  // namespace

void Zorv_StoreManager::onEnable() {
    LogEvents::Instance().Event("store_opened", "store_opened", "started");
    // Coins earned while the store was closed show when it opens again; before the first start
    // the save may not be loaded yet, and start shows the balance itself.
    if (GameManager::Instance().Initialized) showBalance();
}

void Zorv_StoreManager::onDisable() {
    LogEvents::Instance().Event("store_closed", "store_closed", "completed");
}

void Zorv_StoreManager::start() {
    Zorv_SaveLoad::LoadOnce();
    showBalance();
    for (int i = 0; i < static_cast<int>(VirtualItems.size()); ++i) fillItem(i);
}

void Zorv_StoreManager::showBalance() {
    if (!Coins) return;
    Coins->text = balanceText(SaveData::Instance().Coins);
}

void Zorv_StoreManager::fillItem(int index) {
    const VirtualItem& item = VirtualItems[static_cast<size_t>(index)];
    if (!item.ItemButton) return;
    if (auto* name = childWidget<engine::Text>(*item.ItemButton, "Name")) name->text = item.Name;
    if (auto* price = childWidget<engine::Text>(*item.ItemButton, "Price"))
        price->text = std::to_string(item.Price);
    // Without an icon of its own the button keeps the picture it was drawn with.
    if (auto* icon = childWidget<engine::Image>(*item.ItemButton, "Icon"); icon && item.Icon)
        icon->sprite = item.Icon;
    item.ItemButton->addListener([this, index] { PurchaseVirtualItem(index); });
}

void Zorv_StoreManager::PurchaseVirtualItem(int id) {
    if (id < 0 || id >= static_cast<int>(VirtualItems.size())) {
        engine::log::warning("Store: no item " + std::to_string(id));
        return;
    }
    const VirtualItem& item = VirtualItems[static_cast<size_t>(id)];
    engine::log::info("Store: item " + std::to_string(id) + " (" + item.Name + ", " +
                      std::to_string(item.Price) + " coins) tapped");
}

void Zorv_StoreManager::CloseStore() {
    world().time().timeScale = 1.0f;
    world().setAudioPaused(false);
    gameObject().setActive(false);
}

}  // namespace game
