#pragma once
// The coin store panel: lists the coin-priced items with the player's balance and reports its
// opening and closing to analytics. Buying is not open yet: a tap on an item is only logged.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"
#include "game/services/virtual_item.hpp"

namespace game {

class Zorv_StoreManager : public engine::Component {
public:
    // --- lifecycle ---
    void onEnable() override;   // reports "store_opened"; shows the balance of now
    void start() override;      // loads the save once, fills the balance and the item buttons
    void onDisable() override;  // reports "store_closed"

    // --- operations ---
    void PurchaseVirtualItem(int id);  // item id's button was tapped
    void CloseStore();                 // back to the game running, the store hidden

    // --- fields ---
    engine::Text* Coins = nullptr;          // the balance
    std::vector<VirtualItem> VirtualItems;  // the items, in button order

private:
    void showBalance();
    void fillItem(int index);
};

}  // namespace game
