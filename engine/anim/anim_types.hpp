#pragma once
// Registers the animator under the name scene files use.

namespace engine {

void registerAnimTypes();  // safe to call more than once

}  // namespace engine
