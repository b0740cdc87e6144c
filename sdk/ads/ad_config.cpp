#include "sdk/ads/ad_config.hpp"

#include <nlohmann/json.hpp>

#include "engine/io/assets.hpp"

namespace sdk {

const AdPlacement* AdConfig::placement(int sequence) const {
    for (const auto& p : placements)
        if (p.sequence == sequence) return &p;
    return nullptr;
}

tl::expected<AdConfig, std::string> loadAdConfig(const std::string& assetPath) {
    auto text = engine::Assets::readText(assetPath);
    if (!text) return tl::unexpected(text.error());
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return tl::unexpected(assetPath + ": not a JSON object");
    AdConfig config;
    auto fail = [&](const std::string& field, const std::string& why) {
        return tl::unexpected(assetPath + ": field '" + field + "': " + why);
    };
    try {
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            if (key == "interstitialCooldown") config.interstitialCooldown = it->get<float>();
            else if (key == "firstRaceScene") config.firstRaceScene = it->get<std::string>();
            else if (key == "rewardedVideoSeconds") config.rewardedVideoSeconds = it->get<float>();
            else if (key == "rewardedVideoLoadSeconds") config.rewardedVideoLoadSeconds = it->get<float>();
            else if (key == "rateUsLink") config.rateUsLink = it->get<std::string>();
            else if (key == "moreAppsLink") config.moreAppsLink = it->get<std::string>();
            else if (key == "placements") {
                for (size_t i = 0; i < it->size(); ++i) {
                    const auto& p = (*it)[i];
                    AdPlacement placement;
                    placement.sequence = p.at("sequence").get<int>();
                    placement.name = p.value("name", "Placement " + std::to_string(placement.sequence));
                    placement.interstitial = p.value("interstitial", true);
                    placement.rewardedVideo = p.value("rewardedVideo", false);
                    placement.banner = p.value("banner", false);
                    config.placements.push_back(placement);
                }
            } else {
                return fail(key, "unknown setting");
            }
        }
    } catch (const nlohmann::json::exception& e) {
        return tl::unexpected(assetPath + ": " + e.what());
    }
    return config;
}

}  // namespace sdk
