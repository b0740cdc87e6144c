#pragma once
// Textures on the GPU. A Texture's GPU slot holds what upload() made there; whatever draws a
// texture (the scene renderer, the UI) goes through here, so the slot always holds this kind.
#include <memory>

namespace engine {

class Texture;
class Window;
struct GlContext;

namespace gpu {

// The texture's GL name in the window's context, uploaded on first use: RGBA8, mipmaps,
// trilinear filtering, repeat wrapping; the CPU copy of the pixels goes once uploaded. 0 when the
// window has no context.
unsigned int textureName(Texture& texture, const Window& window);
bool isUploaded(const Texture& texture, const Window& window);  // already has a name there

}  // namespace gpu
}  // namespace engine
