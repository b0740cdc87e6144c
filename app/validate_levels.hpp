#pragma once
// `tidesprint validate-levels`: every level of the gameplay scene raced headless by the bot at
// each grade over several seeds, with a balance table and the checks of the level curve.
#include <string>
#include <vector>

namespace app {

int runValidateLevels(const std::vector<std::string>& args);

}  // namespace app
