// The local ad service as the game meets it: the banner stepping aside, the game's sound held
// while an ad is up, the daily cap of the menu's coin video, and ads for the publisher's games.
#include "sdk/ads/ad_service.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/io/preferences.hpp"
#include "engine/io/url_opener.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "support/fresh_game.hpp"
#include "support/temp_folder.hpp"

namespace {

using sdk::AdService;
using Showing = AdService::Showing;

constexpr int kMenu = 0;          // interstitial and banner
constexpr int kGamePlay = 3;      // interstitial and banner
constexpr int kResultsVideo = 5;  // rewarded, no cap
constexpr int kCoinsVideo = 7;    // rewarded, five a day

// Gives each test its own data folder, preferences and world, with enough finished races that
// interstitials are not declined for a new player.
class AdServiceTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the fresh folder is already in place when
    // the store reloads. The store is a shared instance, and without the reload it could still
    // hold values from an earlier test. The count of 2 matches the shipped number of free races; a
    // lower one would decline the interstitials the tests ask for.
    AdServiceTest() {
        auto& store = engine::Preferences::instance();
        store.reload();                              // the fresh data folder's: empty
        store.setInt("AdService.racesFinished", 2);  // a player past the first races
    }
    // The body runs before any member is destroyed, so the world's objects go while the fresh game
    // and its data folder still exist.
    ~AdServiceTest() override { world.clear(); }

    AdService& start() { return AdService::start(world, true); }
    // Advances the world in frames of 0.1 s. Adding 0.5 before the cast rounds to the nearest
    // frame, so 1.1 s gives 11 frames and 5.1 s gives 51, whatever the float product's last digits
    // are.
    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 10 + 0.5f); i < n; ++i) world.frame(0.1f);
    }
    // Asks for activity in the hierarchy, so an object under a switched-off parent counts as
    // hidden, and so does a path that does not exist.
    bool shown(const std::string& path) {
        engine::GameObject* o = world.find("AdService/AdCanvas/" + path);
        return o && o->activeInHierarchy();
    }
    // Requests the video, gives it 1.1 s to become ready, then shows it. It does not check that
    // the video started, so a test can also use it for a video that must be refused.
    void playVideo(AdService& ads, int sequence) {
        ads.requestRewardedVideo(sequence);
        seconds(1.1f);
        ads.showRewardedVideo(sequence);
    }

    // The order matters: fresh is built from data, and destruction runs in reverse, so the folder
    // is the last to go.
    TempFolder data;
    FreshGame fresh{data};
    engine::World world;
};

// Every case starts from a menu that has asked for its banner, applies one change, runs a frame
// and compares the banner with the expected state.
TEST_F(AdServiceTest, TheBannerStepsAsideForFullScreenAdsAndARunningRace) {
    struct Case {
        const char* what;
        std::function<void(AdService&, engine::World&)>
            then;  // after the menu asked for the banner
        bool banner;
    };
    auto interstitial = [](AdService& ads, engine::World&) { ads.showInterstitial(kMenu); };
    for (const Case& c : {
             Case{"in a menu", [](auto&, auto&) {}, true},
             Case{"hidden by the game", [](AdService&ads, auto&) { ads.hideBanner(1); }, false},
             Case{"under an interstitial", interstitial, false},
             Case{"the interstitial closed",
                  [&](AdService&ads, engine::World&w) {
                      interstitial(ads, w);
                      ads.close();
                  },
                  true},
             Case{"under a rewarded video",
                  [](AdService&ads, auto&) {
                      ads.requestRewardedVideo(kResultsVideo);
                      // Twelve frames of 0.1 s are 1.2 s for the video to become ready. The
                      // fixture's seconds() is out of reach, as this lambda captures nothing.
                      for (int i = 0; i < 12; ++i) ads.world().frame(0.1f);
                      ads.showRewardedVideo(kResultsVideo);
                  },
                  false},
             Case{"a running race", [](AdService&ads, auto&) { ads.raceStarted(); }, false},
             Case{"a paused race",
                  [](AdService&ads, engine::World&w) {
                      // The same running race as in the case before; the time scale of 0 alone
                      // brings the banner back.
                      ads.raceStarted();
                      w.time().timeScale = 0.0f;
                  },
                  true},
             Case{"the race's results",
                  [](AdService&ads, auto&) {
                      ads.raceStarted();
                      ads.raceFinished();
                  },
                  true},
         }) {
        AdService& ads = start();
        // The paused race leaves the scale at 0, which the next case would otherwise inherit.
        world.time().timeScale = 1.0f;
        ads.showBanner(kMenu, ads.createDefaultBanner());
        c.then(ads, world);
        world.frame(0.1f);
        // Checks both the service's own answer and the object on the canvas, so the two cannot
        // drift apart.
        EXPECT_EQ(ads.bannerShown(), c.banner) << c.what;
        EXPECT_EQ(shown("Banner"), c.banner) << c.what;
        // Each case ends by removing its service, so the next start does not work with this one's
        // race or open ad.
        world.destroy(ads.gameObject());
        world.frame(0.1f);
    }
}

