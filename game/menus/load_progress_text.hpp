#pragma once
// The loading panels' percentage: the whole percent loaded, and "100%" once the load is at 0.9,
// where the last step (the scene switch) is only a frame away.
#include <cmath>
#include <string>

namespace game {

inline std::string loadProgressText(float progress) {
    if (progress >= 0.9f) return "100%";
    return std::to_string(static_cast<int>(std::floor(progress * 100.0f))) + "%";
}

}  // namespace game
