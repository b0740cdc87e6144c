#pragma once
// How many rewarded videos of a capped placement a player may still watch today. The count is
// kept in the preference store, so a restart does not refill it; a new local day does. A clock
// set back counts as the same day.
#include <chrono>
#include <functional>
#include <optional>

#include "sdk/ads/ad_config.hpp"

namespace sdk {

class VideoAllowance {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    std::optional<int> left(
        const AdPlacement& placement) const;                   // nothing: the placement has no cap
    void watched(const AdPlacement& placement);                // one more today, saved
    void setClock(Clock clock) { clock_ = std::move(clock); }  // empty: the system clock

private:
    int today() const;
    int watchedToday(const AdPlacement& placement) const;

    Clock clock_;
};

}  // namespace sdk
