// The daily-reward panel over a calendar with a clock the test moves: which days show how, the
// claim with its message, payment, save and reward total, the countdown and the close buttons.
#include "game/services/daily_rewards_interface.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/preferences.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "game/services/integration_daily_rewards.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/ui/mrs_manager.hpp"
#include "sdk/rewards/daily_rewards_service.hpp"
#include "sdk/rewards/rewards_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using game::DailyRewardsInterface;
using State = game::DailyRewardUI::DailyRewardState;

// Starts from the default calendar and overwrites its first days with the given rewards. An empty
// entry still overwrites: {{}, {}, {}, {}, {100, "Coins", ""}} blanks days 1 to 4, sets day 5 and
// leaves the later days at their defaults. The list must not be longer than the default calendar,
// because the index is not checked.
sdk::RewardsConfig week(std::vector<sdk::Reward> first = {}) {
    sdk::RewardsConfig config = sdk::RewardsConfig::defaults();
    for (size_t i = 0; i < first.size(); ++i) config.days[i] = first[i];
    return config;
}

// Builds a complete panel in a world of its own and drives it through the calendar service, whose
// clock comes from the base fixture. A test first writes the remembered claim with claimedBefore,
// then calls open, and then clicks buttons or moves the clock and runs a frame. Results are read
// from the panel, from the save file and from the preferences, so a payment that never reached the
// disk is noticed.
class DailyPanelTest : public RewardsFixture {
protected:
    // GameManager and SaveData are shared by the whole process, so both are replaced with fresh
    // values; otherwise coins paid in one test would show up in the next.
    void SetUp() override {
        RewardsFixture::SetUp();
        GameManager::Instance() = GameManager{};
        GameManager::Instance().Initialized = true;
        SaveData::Instance() = SaveData{};
    }
    // The world goes first, so that the panel and its service are gone before the base fixture
    // they were built on is taken down.
    void TearDown() override {
        world.clear();
        RewardsFixture::TearDown();
    }

    // What the calendar remembers: the day claimed last and the local date of that claim.
    void claimedBefore(int day, int date) {
        // Days count from 1 and the date is written as one number, year, month, day: 20240304 is 4
        // March 2024. This has to be stored before open, which is where the calendar starts.
        auto& prefs = engine::Preferences::instance();
        prefs.setInt(sdk::DailyRewards::kLastRewardKey, day);
        prefs.setInt(sdk::DailyRewards::kLastDateKey, date);
    }

    // A panel with its calendar and the reward-total hook on one object, as the prefab has it.
    // The cells start outside the group, where a designer may leave them.
    DailyRewardsInterface& open(const sdk::RewardsConfig& config, int cells = 7, int buttons = 7) {
        engine::GameObject& root = world.createObject("DailyRewards");
        // The object stays inactive while it is put together, so the panel does not start with
        // half of its fields unset.
        root.setActive(false);
        service = &root.addComponent<sdk::DailyRewardsService>(clock());
        auto& p = root.addComponent<DailyRewardsInterface>();
        root.addComponent<game::IntegrationDailyRewards>();
        p.canvas = &world.createObject("Canvas", &root);
        p.dailyRewardsGroup =
            &world.createObject("Days", p.canvas).addComponent<engine::GridLayoutGroup>();
        for (int i = 0; i < cells; ++i) {
            // Created without a parent; the panel itself has to move the cells under
            // dailyRewardsGroup.
            engine::GameObject& o = world.createObject("Day" + std::to_string(i + 1));
            auto& cell = o.addComponent<game::DailyRewardUI>();
            cell.textDay = &o.addComponent<engine::Text>();
            cell.imageRewardBackground = &o.addComponent<engine::Image>();
            cell.rewardBackgroundAvailable = available;
            cell.rewardBackgroundUnavailable = locked;
            cell.rewardBackgroundClaimed = claimed;
            p.dailyReward.push_back(&o);
        }
        for (int i = 0; i < buttons; ++i) {
            engine::GameObject& o =
                world.createObject("DayButton" + std::to_string(i + 1), p.canvas);
            // Gives the tests a second sign of an available day: this component must be enabled
            // exactly on the button that can be pressed.
            o.addComponent<game::MRS_Manager>();
            p.dailyRewardBtns.push_back(&o.addComponent<engine::Button>());
        }
        auto button = [&](const char* name) {
            return &world.createObject(name, p.canvas).addComponent<engine::Button>();
        };
        auto text = [&](const char* name, engine::GameObject* parent) {
            return &world.createObject(name, parent).addComponent<engine::Text>();
        };
        p.buttonClaim = button("Claim");
        p.buttonClose = button("Close");
        p.buttonCloseWindow = button("CloseWindow");
        p.buttonCloseReward = button("CloseReward");
        p.panelReward = &world.createObject("RewardPanel", p.canvas);
        p.panelReward->setActive(false);
        p.textReward = text("RewardText", p.panelReward);
        p.imageReward =
            &world.createObject("RewardImage", p.panelReward).addComponent<engine::Image>();
        p.textTimeDue = text("TimeDue", p.canvas);
        p.totalCoins = text("TotalCoins", p.canvas);
        p.iconAd = &world.createObject("IconAd");
        // The order matters: the object becomes active, the calendar is initialized, and one frame
        // lets the panel settle before the test looks at it.
        root.setActive(true);
        service->initialize(config);
        world.frame(1 / 60.0f);
        return p;
    }
    // Reads the button's own flag and ignores its parents, so a button can count as shown while
    // the canvas above it is hidden.
    static bool shown(const engine::Button* b) { return b->gameObject().activeSelf(); }
    static std::vector<State> states(const DailyRewardsInterface& p) {
        std::vector<State> out;
        // Goes through dailyRewardsUI, which the panel fills by itself; open fills only
        // dailyReward.
        for (auto* cell : p.dailyRewardsUI) out.push_back(cell->state);
        return out;
    }
    // Returns -1 when there is no save file or it has no Coins entry, which keeps "never saved"
    // apart from "saved with 0 coins".
    int savedCoins() const {
        std::ifstream in(temp / "SavedGame.json");
        if (!in) return -1;
        return nlohmann::json::parse(in, nullptr, false).value("Coins", -1);
    }
    static int rewardTotal() {
        // Reloading drops values that were set in memory but not written, so a total that was
        // never saved reads as 0.
        engine::Preferences::instance().reload();  // what the file holds
        return engine::Preferences::instance().getInt("MY_REWARD_KEY", 0);
    }

