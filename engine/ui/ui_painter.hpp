#pragma once
// The UI's own small GL drawing: one textured-triangle shader with a colour, alpha blending, no
// depth test, over whatever framebuffer is bound. Textures are uploaded on first use and kept in
// their GPU slot as a GL texture name, freed with the texture.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_vertex.hpp"

namespace engine {

class Texture;

class UiPainter {
public:
    UiPainter();   // builds the shader and buffers; needs a current context
    ~UiPainter();  // frees them if a context is still current
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    bool ready() const { return program_ != 0; }  // the shader compiled
    void begin(glm::ivec2 drawableSize);          // 2D state for drawing over the frame
    // Triangles with positions in drawable pixels (origin top left); null texture: solid colour.
    void draw(const std::shared_ptr<Texture>& texture, const std::vector<UiVertex>& vertices,
              glm::vec4 color);
    // Later draws show only inside this rect of drawable pixels (origin top left); null: anywhere.
    void clip(const std::optional<UiRect>& drawablePixels);
    void end();  // unbinds what it bound; the renderer sets its own state again

private:
    unsigned textureFor(const std::shared_ptr<Texture>& texture);

    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned white_ = 0;
    int drawableHeight_ = 0;
    int viewportUniform_ = -1;
    int colorUniform_ = -1;
    int textureUniform_ = -1;
    // Textures whose GPU slot another part of the engine filled first: the UI keeps its own copy.
    std::map<const Texture*, std::pair<std::weak_ptr<Texture>, unsigned>> borrowed_;
};

}  // namespace engine
