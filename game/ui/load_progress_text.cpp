#include "game/ui/load_progress_text.hpp"

#include <cmath>

namespace game {

std::string loadProgressText(float progress) {
    if (progress >= 0.9f) return "100%";
    // Below zero, or not a number, reads as nothing loaded yet.
    if (!(progress > 0.0f)) return "0%";
    return std::to_string(static_cast<int>(std::floor(progress * 100.0f))) + "%";
}

}  // namespace game