    engine::World world;
    // Points to the service of the panel opened last and is replaced by the next open.
    sdk::DailyRewardsService* service = nullptr;
    // The three pictures are told apart by pointer, not by content: a cell's sprite must be this
    // very texture.
    std::shared_ptr<engine::Texture> available =
        engine::Texture::fromPixels("available", 1, 1, {0, 255, 0, 255});
    std::shared_ptr<engine::Texture> locked =
        engine::Texture::fromPixels("locked", 1, 1, {90, 90, 90, 255});
    std::shared_ptr<engine::Texture> claimed =
        engine::Texture::fromPixels("claimed", 1, 1, {255, 255, 255, 255});
};

// The test clock stands at noon on 5 March 2024, so day 4 claimed on the 4th makes day 5
// available, at index 4. The claim must reach four places: the coins in memory, the save file, the
// reward total in the preferences and the message panel.
TEST_F(DailyPanelTest, ADayFiveCoinRewardOpensThePanelPaysSavesAndCountsOnce) {
    claimedBefore(4, 20240304);  // day 4 yesterday
    DailyRewardsInterface& p = open(week({{}, {}, {}, {}, {100, "Coins", ""}}));
    EXPECT_TRUE(p.canvas->activeSelf());
    EXPECT_FALSE(p.iconAd->activeSelf());
    ASSERT_EQ(p.dailyRewardsUI.size(), 7u);
    EXPECT_EQ(p.dailyRewardsUI[4]->textDay->text, "DAY 5");
    EXPECT_EQ(p.dailyReward[6]->parent(), &p.dailyRewardsGroup->gameObject());
    const auto A = State::UNCLAIMED_AVAILABLE, U = State::UNCLAIMED_UNAVAILABLE, C = State::CLAIMED;
    EXPECT_EQ(states(p), (std::vector<State>{C, C, C, C, A, U, U}));
    EXPECT_EQ(p.dailyRewardsUI[0]->imageRewardBackground->sprite, claimed);
    EXPECT_EQ(p.dailyRewardsUI[4]->imageRewardBackground->sprite, available);
    EXPECT_EQ(p.dailyRewardsUI[5]->imageRewardBackground->sprite, locked);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(p.dailyRewardBtns[i]->interactable, i == 4) << i;
        EXPECT_EQ(p.dailyRewardBtns[i]->gameObject().getComponent<game::MRS_Manager>()->enabled(),
                  i == 4)
            << i;
    }
    EXPECT_TRUE(shown(p.buttonClaim));
    EXPECT_FALSE(shown(p.buttonClose));
    EXPECT_EQ(p.textTimeDue->text, "You can claim your reward!");
    EXPECT_TRUE(p.readyToClaim);
    EXPECT_EQ(p.totalCoins->text, "000");  // no coins yet reads as in the menu

    p.buttonClaim->click();
    EXPECT_EQ(SaveData::Instance().Coins, 100);
    EXPECT_EQ(savedCoins(), 100);
    EXPECT_EQ(rewardTotal(), 100);
    EXPECT_TRUE(p.panelReward->activeSelf());
    EXPECT_EQ(p.textReward->text, "YOU GOT 100 COINS");
    EXPECT_EQ(p.totalCoins->text, "100");
    EXPECT_FALSE(shown(p.buttonClaim));
    EXPECT_TRUE(shown(p.buttonClose));
    EXPECT_FALSE(p.readyToClaim);
    EXPECT_EQ(p.dailyRewardsUI[4]->state, C);
    EXPECT_FALSE(p.dailyRewardBtns[4]->interactable);
    // The countdown text is refreshed by a frame, so it is read after one and not straight after
    // the click.
    world.frame(1 / 60.0f);
    EXPECT_EQ(p.textTimeDue->text,
              "Come back in 12:00:00 for your next reward");  // noon to midnight

    p.dailyRewardBtns[4]->click();  // claimed already: the calendar refuses
    EXPECT_EQ(SaveData::Instance().Coins, 100);
    EXPECT_EQ(rewardTotal(), 100);
}

