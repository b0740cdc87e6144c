// The coin store: its balance, its item buttons and the analytics of opening and closing it.
#include "game/services/zorv_store_manager.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/data_folder.hpp"
#include "engine/ui/image.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "sdk/analytics/analytics.hpp"
#include "support/temp_folder.hpp"

namespace {

using game::Zorv_StoreManager;

// The store works on records shared by the whole process: analytics, the data folder, the game
// manager and the save. Each test gets new ones and puts the folder back afterwards.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Analytics is closed before the data folder changes and started after it, so the events
        // of this test land in its own temporary folder.
        sdk::Analytics::instance().close();
        engine::DataFolder::setOverride(temp.path());
        sdk::Analytics::instance().checkAndFixDependencies({});
        GameManager::Instance() = GameManager{};
        GameManager::Instance().Initialized = true;
        SaveData::Instance() = SaveData{};
    }
    void TearDown() override {
        // Members are destroyed only after TearDown(), so the world is emptied here, while
        // analytics and the folder are still in place for anything its objects do on the way out.
        world.clear();
        sdk::Analytics::instance().close();
        engine::DataFolder::setOverride({});
    }

    // A store object, hidden as scenes place it, with a balance text and one button per item.
    Zorv_StoreManager& store(int items) {
        engine::GameObject& o = world.createObject("CoinStore");
        o.setActive(false);
        auto& s = o.addComponent<Zorv_StoreManager>();
        s.Coins = &world.createObject("Coins", &o).addComponent<engine::Text>();
        for (int i = 0; i < items; ++i) {
            engine::GameObject& b = world.createObject("Item", &o);
            // The store finds these children by name. The texts start without the item's values,
            // so what a test reads there was written by the store.
            world.createObject("Name", &b).addComponent<engine::Text>();
            world.createObject("Price", &b).addComponent<engine::Text>();
            world.createObject("Icon", &b).addComponent<engine::Image>();
            game::VirtualItem item;
            item.Name = "Item " + std::to_string(i);
            // Prices differ from item to item, 100 and then 200, so a mix-up of two buttons shows.
            item.Price = 100 * (i + 1);
            item.Icon =
                engine::Texture::fromPixels("icon" + std::to_string(i), 1, 1, {255, 255, 255, 255});
            item.ItemButton = &b.addComponent<engine::Button>();
            s.VirtualItems.push_back(item);
        }
        return s;
    }
    static std::vector<std::pair<std::string, std::string>> events() {
        // Events may still be waiting in memory; flushing writes them out before they are read
        // back. If nothing can be read, the list is empty.
        sdk::Analytics::instance().flush();
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e :
             sdk::Analytics::readEvents().value_or(std::vector<sdk::AnalyticsEvent>{}))
            out.emplace_back(e.name + "/" + e.parameterName, e.value);
        return out;
    }

    // Declared before the world so that it is destroyed after it.
    TempFolder temp;
    engine::World world;
};

// Both 0 and -4 show "000", while 5 shows "5" without padding. On reopening, -4 becomes 496, an
// ordinary amount.
TEST_F(StoreTest, TheBalanceShowsThreeZerosBelowOneAndTheAmountOtherwiseAlsoOnReopening) {
    struct Case {
        int coins;
        const char* shown;
    };
    for (const Case c : {Case{0, "000"}, Case{-4, "000"}, Case{5, "5"}, Case{1250, "1250"}}) {
        SaveData::Instance().Coins = c.coins;
        Zorv_StoreManager& s = store(0);
        s.gameObject().setActive(true);
        world.frame(1 / 60.0f);
        EXPECT_EQ(s.Coins->text, c.shown) << c.coins;

        SaveData::Instance().Coins = c.coins + 500;  // paid while the store was closed
        s.CloseStore();
        s.gameObject().setActive(true);
        // No frame runs between reopening and this check, so enabling the store must itself
        // refresh the text.
        EXPECT_EQ(s.Coins->text, std::to_string(c.coins + 500)) << c.coins;
        world.destroy(s.gameObject());
        world.frame(1 / 60.0f);
    }
}

// The balance of 1000 would cover the second item's price of 200, so the unchanged coins show that
// a tap buys nothing.
TEST_F(StoreTest, ItemButtonsShowTheirItemAndATapIsOnlyLogged) {
    Zorv_StoreManager& s = store(2);
    s.gameObject().setActive(true);
    world.frame(1 / 60.0f);
    for (int i = 0; i < 2; ++i) {
        const engine::GameObject& b = s.VirtualItems[i].ItemButton->gameObject();
        EXPECT_EQ(b.find("Name")->getComponent<engine::Text>()->text, "Item " + std::to_string(i));
        EXPECT_EQ(b.find("Price")->getComponent<engine::Text>()->text,
                  std::to_string(100 * (i + 1)));
        EXPECT_EQ(b.find("Icon")->getComponent<engine::Image>()->sprite, s.VirtualItems[i].Icon);
    }
    // Starts after the store is set up, so the single warning counted below comes from the index
    // that does not exist.
    engine::LogCapture log;
    SaveData::Instance().Coins = 1000;
    s.VirtualItems[1].ItemButton->click();
    EXPECT_TRUE(log.contains("Item 1"));
    EXPECT_EQ(SaveData::Instance().Coins, 1000);
    s.PurchaseVirtualItem(9);  // no such item
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

TEST_F(StoreTest, ShowingAndClosingReportTheirEventsAndCloseResumesTheGame) {
    Zorv_StoreManager& s = store(0);
    s.gameObject().setActive(true);
    // Paused after the store was opened, so the running time and sound checked below can only come
    // from CloseStore().
    world.time().timeScale = 0.0f;  // opened over a paused game
    world.setAudioPaused(true);
    s.CloseStore();
    EXPECT_FALSE(s.gameObject().activeSelf());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(world.audioPaused());
    using Event = std::pair<std::string, std::string>;
    // Compares the whole list, so a repeated, extra or reordered event fails as well.
    EXPECT_EQ(events(), (std::vector<Event>{{"store_opened/store_opened", "started"},
                                            {"store_closed/store_closed", "completed"}}));
}

}  // namespace
