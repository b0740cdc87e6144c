// A claim writes the save, the preferences, then the save again. A process that dies after any
// of those writes, or a write that fails and the game goes on, must leave the reward paid
// exactly once: never a claim without its coins, never the coins twice.
#include <gtest/gtest.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"
#include "engine/io/atomic_file.hpp"
#include "engine/io/preferences.hpp"
#include "game/services/daily_rewards_interface.hpp"
#include "game/services/integration_daily_rewards.hpp"
#include "game/services/integration_timed_rewards.hpp"
#include "game/services/timed_gift.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "sdk/rewards/daily_rewards_service.hpp"
#include "sdk/rewards/rewards_fixture.hpp"
#include "sdk/rewards/timed_rewards_service.hpp"

namespace {

enum class Kind { Daily, Timed };
enum class Fault {
    KilledAfter,
    OneFails
};  // writes after the n-th never land / only the n-th fails

class RewardClaimWritesTest : public RewardsFixture {
protected:
    void TearDown() override {
        engine::setWriteFault({});
        world.clear();
        RewardsFixture::TearDown();
    }

    // A new process on the folder: nothing in memory, the save loaded by the reward panel.
    void start(Kind kind) {
        world.clear();
        engine::Preferences::instance().reload();
        SaveData::Instance() = SaveData{};
        GameManager::Instance() = GameManager{};
        sdk::RewardsConfig config = sdk::RewardsConfig::defaults();
        config.timedRewards = {{25, "Coins", ""}};
        engine::GameObject& root = world.createObject("Rewards");
        root.setActive(false);
        if (kind == Kind::Daily) {
            daily = &root.addComponent<sdk::DailyRewardsService>(clock());
            auto& panel = root.addComponent<game::DailyRewardsInterface>();
            panel.canvas = &world.createObject("Canvas", &root);
            root.addComponent<game::IntegrationDailyRewards>();
            root.setActive(true);
            daily->initialize(config);
        } else {
            timed = &root.addComponent<sdk::TimedRewardsService>(clock());
            gift = &root.addComponent<game::TimedGift>();
            root.addComponent<game::IntegrationTimedRewards>();
            root.setActive(true);
            timed->initialize(config);
        }
        world.frame(1 / 60.0f);
    }
    void claim(Kind kind) {
        if (kind == Kind::Daily)
            daily->calendar().claim();
        else
            gift->Claim();
    }
    // What the files say: the coins, the note, and whether the claim is recorded.
    int fileCoins() const {
        return nlohmann::json::parse(readText(temp / "SavedGame.json")).value("Coins", -1);
    }
    bool fileHasNote() const {
        return nlohmann::json::parse(readText(temp / "SavedGame.json")).contains("PendingClaim");
    }
    bool claimRecorded(Kind kind) const {
        const auto prefs =
            nlohmann::json::parse(readText(temp / "preferences.json"), nullptr, false);
        if (!prefs.is_object()) return false;
        return kind == Kind::Daily ? prefs.contains(sdk::DailyRewards::kLastDateKey)
                                   : prefs.contains(sdk::TimedRewards::kLastClaimKey);
    }

    engine::World world;
    sdk::DailyRewardsService* daily = nullptr;
    sdk::TimedRewardsService* timed = nullptr;
    game::TimedGift* gift = nullptr;
};

TEST_F(RewardClaimWritesTest, EachWriteKilledOrFailedPaysTheRewardExactlyOnce) {
    struct Case {
        Kind kind;
        int reward;
    };
    const Case kinds[] = {{Kind::Daily, 50}, {Kind::Timed, 25}};
    for (const Case& k : kinds) {
        for (Fault fault : {Fault::KilledAfter, Fault::OneFails}) {
            for (int n = 0; n <= 3; ++n) {
                if (fault == Fault::OneFails && n == 0) continue;
                SCOPED_TRACE(std::string(k.kind == Kind::Daily ? "daily" : "timed") +
                             (fault == Fault::KilledAfter ? ", killed after write "
                                                          : ", a failure of write ") +
                             std::to_string(n));
                engine::Preferences::instance().deleteAll();
                std::filesystem::remove(temp / "preferences.json");
                std::filesystem::remove(temp / "SavedGame.json");
                start(k.kind);
                ASSERT_EQ(fileCoins(), 0);

                int writes = 0;
                engine::setWriteFault([&](const std::filesystem::path&) {
                    ++writes;
                    const bool lands = fault == Fault::KilledAfter ? writes <= n : writes != n;
                    return lands ? 0 : EIO;
                });
                claim(k.kind);
                engine::setWriteFault({});
                // On disk, whatever happened: a recorded claim has its coins.
                if (claimRecorded(k.kind)) {
                    EXPECT_EQ(fileCoins(), k.reward);
                }

                start(k.kind);  // the next start finishes a paid claim
                EXPECT_EQ(claimRecorded(k.kind), fileCoins() == k.reward);
                EXPECT_FALSE(fileHasNote());
                claim(k.kind);  // offered again only when it was not paid
                claim(k.kind);
                EXPECT_EQ(fileCoins(), k.reward);
                EXPECT_EQ(SaveData::Instance().Coins, k.reward);
                EXPECT_TRUE(claimRecorded(k.kind));
                EXPECT_FALSE(fileHasNote());
            }
        }
    }
}

}  // namespace
