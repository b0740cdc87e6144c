// The rewarded-video offers against the local ad service: when a tap plays a video, what a
// watched one pays in which scene, and what hides.
#include "game/services/zorv_offer_wall.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../race/runner_fixture.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/io/preferences.hpp"
#include "game/level/zorv_game_controller.hpp"
#include "game/services/coin_reward_receiver.hpp"
#include "game/state/save_data.hpp"
#include "sdk/ads/ad_service.hpp"
#include "sdk/rewards/local_calendar.hpp"

namespace {

using game::Zorv_OfferWall;
using RT = game::Rewarded_Videos_Properties::RewardType;

// Stands in for the main menu's controller.
class MenuDouble : public engine::Component, public game::CoinRewardReceiver {
public:
    // Counts the calls instead of crediting coins, so a test can tell a missing payment from a
    // double one, and the balance in the save stays as the test set it.
    void GetCoins() override { ++paid; }
    int paid = 0;
};

// Gives each test a world of its own. The save record is shared by the whole process, so SetUp()
// puts a default one in its place. Tests wait by running frames through seconds(), not by
// sleeping.
class OfferWallTest : public ::testing::Test {
protected:
    void SetUp() override { SaveData::Instance() = SaveData{}; }

    engine::World& world() { return w.runtime.world; }
    // A test that never calls this runs without an ad service, which is a case of its own below.
    sdk::AdService& startAds() { return sdk::AdService::start(world(), true); }
    // Runs 60 frames for a second. The added 0.5 rounds to the nearest frame, since a product just
    // under a whole number would otherwise lose one: 2.1 seconds must give 126 frames, not 125.
    void seconds(float s) { w.frames(static_cast<int>(s * 60 + 0.5f)); }

    // An offer wall whose slot i has a panel "Slot<i>" holding a button with the shake animator.
    Zorv_OfferWall& offer(const std::vector<RT>& types, const std::string& name = "Offer") {
        engine::GameObject& root = world().createObject(name);
        // The wall is inactive while its slots are added, so it is first enabled with the whole
        // list in place.
        root.setActive(false);
        auto& wall = root.addComponent<Zorv_OfferWall>();
        for (size_t i = 0; i < types.size(); ++i) {
            engine::GameObject& panel = world().createObject("Slot" + std::to_string(i), &root);
            engine::GameObject& button = world().createObject("Button", &panel);
            // The animator sits on the button's own object, because animation() looks for it
            // there.
            button.addComponent<engine::Animator>("anim/ui/no_video.json");
            wall.videosProperties.push_back(
                {types[i], &panel, &button.addComponent<engine::Button>()});
        }
        root.setActive(true);
        return wall;
    }
    // The slot must exist and still have its button; neither is checked here.
    static engine::Button& button(Zorv_OfferWall& wall, int slot) {
        return *wall.videosProperties[slot].AdVideoBtn;
    }
    static std::string animation(Zorv_OfferWall& wall, int slot) {
        return button(wall, slot).gameObject().getComponent<engine::Animator>()->currentState();
    }
    // Reads the panel's own flag, not its parents': a panel in a switched-off wall still counts as
    // shown.
    static bool shown(Zorv_OfferWall& wall, int slot) {
        return wall.videosProperties[slot].rewardPanel->activeSelf();
    }

    // Waits for the availability check, taps slot 0 and watches the video to its end.
    void watch(Zorv_OfferWall& wall) {
        // The check comes somewhere between 1.0 and 2.1 seconds after the wall is enabled, so a
        // tap any sooner could be refused.
        seconds(2.1f);
        button(wall, 0).click();
        seconds(5.5f);
    }

