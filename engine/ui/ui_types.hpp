#pragma once
// Registers the UI components, their fields and enumerations under the names scene files use.

namespace engine {

void registerUiTypes();  // safe to call more than once; replaces older Text and Slider entries

}  // namespace engine
