#pragma once
// When the service shows an interstitial: none in a new player's first races, a spacing between
// two, a cap in each race, and none for a placement that is set to show none (the pause's, by
// default). A race runs from its start to the next scene load, so its results belong to it.
#include <optional>
#include <string>

#include "sdk/ads/ad_config.hpp"

namespace sdk {

class InterstitialPolicy {
public:
    // Why an interstitial for the placement may not show at `now` (real seconds); nothing if it
    // may.
    std::optional<std::string> decline(const AdConfig& config, const AdPlacement& placement,
                                       double now) const;
    void shown(double now);

    void raceStarted();
    void raceFinished();
    void raceLeft();  // a scene load: the race and its results are behind the player

    int racesFinished() const { return racesFinished_; }
    void setRacesFinished(int races) { racesFinished_ = races; }
    bool raceRunning() const { return inRace_ && !finishedThisRace_; }

private:
    int racesFinished_ = 0;
    bool inRace_ = false;
    bool finishedThisRace_ = false;
    int shownThisRace_ = 0;
    std::optional<double> lastShown_;
};

}  // namespace sdk
