// The menu's timed gift on a clock the test moves: ready, opened, waiting out the interval,
// ready again with the next reward in turn.
#include "game/services/timed_gift.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "sdk/rewards/rewards_fixture.hpp"
#include "sdk/rewards/timed_rewards_service.hpp"

namespace {

using namespace std::chrono_literals;

class TimedGiftTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        GameManager::Instance() = GameManager{};
        GameManager::Instance().Initialized = true;
        SaveData::Instance() = SaveData{};
    }
    void TearDown() override {
        world.clear();
        RewardsFixture::TearDown();
    }
    game::TimedGift& open() {
        sdk::RewardsConfig config = sdk::RewardsConfig::defaults();
        config.timedIntervalMinutes = 60;
        config.timedRewards = {{25, "Coins", ""}, {50, "Coins", ""}, {75, "Coins", ""}};
        engine::GameObject& root = world.createObject("TimedGift");
        root.addComponent<sdk::TimedRewardsService>(clock()).initialize(config);
        auto& gift = root.addComponent<game::TimedGift>();
        gift.giftButton = &world.createObject("GiftButton", &root).addComponent<engine::Button>();
        gift.textTimeLeft = &world.createObject("TimeLeft", &root).addComponent<engine::Text>();
        gift.readyBadge = &world.createObject("Ready", &gift.giftButton->gameObject());
        gift.panelReward = &world.createObject("RewardPanel", &root);
        gift.textReward =
            &world.createObject("RewardText", gift.panelReward).addComponent<engine::Text>();
        world.frame(1 / 60.0f);
        return gift;
    }
    engine::World world;
};

TEST_F(TimedGiftTest, ATapOpensItOnlyWhenItsTimeHasComeAndTheRewardsComeInTurn) {
    game::TimedGift& gift = open();
    struct Step {
        std::chrono::seconds wait;  // clock moved on before the tap
        const char* shownBefore;    // the gift's text just before it
        int coinsAfter;
        const char* shownAfter;
    };
    const Step steps[] = {
        {0s, "OPEN!", 25, "01:00:00"},        // a first visit finds it ready
        {3599s, "00:00:01", 25, "00:00:01"},  // a second early: nothing
        {1s, "OPEN!", 75, "01:00:00"},        // the second reward
        {3600s, "OPEN!", 150, "01:00:00"},    // the third
        {7200s, "OPEN!", 175, "01:00:00"},    // back to the first; hours missed do not pile up
    };
    for (const Step& s : steps) {
        now += s.wait;
        world.frame(1 / 60.0f);
        EXPECT_EQ(gift.textTimeLeft->text, s.shownBefore) << s.shownBefore;
        const bool ready = std::string(s.shownBefore) == "OPEN!";
        EXPECT_EQ(gift.giftButton->interactable, ready);
        EXPECT_EQ(gift.readyBadge->activeSelf(), ready);
        gift.Claim();
        world.frame(1 / 60.0f);
        EXPECT_EQ(SaveData::Instance().Coins, s.coinsAfter) << s.shownBefore;
        EXPECT_EQ(gift.textTimeLeft->text, s.shownAfter);
        EXPECT_FALSE(gift.giftButton->interactable);
    }
    EXPECT_EQ(gift.textReward->text, "YOU GOT 25 COINS");
    EXPECT_TRUE(gift.panelReward->activeSelf());
}

}  // namespace
