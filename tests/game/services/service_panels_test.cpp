// The service panels as they ship, each placed under a scene's Canvas as the menus place them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../race/runner_fixture.hpp"
#include "engine/anim/animator.hpp"
#include "engine/io/preferences.hpp"
#include "engine/ui/active_switch.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/services/zorv_offer_wall.hpp"
#include "game/state/save_data.hpp"

namespace {

// Holds a runner world whose temporary data folder also serves the preferences. Save data and
// preferences are reset around each test, so coin counts start from zero and the daily panel sees
// a first visit.
class ServicePanels : public ::testing::Test {
protected:
    void SetUp() override {
        SaveData::Instance() = SaveData{};
        // The folder is switched before the reload, so that the reload reads the temporary folder
        // and not the one used before.
        engine::Preferences::instance().setFolder(w.data.path());
        engine::Preferences::instance().reload();
    }
    void TearDown() override {
        engine::Preferences::instance().setFolder({});
        engine::Preferences::instance().reload();
    }

    // A scene of a Canvas holding the prefab, loaded and run for a few frames.
    void place(const std::string& prefab) {
        const nlohmann::json scene = {{"objects",
                                       {{{"name", "Canvas"},
                                         {"components", {{{"type", "Canvas"}}}},
                                         {"children", {{{"prefab", prefab}}}}}}}};
        // Parsed files are cached by path: one file per prefab.
        const std::string file = std::filesystem::path(prefab).stem().string() + "_scene.json";
        // The file takes the prefab's stem, so "prefabs/ui/coin_store.json" is placed by
        // "coin_store_scene.json" and a test placing two prefabs never gets the first one's cached
        // scene.
        w.data.write(file, scene.dump());
        ASSERT_TRUE(w.runtime.scenes.loadScene((w.data / file).string()));
        w.frames(3);
    }
    // Looks a path up below the Canvas. The result is a reference and cannot be null, so a missing
    // path records a failure and gives back a newly created object.
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* o = w.runtime.world.find("Canvas/" + path);
        if (!o) ADD_FAILURE() << "no " << path;
        return o ? *o : w.runtime.world.createObject("missing");
    }
    std::string text(const std::string& path) {
        return object(path).getComponent<engine::Text>()->text;
    }
    // Calls the button directly, with no pointer position or hit test involved.
    void click(const std::string& path) { object(path).getComponent<engine::Button>()->click(); }

    racetest::RunnerWorld w{false};
};

TEST_F(ServicePanels, TheCoinStoreOpensOnItsSwitchFillsItsItemsAndCloses) {
    place("prefabs/ui/coin_store.json");
    engine::GameObject& store = object("CoinStore");
    EXPECT_FALSE(store.activeSelf());
    // The store ships inactive, and its switch has to work from that state to bring it up.
    store.getComponent<engine::ActiveSwitch>()->Show();
    w.frames(1);
    // The blank save holds no coins, and the balance is padded to three digits.
    EXPECT_EQ(text("CoinStore/Window/Balance/Coins"), "000");
    EXPECT_EQ(text("CoinStore/Window/Items/Item0/Name"), "Speed Bolt");
    // Buying does nothing yet: no item offers a price to tap.
    for (const char* item : {"Item0", "Item3"}) {
        // Searches the world directly with the full path, since object() would record a failure
        // for the very absence that is expected here.
        const std::string path = std::string("Canvas/CoinStore/Window/Items/") + item;
        EXPECT_EQ(w.runtime.world.find(path + "/PriceTag"), nullptr) << item;
        EXPECT_FALSE(object(std::string("CoinStore/Window/Items/") + item)
                         .getComponent<engine::Button>()
                         ->interactable);
    }
    click("CoinStore/Window/CloseButton");
    EXPECT_FALSE(store.activeSelf());
}

TEST_F(ServicePanels, TheDailyPanelOpensOnAFirstVisitAndTheClaimPaysTheFirstDay) {
    place("prefabs/ui/daily_rewards.json");
    EXPECT_TRUE(object("DailyRewards/RewardsCanvas").activeSelf());
    EXPECT_EQ(text("DailyRewards/RewardsCanvas/Window/Days/Day7/DayText"), "DAY 7");
    EXPECT_EQ(text("DailyRewards/RewardsCanvas/Window/Days/Day7/RewardText"), "500");
    EXPECT_FALSE(object("DailyRewards/RewardsCanvas/DebugPanel").activeSelf());
    // One click has three results, checked in turn: 50 coins in the save data, the text of the
    // reward panel, and 50 added to the running total in the preferences.
    click("DailyRewards/RewardsCanvas/Window/ClaimButton");
    EXPECT_EQ(SaveData::Instance().Coins, 50);
    EXPECT_EQ(text("DailyRewards/RewardsCanvas/RewardPanel/Box/RewardText"), "YOU GOT 50 COINS");
    EXPECT_EQ(engine::Preferences::instance().getInt("MY_REWARD_KEY"), 50);
    // The reward panel is dismissed first, then the window behind it.
    click("DailyRewards/RewardsCanvas/RewardPanel/Box/OkButton");
    click("DailyRewards/RewardsCanvas/Window/CloseButton");
    EXPECT_FALSE(object("DailyRewards/RewardsCanvas").activeSelf());
}

TEST_F(ServicePanels, EachOfferHasOneCoinSlotWhoseButtonCanShake) {
    for (const char* name : {"OfferPanel", "DoubleRewardOffer"}) {
        // The std::string on the right makes this compare the characters; two const char pointers
        // would be compared by address.
        const std::string prefab = name == std::string("OfferPanel")
                                       ? "prefabs/ui/offer_panel.json"
                                       : "prefabs/ui/double_reward_offer.json";
        place(prefab);
        engine::GameObject& root = object(name);
        auto* wall = root.getComponent<game::Zorv_OfferWall>();
        ASSERT_NE(wall, nullptr) << name;
        // The size is asserted, not just expected, because the next line reads element 0.
        ASSERT_EQ(wall->videosProperties.size(), 1u);
        const auto& slot = wall->videosProperties[0];
        EXPECT_EQ(slot.rewardType, game::Rewarded_Videos_Properties::RewardType::coinsBoost);
        // The slot's panel is the prefab's own root, not a child of it.
        EXPECT_EQ(slot.rewardPanel, &root);
        ASSERT_NE(slot.AdVideoBtn, nullptr);
        // Without a video the click has to end in the "NoVideoAnim" state of the animator that
        // sits on the same object as the button.
        slot.AdVideoBtn->click();  // no video yet
        EXPECT_EQ(slot.AdVideoBtn->gameObject().getComponent<engine::Animator>()->currentState(),
                  "NoVideoAnim")
            << name;
    }
}

}  // namespace