    racetest::RunnerWorld w{false};
};

// With 120 coins and a race reward of 120, the gameplay scene must end at 240. The menu double is
// called once and leaves the 120 alone, and with neither controller nothing is paid. The offer
// hides in all three rounds.
TEST_F(OfferWallTest, ACoinVideoPaysThroughTheControllerOfTheSceneAndHidesTheOffers) {
    enum class Scene { Gameplay, Menu, Neither };
    for (Scene scene : {Scene::Gameplay, Scene::Menu, Scene::Neither}) {
        SaveData::Instance().Coins = 120;
        game::Zorv_GameController* gameplay = nullptr;
        MenuDouble* menu = nullptr;
        engine::GameObject& controller = world().createObject("Controller");
        if (scene == Scene::Gameplay)
            gameplay = &controller.addComponent<game::Zorv_GameController>();
        if (scene == Scene::Menu) menu = &controller.addComponent<MenuDouble>();
        startAds();
        Zorv_OfferWall& wall = offer({RT::coinsBoost});
        seconds(0.1f);  // the controller's own start
        // Set after those frames, so nothing the controller does on starting can replace the
        // value.
        if (gameplay) gameplay->totalReward = 120;

        watch(wall);
        EXPECT_EQ(SaveData::Instance().Coins, scene == Scene::Gameplay ? 240 : 120)
            << static_cast<int>(scene);
        if (menu) {
            EXPECT_EQ(menu->paid, 1);
        }
        EXPECT_FALSE(shown(wall, 0)) << static_cast<int>(scene);
        // Both go before the next round: a wall left enabled would also hear the next completion,
        // and a controller left behind could be paid in place of the new one.
        world().destroy(controller);
        world().destroy(wall.gameObject());
        seconds(0.1f);
    }
}

// Taps the same button three times: before the wall has asked for a video, while it has one, and
// after that one is spent. Only the second tap may open a video.
TEST_F(OfferWallTest, OnlyOneVideoPerVisitOtherTapsShakeAndAVideoClosedEarlyPaysNothing) {
    sdk::AdService& ads = startAds();
    MenuDouble& menu = world().createObject("Menu").addComponent<MenuDouble>();
    Zorv_OfferWall& wall = offer({RT::coinsBoost});

    seconds(1.0f);  // the service has a video by now, but the offer has not asked yet
    button(wall, 0).click();
    EXPECT_EQ(animation(wall, 0), "NoVideoAnim");
    EXPECT_EQ(ads.showing(), sdk::AdService::Showing::Nothing);

    // Makes 2.2 seconds in all since the wall was enabled, which is past its one check.
    seconds(1.2f);
    EXPECT_TRUE(wall.isVideo);
    button(wall, 0).click();
    EXPECT_EQ(ads.showing(), sdk::AdService::Showing::RewardedVideo);
    // The flag drops at the tap, not when the video ends, so a second tap cannot use the same
    // answer again.
    EXPECT_FALSE(wall.isVideo);
    // Closed before its end. The wait that follows is longer than the 5.5 seconds in which watch()
    // sees a video through, so a late payment would still be caught.
    ads.close();
    seconds(6.0f);
    EXPECT_EQ(menu.paid, 0);
    EXPECT_TRUE(shown(wall, 0));
    EXPECT_EQ(animation(wall, 0), "Idle");  // the shake is over

    seconds(3.0f);  // the service has loaded another video, but this visit asked once
    EXPECT_FALSE(wall.isVideo);
    button(wall, 0).click();
    EXPECT_EQ(animation(wall, 0), "NoVideoAnim");
    EXPECT_EQ(ads.showing(), sdk::AdService::Showing::Nothing);
}

// Three walls share one service and one completion. Each enabled wall pays the slot in its own
// rewardIndex, which is 0 until a tap changes it.
TEST_F(OfferWallTest, ACompletionPaysEveryEnabledPanelByItsLastTapAndSlotZeroWithoutOne) {
    startAds();
    engine::LogCapture log;
    MenuDouble& menu = world().createObject("Menu").addComponent<MenuDouble>();
    Zorv_OfferWall& untapped = offer({RT::coinsBoost}, "Untapped");
    Zorv_OfferWall& tapped = offer({RT::coinsBoost, RT::skipLevel}, "Tapped");
    Zorv_OfferWall& hidden = offer({RT::coinsBoost}, "Hidden");
    // offer() has already enabled this wall, so this covers one that was switched off again, not
    // one that was never on.
    hidden.gameObject().setActive(false);

    seconds(2.1f);
    button(tapped, 1).click();
    seconds(5.5f);
    EXPECT_EQ(menu.paid, 1);  // slot 0 of the untapped panel; the hidden panel does not listen
    // The skipLevel slot is seen through its log line. With menu.paid at 1, the tapped wall's coin
    // slot was not paid as well.
    EXPECT_TRUE(log.contains("Skip Level"));
    EXPECT_EQ(tapped.rewardIndex, 1);
    EXPECT_FALSE(shown(untapped, 0));
    // Every slot of a paid wall hides, not just the one that was tapped.
    EXPECT_FALSE(shown(tapped, 0));
    EXPECT_FALSE(shown(tapped, 1));
    EXPECT_TRUE(shown(hidden, 0));
}

TEST_F(OfferWallTest, ASlotWithoutAButtonIsHiddenAndShownThroughItsPanelOnly) {
    Zorv_OfferWall& wall = offer({RT::coinsBoost, RT::revivePlayer});
    engine::Button& second = button(wall, 1);
    // Both gaps are made before the next frame runs, so the wall also has to start up with them.
    wall.videosProperties[0].AdVideoBtn = nullptr;   // slot 0: a panel only
    wall.videosProperties[1].rewardPanel = nullptr;  // slot 1: a button only
    seconds(0.1f);

    // No service is running, so the tap only records the slot; the completion is then called by
    // hand.
    second.click();
    EXPECT_EQ(wall.rewardIndex, 1);
    engine::LogCapture log;
    wall.RewardedVideoCompleted();
    EXPECT_TRUE(log.contains("Revive Player"));
    EXPECT_FALSE(wall.gameObject().find("Slot0")->activeSelf());
    // With no panel to switch off, the wall switches off the button's own object instead.
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_TRUE(wall.gameObject().find("Slot1")->activeSelf());  // not its panel any more
    wall.EnableOfferWalls();
    EXPECT_TRUE(wall.gameObject().find("Slot0")->activeSelf());
    EXPECT_TRUE(second.gameObject().activeSelf());
}

TEST_F(OfferWallTest, WithoutAServiceEveryTapShakesAndASlotThatIsNotThereIsRefused) {
    engine::LogCapture log;
    Zorv_OfferWall& wall = offer({RT::coinsBoost});
    seconds(3.0f);
    EXPECT_FALSE(wall.isVideo);
    button(wall, 0).click();
    EXPECT_EQ(animation(wall, 0), "NoVideoAnim");
    EXPECT_FALSE(log.contains("Medrix Ads Instance Not Found !"));  // nothing was asked of it

    // The wall has slot 0 only, so 3 is refused and the remembered slot stays as it was.
    wall.ShowRewardedVideo(3);
    EXPECT_EQ(wall.rewardIndex, 0);
    wall.rewardIndex = 7;  // a scene may set one that does not exist: paid for nothing
    SaveData::Instance().Coins = 10;
    wall.RewardedVideoCompleted();
    EXPECT_EQ(SaveData::Instance().Coins, 10);
    // Two slots out of range were used, 3 and 7, and the whole test may log no more than two
    // warnings.
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 2);
    // The offer hides after a completion even when there was nothing to pay.
    EXPECT_FALSE(shown(wall, 0));
}

