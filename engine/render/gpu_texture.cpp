#include "engine/render/gpu_texture.hpp"

#include <epoxy/gl.h>

#include "engine/render/texture.hpp"
#include "engine/render/window.hpp"

namespace engine::gpu {
namespace {

// What a Texture's GPU slot holds: the name and the context it lives in. The context is held
// weakly: when it is deleted, its names go with it and nothing is left to free.
struct UploadedTexture {
    GLuint name = 0;
    std::weak_ptr<GlContext> context;

    ~UploadedTexture() {
        auto alive = context.lock();
        if (!alive || name == 0) return;
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_GLContext current = SDL_GL_GetCurrentContext();
        if (!alive->makeCurrent()) return;
        glDeleteTextures(1, &name);
        if (current && current != alive->context) SDL_GL_MakeCurrent(window, current);
    }
};

const UploadedTexture* uploaded(const Texture& texture) {
    return static_cast<const UploadedTexture*>(texture.gpu().get());
}

}  // namespace

bool isUploaded(const Texture& texture, const Window& window) {
    const UploadedTexture* u = uploaded(texture);
    return u && !u->context.owner_before(window.context()) &&
           !window.context().owner_before(u->context);
}

unsigned int textureName(Texture& texture, const Window& window) {
    if (!window.context()) return 0;
    if (isUploaded(texture, window)) return uploaded(texture)->name;

    auto made = std::make_shared<UploadedTexture>();
    made->context = window.context();
    glGenTextures(1, &made->name);
    glBindTexture(GL_TEXTURE_2D, made->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    texture.releasePixels();  // the GPU holds the image now
    const GLuint name = made->name;
    texture.setGpu(std::move(made));  // an upload for another context is freed there
    return name;
}

}  // namespace engine::gpu