// A reward of zero or less gives a message without an amount and writes no save. A positive amount
// is saved whatever its unit, but adds to the coins only when the unit is Coins: 3 Gems leave a
// save file with 0 coins in it.
TEST_F(DailyPanelTest, NothingForZeroAndOnlyCoinsArePaid) {
    struct Case {
        sdk::Reward reward;
        const char* message;
        int coins;  // after the claim
        bool saved;
    };
    const Case cases[] = {{{0, "Coins", ""}, "You got Coins!", 0, false},
                          {{-5, "Coins", ""}, "You got Coins!", 0, false},
                          {{3, "Gems", ""}, "YOU GOT 3 GEMS", 0, true},
                          {{1, "Coins", ""}, "YOU GOT 1 COINS", 1, true}};
    for (const Case& c : cases) {
        // Without a remembered claim, day 1, the one the row replaces, is available again. The
        // save file has to go as well, or the saved check would see the previous row's file.
        engine::Preferences::instance().deleteAll();
        std::filesystem::remove(temp / "SavedGame.json");
        SaveData::Instance() = SaveData{};
        DailyRewardsInterface& p = open(week({c.reward}));
        p.Claim();
        EXPECT_EQ(p.textReward->text, c.message);
        EXPECT_EQ(SaveData::Instance().Coins, c.coins) << c.message;
        EXPECT_EQ(savedCoins() != -1, c.saved) << c.message;
        // The old panel is removed and a frame run, so that rows do not have two panels alive at
        // once.
        world.destroy(p.gameObject());
        world.frame(1 / 60.0f);
    }
}

// The first panel has fewer buttons than days, but day 2 still has one. The second makes day 6
// available at index 5, past its 5 cells and its 3 buttons, so the common claim button is the
// remaining way to get the reward.
TEST_F(DailyPanelTest, DaysBeyondTheButtonsOrTheCellsCanStillBeClaimed) {
    claimedBefore(1, 20240304);
    DailyRewardsInterface& few = open(week(), 7, 3);
    EXPECT_TRUE(few.dailyRewardBtns[1]->interactable);
    world.destroy(few.gameObject());
    world.frame(1 / 60.0f);

    // Capturing starts after the first panel is gone, so the message about missing cells must come
    // from the second.
    engine::LogCapture log;
    claimedBefore(5, 20240304);
    DailyRewardsInterface& p = open(week(), 5, 3);  // day 6 has neither
    EXPECT_TRUE(log.contains("day cells"));
    EXPECT_EQ(p.dailyRewardsUI.size(), 5u);
    for (auto* b : p.dailyRewardBtns) EXPECT_FALSE(b->interactable);
    EXPECT_TRUE(shown(p.buttonClaim));
    p.buttonClaim->click();
    // The payment follows the calendar's entry for day 6 and not the number of cells on the panel.
    EXPECT_EQ(SaveData::Instance().Coins, sdk::RewardsConfig::defaults().days[5].reward);
}

