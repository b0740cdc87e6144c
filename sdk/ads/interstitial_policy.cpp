/*
 * Keeps the race state behind the decision to show an interstitial. decline() only reads it and
 * answers with the first rule that objects; the state moves on when the caller reports through
 * shown() and the race calls. The times passed to decline() and shown() must come from one clock,
 * since they are subtracted.
 */
#include "sdk/ads/interstitial_policy.hpp"

namespace sdk {

std::optional<std::string> InterstitialPolicy::decline(const AdConfig& config,
                                                       const AdPlacement& placement,
                                                       double now) const {
    if (!placement.interstitial)
        return "placement " + std::to_string(placement.sequence) + " (" + placement.name +
               ") shows none";
    // The race whose results are on screen is not behind the player yet.
    const int behind = racesFinished_ - (finishedThisRace_ ? 1 : 0);
    // With 3 free races, the results screen of the third has racesFinished_ at 3 but behind at 2,
    // so it is declined; after raceLeft() behind is 3 and this rule lets it pass.
    if (behind < config.interstitialFreeRaces)
        return std::to_string(behind) + " of the first " +
               std::to_string(config.interstitialFreeRaces) + " races finished";
    // Still applies on the results screen, because inRace_ stays set until raceLeft().
    if (inRace_ && shownThisRace_ >= config.interstitialsPerRace)
        return std::to_string(shownThisRace_) + " shown in this race already";
    if (lastShown_ && now - *lastShown_ < config.interstitialSpacing)
        return "the last one was " + std::to_string(static_cast<int>(now - *lastShown_)) +
               " s ago, " + std::to_string(static_cast<int>(config.interstitialSpacing)) +
               " s must pass";
    return std::nullopt;
}

void InterstitialPolicy::shown(double now) {
    lastShown_ = now;
    if (inRace_) ++shownThisRace_;
}

void InterstitialPolicy::raceStarted() {
    inRace_ = true;
    finishedThisRace_ = false;
    shownThisRace_ = 0;
}

void InterstitialPolicy::raceFinished() {
    if (!inRace_ || finishedThisRace_) return;  // one finish per race
    finishedThisRace_ = true;
    ++racesFinished_;
}

void InterstitialPolicy::raceLeft() {
    inRace_ = false;
    finishedThisRace_ = false;
    shownThisRace_ = 0;
}

}  // namespace sdk
