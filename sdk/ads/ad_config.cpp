/*
 * Reads the ad settings from a JSON asset into an AdConfig and finds placements in it by number.
 * Loading is strict: an unknown key, a wrong type or a negative count makes the whole load fail
 * with a message naming the asset and the field. Settings missing from the file keep the defaults
 * of the struct.
 */
#include "sdk/ads/ad_config.hpp"

#include <nlohmann/json.hpp>

#include "engine/io/assets.hpp"

namespace sdk {

// Searches in file order, so the first of two placements with the same sequence wins. The pointer
// leads into the vector and is valid until placements changes or the config goes away.
const AdPlacement* AdConfig::placement(int sequence) const {
    for (const auto& p : placements)
        if (p.sequence == sequence) return &p;
    return nullptr;
}

tl::expected<AdConfig, std::string> loadAdConfig(const std::string& assetPath) {
    auto text = engine::Assets::readText(assetPath);
    if (!text) return tl::unexpected(text.error());
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // turns into an error.
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return tl::unexpected(assetPath + ": not a JSON object");
    AdConfig config;
    std::string field;  // named in the error when a value has the wrong type
    // Holds field by reference, so the message names whatever was being read when the failure came
    // up.
    auto fail = [&](const std::string& why) {
        return tl::unexpected(assetPath + ": field '" + field + "': " + why);
    };
    try {
        for (auto it = json.begin(); it != json.end(); ++it) {
            field = it.key();
            if (field == "interstitialFreeRaces")
                config.interstitialFreeRaces = it->get<int>();
            else if (field == "interstitialSpacing")
                config.interstitialSpacing = it->get<float>();
            else if (field == "interstitialsPerRace")
                config.interstitialsPerRace = it->get<int>();
            else if (field == "rewardedVideoSeconds")
                config.rewardedVideoSeconds = it->get<float>();
            else if (field == "rewardedVideoLoadSeconds")
                config.rewardedVideoLoadSeconds = it->get<float>();
            else if (field == "rateUsLink")
                config.rateUsLink = it->get<std::string>();
            else if (field == "moreAppsLink")
                config.moreAppsLink = it->get<std::string>();
            else if (field == "houseAds")
                config.houseAds = it->get<std::string>();
            else if (field == "storePage")
                config.storePage = it->get<std::string>();
            else if (field == "placements") {
                for (size_t i = 0; i < it->size(); ++i) {
                    const auto& p = (*it)[i];
                    // A bad third entry is thus reported as placements[2] and not just as
                    // placements.
                    field = "placements[" + std::to_string(i) + "]";
                    AdPlacement placement;
                    // The one required key: at() throws when it is missing, while value() below
                    // falls back to a default. A value of the wrong type throws in both cases and
                    // ends in the catch.
                    placement.sequence = p.at("sequence").get<int>();
                    placement.name =
                        p.value("name", "Placement " + std::to_string(placement.sequence));
                    placement.interstitial = p.value("interstitial", true);
                    placement.rewardedVideo = p.value("rewardedVideo", false);
                    placement.banner = p.value("banner", false);
                    placement.dailyVideos = p.value("dailyVideos", 0);
                    if (placement.dailyVideos < 0) return fail("dailyVideos is below 0");
                    config.placements.push_back(placement);
                }
            } else {
                return fail("unknown setting");
            }
        }
    } catch (const nlohmann::json::exception& e) {
        return fail(e.what());
    }
    // The loop has left its last key in field, so it is set again before each range check.
    field = "interstitialFreeRaces";
    if (config.interstitialFreeRaces < 0) return fail("below 0");
    field = "interstitialsPerRace";
    if (config.interstitialsPerRace < 0) return fail("below 0");
    return config;
}

}  // namespace sdk