// Only the canvas is hidden, not the object that carries the panel, so frames keep updating the
// countdown and the states while it is shut.
TEST_F(DailyPanelTest, WithNothingToClaimItStaysShutAndCountsDownToTheNextDay) {
    claimedBefore(2, 20240305);  // today
    DailyRewardsInterface& p = open(week());
    EXPECT_FALSE(p.canvas->activeSelf());
    EXPECT_TRUE(shown(p.buttonClose));
    EXPECT_FALSE(shown(p.buttonClaim));
    EXPECT_EQ(p.textTimeDue->text, "Come back in 12:00:00 for your next reward");

    // Noon plus 12 hours is midnight, the start of 6 March, so day 3 (index 2) opens up without
    // the panel being rebuilt.
    now += 12h;
    world.frame(1 / 60.0f);
    EXPECT_TRUE(p.readyToClaim);
    EXPECT_EQ(p.textTimeDue->text, "You can claim your reward!");
    EXPECT_EQ(p.dailyRewardsUI[2]->state, State::UNCLAIMED_AVAILABLE);
    EXPECT_TRUE(shown(p.buttonClaim));
}

TEST_F(DailyPanelTest, KeepOpenShowsItAndAnInitializationErrorLeavesItHidden) {
    claimedBefore(2, 20240305);
    sdk::RewardsConfig keepOpen = week();
    // Day 2 was claimed today, so nothing is available and keepOpen alone accounts for the visible
    // canvas.
    keepOpen.keepOpen = true;
    DailyRewardsInterface& open1 = open(keepOpen);
    EXPECT_TRUE(open1.canvas->activeSelf());
    world.destroy(open1.gameObject());
    world.frame(1 / 60.0f);

    sdk::RewardsConfig empty;  // no days: the calendar reports an error
    DailyRewardsInterface& broken = open(empty);
    world.frame(1 / 60.0f);
    EXPECT_FALSE(broken.canvas->activeSelf());
    // After the error no cells are built, although open supplied seven cell objects.
    EXPECT_TRUE(broken.dailyRewardsUI.empty());
}

// The reward button closes the message alone. The other two both hide the canvas and differ in the
// ad icon: CloseWindow leaves it hidden, Close brings it back.
TEST_F(DailyPanelTest, TheCloseButtonsHideThePanelOrTheMessage) {
    DailyRewardsInterface& p = open(week());
    p.Claim();
    p.buttonCloseReward->click();
    EXPECT_FALSE(p.panelReward->activeSelf());
    p.buttonCloseWindow->click();
    EXPECT_FALSE(p.canvas->activeSelf());
    EXPECT_FALSE(p.iconAd->activeSelf());
    // Shown again by hand, so that Close has something to hide.
    p.canvas->setActive(true);
    p.buttonClose->click();
    EXPECT_FALSE(p.canvas->activeSelf());
    EXPECT_TRUE(p.iconAd->activeSelf());
}

// The debug buttons change the calendar's offset, not the test's clock. From noon, one hour leads
// to 13:00 on the same day, where day 3 is already claimed and 0 is reported. Another day makes
// day 4 available.
TEST_F(DailyPanelTest, TheTestPanelMovesTheCalendarsClockAndResetsIt) {
    claimedBefore(3, 20240305);
    engine::GameObject& debug = world.createObject("Debug");
    DailyRewardsInterface* p = nullptr;
    {
        // Fields must be set before the start; open() starts it, so set them on a fresh panel.
        engine::GameObject& root = world.createObject("Root");
        root.setActive(false);
        service = &root.addComponent<sdk::DailyRewardsService>(clock());
        // The canvas, cells, texts and other buttons are left unset here, so the panel has to
        // start and run without them.
        p = &root.addComponent<DailyRewardsInterface>();
        p->isDebug = true;
        p->panelDebug = &debug;
        debug.setActive(false);
        p->buttonAdvanceDay = &world.createObject("Day").addComponent<engine::Button>();
        p->buttonAdvanceHour = &world.createObject("Hour").addComponent<engine::Button>();
        p->buttonReset = &world.createObject("Reset").addComponent<engine::Button>();
        root.setActive(true);
        service->initialize(week());
        world.frame(1 / 60.0f);
    }
    EXPECT_TRUE(debug.activeSelf());
    p->buttonAdvanceHour->click();
    EXPECT_EQ(service->calendar().debugOffset(), 1h);
    EXPECT_EQ(service->calendar().availableReward(), 0);
    p->buttonAdvanceDay->click();
    EXPECT_EQ(service->calendar().availableReward(), 4);
    EXPECT_TRUE(p->readyToClaim);
    p->buttonReset->click();
    EXPECT_EQ(service->calendar().debugOffset(), 0s);
    // The reset clears the offset and also forgets the claim of day 3, so the calendar begins
    // again at day 1.
    EXPECT_EQ(service->calendar().availableReward(), 1);
    EXPECT_FALSE(p->readyToClaim);
    world.frame(1 / 60.0f);
    EXPECT_TRUE(p->readyToClaim);  // the countdown finds day 1 claimable at once
}

}  // namespace
