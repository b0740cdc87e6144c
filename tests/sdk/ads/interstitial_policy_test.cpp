// When an interstitial may show: first races, a race's own cap, spacing, placements set to none.
#include "sdk/ads/interstitial_policy.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using sdk::InterstitialPolicy;

// Each case brings a new policy into some state and then asks at second 100 whether the placement
// may show. The histories are chosen so that one rule at a time decides the answer.
TEST(InterstitialPolicyTest, DeclinesInTheFirstRacesWithinARaceAndTooSoonAfterTheLastOne) {
    const sdk::AdConfig config;  // two free races, 60 s apart, one a race
    const sdk::AdPlacement results{3, "Game Play", true};
    const sdk::AdPlacement pause{6, "Pause", false};
    // Ends on the results screen: the race is finished but not yet left. The policy counts a
    // finished race only once it is left, which is why the first race's results still read "0 of
    // the first 2".
    auto raceWon = [](InterstitialPolicy& p) {
        p.raceStarted();
        p.raceFinished();
    };
    struct Case {
        const char* what;
        std::function<void(InterstitialPolicy&)> before;
        const sdk::AdPlacement& placement;
        const char* declined;  // part of the reason; null: it shows
    };
    for (const Case& c : {
             Case{"a new player's menu", [](auto&) {}, results, "0 of the first 2 races finished"},
             Case{"the first race's results", raceWon, results, "0 of the first 2 races finished"},
             Case{"the second race's results",
                  [&](auto& p) {
                      // Two races are finished but only the first was left, so the count stands at
                      // 1.
                      raceWon(p);
                      p.raceLeft();
                      raceWon(p);
                  },
                  results, "1 of the first 2 races finished"},
             Case{"the menu after two races",
                  [&](auto& p) {
                      // One earlier race plus this one, finished and left, makes 2, and the free
                      // races are over.
                      p.setRacesFinished(1);
                      raceWon(p);
                      p.raceLeft();
                  },
                  results, nullptr},
             Case{"the third race's results",
                  [&](auto& p) {
                      p.setRacesFinished(2);
                      raceWon(p);
                  },
                  results, nullptr},
             Case{"a pause in the tenth race",
                  [](auto& p) {
                      // With nine races finished and nothing shown yet, only the placement's own
                      // setting can decline.
                      p.setRacesFinished(9);
                      p.raceStarted();
                  },
                  pause, "placement 6 (Pause) shows none"},
             Case{"the second in one race",
                  [&](auto& p) {
                      // Shown at 0 and asked at 100, so the 60 s spacing has long passed and only
                      // the cap of one a race is left to decline.
                      p.setRacesFinished(2);
                      p.raceStarted();
                      p.shown(0.0);
                      p.raceFinished();
                  },
                  results, "1 shown in this race already"},
             Case{"59 s after the last",
                  [](auto& p) {
                      // 100 - 41 = 59 s, one second short.
                      p.setRacesFinished(2);
                      p.shown(41.0);
                  },
                  results, "the last one was 59 s ago, 60 s must pass"},
             Case{"60 s after the last",
                  [](auto& p) {
                      // 100 - 40 = 60 s: the limit itself is enough.
                      p.setRacesFinished(2);
                      p.shown(40.0);
                  },
                  results, nullptr},
             Case{"a race left before its finish does not count",
                  [](auto& p) {
                      // Started and left without a finish, so the count stays at 1.
                      p.setRacesFinished(1);
                      p.raceStarted();
                      p.raceLeft();
                  },
                  results, "1 of the first 2 races finished"},
         }) {
        InterstitialPolicy policy;
        c.before(policy);
        const auto why = policy.decline(config, c.placement, 100.0);
        // An empty result means the ad may show; otherwise it holds the reason, of which the case
        // names a part.
        if (!c.declined) {
            EXPECT_FALSE(why) << c.what << ": " << why.value_or("");
        } else {
            ASSERT_TRUE(why) << c.what;
            EXPECT_NE(why->find(c.declined), std::string::npos) << c.what << ": " << *why;
        }
    }
}

}  // namespace