// Runs the same used-up day twice, once with a notice object linked to the wall and once without.
// The notice decides whether the panel stays or hides.
TEST_F(OfferWallTest, OnceTodaysVideosAreUsedUpTheOfferSaysSoOrHides) {
    constexpr int kCoinsVideo = 7;  // five a day
    auto& store = engine::Preferences::instance();
    store.reload();
    // The count of five belongs to a day, so the day is stored as today's. Both are written before
    // the service starts, so it meets the limit from the first check.
    store.setInt("AdService.videoDay.7",
                 sdk::local_calendar::dateOf(std::chrono::system_clock::now()));
    store.setInt("AdService.videosWatched.7", 5);
    startAds();
    MenuDouble& menu = world().createObject("Menu").addComponent<MenuDouble>();
    for (const bool notice : {true, false}) {
        Zorv_OfferWall& wall = offer({RT::coinsBoost}, notice ? "WithNotice" : "WithoutNotice");
        // Picks the video whose daily count applies. It is early enough here, since the wall asks
        // only later.
        wall.SequenceID = kCoinsVideo;
        engine::GameObject& none = world().createObject("NoneLeft", &wall.gameObject());
        none.setActive(false);
        // In the second round the object exists but is not linked, so it must stay off.
        if (notice) wall.NoVideosLeft = &none;
        seconds(2.5f);
        EXPECT_FALSE(wall.isVideo) << notice;
        EXPECT_EQ(none.activeSelf(), notice) << notice;
        EXPECT_EQ(shown(wall, 0), notice) << notice;  // the panel stays to say so
        // Checks the parents too: with a notice the panel stays on and the button itself must be
        // off, while without one the hidden panel is enough.
        EXPECT_FALSE(button(wall, 0).gameObject().activeInHierarchy())
            << notice;  // with nothing to tap
    }
    EXPECT_EQ(menu.paid, 0);
}

}  // namespace
