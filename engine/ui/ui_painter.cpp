/*
 * Draws the UI's triangles in drawable pixels through one shader program and one vertex buffer,
 * over whatever framebuffer is bound. A frame runs begin, then any mix of clip and draw, then end:
 * draw relies on the program, vertex array and buffer that begin binds, and clip on the height it
 * stores. textureFor turns a texture into a GL name, uploading it the first time. Copies it has to
 * keep for itself sit in borrowed_ until begin finds their texture gone or the painter is
 * destroyed.
 */
#include "engine/ui/ui_painter.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/window.hpp"

namespace engine {
namespace {

// Maps pixels with y down to clip space with y up: in an 800 by 600 viewport, (0, 0) lands at (-1,
// 1) and (400, 150) at (0, 0.5). The text has no version line because compile() puts the context's
// header in front.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform vec2 uViewport;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * uColor;
}
)";

bool contextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

// What the UI keeps in a texture's GPU slot; its deleter is how the UI knows the slot is its own.
struct GlTexture {
    GLuint name = 0;
};
// Runs when the last owner of the slot lets go. Without a current context the GL name is left
// alone, but the handle itself is still freed.
struct GlTextureDeleter {
    void operator()(void* handle) const {
        auto* t = static_cast<GlTexture*>(handle);
        if (t->name && contextCurrent()) glDeleteTextures(1, &t->name);
        delete t;
    }
};

// Leaves the new texture bound on the active unit, so callers bind what they need afterwards.
GLuint upload(int width, int height, const void* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps: without this
    // line the texture would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of four-byte pixels are multiples of 4 at any width (3 pixels take 12 bytes), so this
    // fits even if other code had changed the alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

// Returns 0 after logging when the stage does not compile, which the constructor takes as no
// program.
GLuint compile(GLenum stage, const char* body) {
    const GLuint shader = glCreateShader(stage);
    // The context that is current: the same build draws on desktop GL and on ES.
    const std::string_view header = currentShaderHeader();
    const char* parts[] = {header.data(), body};
    // The header is a view that need not end in a zero, so its length is passed; -1 tells GL that
    // the body is zero-terminated.
    const GLint lengths[] = {GLint(header.size()), -1};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log::error(std::string("UI shader does not compile: ") + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

UiPainter::UiPainter() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char info[1024] = {};
            glGetProgramInfoLog(program_, sizeof info, nullptr, info);
            log::error(std::string("UI shader does not link: ") + info);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // An attached shader lives on until its program goes, so these deletes are right whether or
    // not the link worked.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program_) return;
    viewportUniform_ = glGetUniformLocation(program_, "uViewport");
    colorUniform_ = glGetUniformLocation(program_, "uColor");
    textureUniform_ = glGetUniformLocation(program_, "uTexture");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array records the layout together with the buffer bound at each pointer call, so
    // the buffer must be bound first. Later draws only refill that buffer.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const unsigned char white[4] = {255, 255, 255, 255};
    // Sampling white gives 1 in each channel, so a draw without a texture comes out in uColor
    // whatever its uvs.
    white_ = upload(1, 1, white);
    glBindTexture(GL_TEXTURE_2D, 0);
}

UiPainter::~UiPainter() {
    if (!contextCurrent()) return;
    // Only the UI's own copies go here; names kept in a texture's slot are freed by that slot's
    // deleter.
    for (auto& [texture, entry] : borrowed_) glDeleteTextures(1, &entry.second);
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

void UiPainter::begin(glm::ivec2 drawableSize) {
    // Freed textures leave stale entries; their copies go here, while the context is current.
    for (auto it = borrowed_.begin(); it != borrowed_.end();) {
        if (it->second.first.expired()) {
            glDeleteTextures(1, &it->second.second);
            it = borrowed_.erase(it);
        } else {
            ++it;
        }
    }

    drawableHeight_ = drawableSize.y;
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that drawing over an opaque frame keeps it opaque: 0.5 over 1
    // gives 0.5 + 0.5 * 1 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Must come before the uniforms, which GL writes to the program in use.
    glUseProgram(program_);
    glUniform2f(viewportUniform_, float(drawableSize.x), float(drawableSize.y));
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void UiPainter::draw(const std::shared_ptr<Texture>& texture, const std::vector<UiVertex>& vertices,
                     glm::vec4 color) {
    if (vertices.empty() || color.a <= 0.0f) return;
    glBindTexture(GL_TEXTURE_2D, texture ? textureFor(texture) : white_);
    glUniform4f(colorUniform_, color.r, color.g, color.b, color.a);
    // Replaces the buffer's whole contents at each draw but keeps its name, so the vertex array's
    // link to it holds.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
}

void UiPainter::clip(const std::optional<UiRect>& drawablePixels) {
    if (!drawablePixels) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // GL counts rows from the bottom.
    const glm::ivec2 lo = glm::ivec2(glm::floor(drawablePixels->min));
    const glm::ivec2 hi = glm::ivec2(glm::ceil(drawablePixels->max));
    glEnable(GL_SCISSOR_TEST);
    // Rounding outwards keeps partly covered pixels: at height 600, y from 100.4 to 200.2 becomes
    // 100 to 201, giving a scissor bottom of 399 and a height of 101. A reversed rect is cut to
    // size 0, which shows nothing, as GL rejects negative sizes.
    glScissor(lo.x, drawableHeight_ - hi.y, std::max(0, hi.x - lo.x), std::max(0, hi.y - lo.y));
}

void UiPainter::end() {
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

// Three cases: the slot holds the UI's own name, it is empty and gets filled, or it holds
// something else and the UI's copy goes into borrowed_.
unsigned UiPainter::textureFor(const std::shared_ptr<Texture>& texture) {
    const std::shared_ptr<void>& slot = texture->gpu();
    // get_deleter gives null for an empty slot as well as for a foreign one, so the cast is
    // reached only for a GlTexture.
    if (std::get_deleter<GlTextureDeleter>(slot)) return static_cast<GlTexture*>(slot.get())->name;
    if (!slot) {
        const GLuint name = upload(texture->width(), texture->height(), texture->pixels().data());
        texture->releasePixels();  // the GPU holds the picture now
        texture->setGpu(std::shared_ptr<void>(new GlTexture{name}, GlTextureDeleter{}));
        return name;
    }
    auto it = borrowed_.find(texture.get());
    // The key is a bare address, which a new texture may reuse. The weak pointer tells them apart:
    // for a freed texture it locks to null and the old copy is not taken.
    if (it != borrowed_.end() && it->second.first.lock() == texture) return it->second.second;
    const GLuint name = upload(texture->width(), texture->height(), texture->pixels().data());
    texture->releasePixels();
    if (it != borrowed_.end()) {
        glDeleteTextures(1, &it->second.second);  // a freed texture's address came back
        // The entry holds the texture weakly, so the UI's copy does not keep it alive and begin
        // can notice when it has gone.
        it->second = {texture, name};
    } else {
        borrowed_.emplace(texture.get(), std::make_pair(std::weak_ptr<Texture>(texture), name));
    }
    return name;
}

}  // namespace engine
