#pragma once
// Registers the audio source under the name scene files use.

namespace engine {

void registerAudioTypes();  // safe to call more than once

}  // namespace engine
