#pragma once
// The loading panels' percentage, shared by every controller that loads a scene in the background.
#include <string>

namespace game {

// A background load's progress (0 to 1) as the panel shows it: the whole percentage followed by
// "%", rounded down ("37%"), and "100%" from 0.9 on, where the load is all but switched in.
std::string loadProgressText(float progress);

}  // namespace game
