/*
 * Keeps two stored numbers per placement: a day and the count of videos watched on it. The count
 * holds until today is later than that day, so a new day needs no reset: reading gives 0 and the
 * next watched() overwrites both.
 */
#include "sdk/ads/video_allowance.hpp"

#include <algorithm>
#include <string>

#include "engine/io/preferences.hpp"
#include "sdk/rewards/local_calendar.hpp"

namespace sdk {
namespace {

std::string dayKey(int sequence) { return "AdService.videoDay." + std::to_string(sequence); }
std::string countKey(int sequence) { return "AdService.videosWatched." + std::to_string(sequence); }

}  // namespace

int VideoAllowance::today() const {
    return local_calendar::dateOf(clock_ ? clock_() : std::chrono::system_clock::now());
}

int VideoAllowance::watchedToday(const AdPlacement& placement) const {
    auto& store = engine::Preferences::instance();
    if (today() > store.getInt(dayKey(placement.sequence), 0)) return 0;
    return std::max(0, store.getInt(countKey(placement.sequence), 0));
}

std::optional<int> VideoAllowance::left(const AdPlacement& placement) const {
    if (placement.dailyVideos <= 0) return std::nullopt;
    return std::max(0, placement.dailyVideos - watchedToday(placement));
}

void VideoAllowance::watched(const AdPlacement& placement) {
    if (placement.dailyVideos <= 0) return;
    auto& store = engine::Preferences::instance();
    // Must be read before the day is stored. With 3 videos from yesterday this gives 1; after
    // storing today's date it would give 4.
    const int count = watchedToday(placement) + 1;
    // The stored day never moves back, or setting the clock back and then forward again would
    // clear the count.
    store.setInt(dayKey(placement.sequence),
                 std::max(today(), store.getInt(dayKey(placement.sequence), 0)));
    store.setInt(countKey(placement.sequence), count);
    store.save();  // a failed write is logged by the store
}

}  // namespace sdk
