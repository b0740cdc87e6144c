#pragma once
// Registers the renderer's scene components (Camera, Light, MeshRenderer) under the names scene
// files use.

namespace engine {

void registerRenderTypes();  // safe to call more than once

}  // namespace engine