TEST_F(AdServiceTest, TheGamesSoundHoldsWhileAnAdIsUpAndComesBackWhenItCloses) {
    AdService& ads = start();
    ads.showInterstitial(kMenu);
    ASSERT_EQ(ads.showing(), Showing::Interstitial);
    EXPECT_TRUE(world.audioPaused());
    world.setAudioPaused(false);  // a scene starting under the ad lifts the pause
    // One frame has to be enough for the service to pause the sound again; pausing only once, when
    // the ad opens, would fail the next check.
    world.frame(0.1f);
    EXPECT_TRUE(world.audioPaused());
    ads.close();
    EXPECT_FALSE(world.audioPaused());

    // A watched video gives the sound back too.
    playVideo(ads, kResultsVideo);
    ASSERT_EQ(ads.showing(), Showing::RewardedVideo);
    EXPECT_TRUE(world.audioPaused());
    // The video ends by itself within these 5.1 s; nothing calls close.
    seconds(5.1f);
    EXPECT_EQ(ads.showing(), Showing::Nothing);
    EXPECT_FALSE(world.audioPaused());

    // Over the game's own pause the sound stays off until the game resumes.
    seconds(61.0f);
    // The 61 s above run before the scale drops to 0 and outlast the 60 s spacing, which would
    // otherwise decline this second interstitial.
    world.time().timeScale = 0.0f;
    world.setAudioPaused(true);
    ads.showInterstitial(kGamePlay);
    ASSERT_EQ(ads.showing(), Showing::Interstitial);
    ads.close();
    // Closing must not lift the pause unconditionally as it could in the first part: the game is
    // paused as well, and its silence has to survive the ad.
    EXPECT_TRUE(world.audioPaused());
}

TEST_F(AdServiceTest, TheMenusCoinVideoPlaysFiveTimesADayAndAgainTheNextDay) {
    using namespace std::chrono;
    system_clock::time_point now = system_clock::now();
    AdService& ads = start();
    // The clock reads now by reference, so changing the variable moves the service to another day
    // without waiting.
    ads.setClock([&] { return now; });
    int completed = 0;
    ads.onRewardedVideoCompleted([&] { ++completed; });
    engine::LogCapture log;

    EXPECT_EQ(ads.rewardedVideosLeftToday(kCoinsVideo), 5);
    // No value means no cap, which is different from 0, a cap that is used up.
    EXPECT_EQ(ads.rewardedVideosLeftToday(kResultsVideo), std::nullopt);  // the results' has no cap
    // Each round takes 1.1 s to get ready and 5.1 s to play, so one video is complete before the
    // next is requested.
    for (int i = 0; i < 5; ++i) {
        playVideo(ads, kCoinsVideo);
        seconds(5.1f);
    }
    EXPECT_EQ(completed, 5);
    EXPECT_EQ(ads.rewardedVideosLeftToday(kCoinsVideo), 0);

    // The sixth attempt goes through both request and show, and neither may start a video.
    playVideo(ads, kCoinsVideo);
    EXPECT_FALSE(ads.isRewardedVideoAvailable(kCoinsVideo));
    EXPECT_EQ(ads.showing(), Showing::Nothing);
    EXPECT_TRUE(log.contains("none left today"));

    engine::Preferences::instance().reload();  // a restart reads the count back
    EXPECT_EQ(ads.rewardedVideosLeftToday(kCoinsVideo), 0);
    // Going back 30 h always lands on an earlier date, so a count tied to the exact date would
    // start over here and hand out five more videos.
    now -= hours(30);  // a clock set back is still today
    EXPECT_EQ(ads.rewardedVideosLeftToday(kCoinsVideo), 0);
    // 54 h forward after 30 h back is 24 h past the start, the next day, so all five are available
    // again.
    now += hours(54);
    EXPECT_EQ(ads.rewardedVideosLeftToday(kCoinsVideo), 5);
    playVideo(ads, kCoinsVideo);
    EXPECT_EQ(ads.showing(), Showing::RewardedVideo);
}

TEST_F(AdServiceTest, AdsShowThePublishersGamesAndTheirStoreButtonOpensTheStorePage) {
    // Clicks are recorded in the log instead of opening a browser. The opener is global, so the
    // end of the test sets it back to null.
    engine::setUrlOpener(engine::recordingUrlOpener());
    engine::LogCapture log;
    AdService& ads = start();
    // The first two entries are read by index below.
    ASSERT_GE(ads.houseAds().size(), 2u);
    ads.showBanner(kMenu, ads.createDefaultBanner());
    ads.showInterstitial(kMenu);
    // The interstitial takes the first entry and the banner the second, although the banner was
    // asked for first.
    const sdk::HouseAd& interstitial = ads.houseAds()[0];
    const sdk::HouseAd& banner = ads.houseAds()[1];  // not the same game twice

    EXPECT_EQ(
        world.find("AdService/AdCanvas/FullScreen/Card/Name")->getComponent<engine::Text>()->text,
        interstitial.name);
    EXPECT_EQ(world.find("AdService/AdCanvas/FullScreen/Card/Icon")
                  ->getComponent<engine::Image>()
                  ->sprite,
              interstitial.icon);
    // Without this the icon comparison above would also pass with both sides null.
    EXPECT_NE(interstitial.icon, nullptr);
    world.find("AdService/AdCanvas/FullScreen/Card/StoreButton")
        ->getComponent<engine::Button>()
        ->click();
    EXPECT_TRUE(log.contains(
        "Open link: https://play.google.com/store/apps/details?id=com.halvane.reefracer"));

    // The banner steps aside while the interstitial is up, so its content is checked only after
    // closing.
    ads.close();
    EXPECT_EQ(world.find("AdService/AdCanvas/Banner/Name")->getComponent<engine::Text>()->text,
              banner.name);
    world.find("AdService/AdCanvas/Banner/StoreButton")->getComponent<engine::Button>()->click();
    EXPECT_TRUE(log.contains(
        "Open link: https://play.google.com/store/apps/details?id=com.halvane.tidepooltycoon"));
    engine::setUrlOpener(nullptr);
}

}  // namespace
