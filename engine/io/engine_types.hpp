#pragma once
// Registers the engine's own components under the names scene files use.

namespace engine {

void registerEngineTypes();  // safe to call more than once

}  // namespace engine
