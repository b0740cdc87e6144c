/*
 * Draws the world with OpenGL: collect() walks the scene trees into opaque and transparent item
 * lists, batch() sorts them into instanced draws over one shared instance buffer, and render()
 * issues the passes. Their order is fixed: shadow map, opaque meshes, sky, transparent meshes,
 * particles, resolve of the multisampled view, overlays. Batches point into the item lists and
 * index the instance buffer, so all three must stay unchanged from batch() until the last mesh
 * draw. The GL objects sit in Gpu and are made by the constructor, except the multisampled
 * storage, which follows the window's size. If set-up fails the object lives on with error_
 * filled.
 */
#include "engine/render/scene_renderer.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gpu_texture.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/shape_mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/window.hpp"

namespace engine {
namespace {

// Written once for both context types: only what GLSL 3.30 and GLSL ES 3.00 share. The version
// line (and the precision lines for ES) comes from the window. The mesh shaders are built once
// per kind of material (LIT, WATER and FLAG defined to 0 or 1): a software rasteriser runs both
// sides of a branch for every pixel, so a uniform switch would make every mesh pay for the sea.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
// One instance: its model matrix, normal matrix and colour.
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uUVTransform;  // xy: scale (tiling), zw: offset
uniform float uWaves;       // height of the water's waves, 1 for the open sea
uniform float uTime;        // seconds, for the waves
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
#if WATER
    {
        // Three long swells; the normal follows their slopes.
        vec2 p = world.xz;
        float a = p.x * 0.31 + uTime * 1.2, b = p.y * 0.23 - uTime * 0.9, c = (p.x + p.y) * 0.55 + uTime * 1.9;
        world.y += uWaves * (0.22 * sin(a) + 0.16 * sin(b) + 0.06 * sin(c));
        float dx = uWaves * (0.22 * 0.31 * cos(a) + 0.06 * 0.55 * cos(c));
        float dz = uWaves * (0.16 * 0.23 * cos(b) + 0.06 * 0.55 * cos(c));
        vNormal = vec3(-dx, 1.0, -dz);
    }
#endif
#if FLAG
    {
        // A wave runs from the hoist to the fly end, growing on the way; each flag keeps its own
        // beat from where it stands. The normal leans with the cloth's slope.
        float phase = dot(model[3].xz, vec2(0.37, 0.23));
        float t = aUV.x * 6.0 - uTime * 5.5 + phase;
        float reach = length(model[0].xyz) * 0.22 * aUV.x;
        world.xyz += normalize(model[2].xyz) * reach * (sin(t) + 0.3 * sin(2.3 * t));
        vNormal += normalize(model[0].xyz) * (-1.6 * aUV.x * (cos(t) + 0.7 * cos(2.3 * t)));
    }
#endif
    vWorldPosition = world.xyz;
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The variants differ in one block: WATER wins over LIT, and with both at 0 the texture colour
// passes through unshaded. Fog comes last, after lighting. Its sky colour is taken from the
// pixel's height on screen, the same gradient the sky shader uses, so a fully fogged mesh blends
// into what lies behind it. Alpha comes from the tinted texture alone; neither light nor fog
// changes it.
constexpr const char* kMeshFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform float uFogged;        // 1: fades into the fog, 0: keeps its colour at any distance
uniform vec3 uToLight;        // unit vector towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFog;            // start, 1 / (end - start), 1 when on
uniform vec3 uFogColor;
uniform float uFogFromSky;    // 1: fade into the sky gradient behind the pixel
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform float uViewportHeight;
uniform float uTime;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;   // world to the sun's depth map, 0..1
uniform float uShadowOn;
layout(location = 0) out vec4 fragColor;

// Share of the sun that reaches this point: one linear-filtered tap of the sun's depth map, which
// the hardware compares at its four nearest texels.
float sunlit() {
    if (uShadowOn < 0.5) return 1.0;
    vec4 c = uShadowMatrix * vec4(vWorldPosition, 1.0);
    vec3 p = c.xyz / c.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return texture(uShadowMap, vec3(p.xy, p.z - 0.0015));
}

void main() {
    // Images are stored top row first; texture coordinates count v from the bottom.
    vec4 albedo = vColor * texture(uMainTex, vec2(vUV.x, 1.0 - vUV.y));
    vec3 rgb = albedo.rgb;
#if WATER
    {
        // Small ripples scroll over the swells; the sky shows at grazing angles, the sun glints.
        vec2 p = vWorldPosition.xz;
        vec3 ripple = vec3(0.07 * sin(p.x * 2.1 + uTime * 2.2) + 0.05 * sin(p.y * 3.3 - uTime * 1.7 + p.x),
                           0.0,
                           0.07 * cos(p.y * 1.9 + uTime * 1.6) + 0.05 * sin(p.x * 2.9 + uTime * 2.4));
        // Far off the ripples are finer than a pixel: let them go before they shimmer.
        float far = distance(vWorldPosition, uCameraPosition);
        vec3 n = normalize(normalize(vNormal) + ripple * clamp(1.0 - far / 45.0, 0.0, 1.0));
        vec3 v = normalize(uCameraPosition - vWorldPosition);
        float fresnel = pow(1.0 - max(dot(n, v), 0.0), 4.0);
        vec3 body = albedo.rgb * (uAmbient + uLightColor * (0.45 + 0.55 * max(dot(n, uToLight), 0.0)));
        rgb = mix(body, uSkyBottom, 0.1 + 0.6 * fresnel);
        float glint = pow(max(dot(reflect(-uToLight, n), v), 0.0), 90.0) * clamp(1.0 - far / 120.0, 0.0, 1.0);
        rgb += uLightColor * glint * 0.9;
    }
#elif LIT
    float diffuse = max(dot(normalize(vNormal), uToLight), 0.0) * sunlit();
    rgb *= uAmbient + uLightColor * diffuse;
#endif
    float fog = clamp((distance(vWorldPosition, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z * uFogged;
    vec3 sky = mix(uSkyBottom, uSkyTop, gl_FragCoord.y / uViewportHeight);
    fragColor = vec4(mix(rgb, mix(uFogColor, sky, uFogFromSky), fog), albedo.a);
}
)";

// Depth from the sun, for the shadow map; instances as the mesh shader takes them.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The shadow framebuffer has no colour attachment, so this output goes nowhere and depth alone is
// kept. The stage is still needed, since an ES program does not link without a fragment shader.
constexpr const char* kDepthFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Spread over a square 2 × 26 = 52 metres wide, 1024 texels make each about 5 cm. A longer reach
// with the same size gives coarser shadow edges.
constexpr int kShadowMapSize = 1024;
constexpr float kShadowReach = 26.0f;  // half the side of the shadowed square, metres

// One triangle that covers the screen, from the vertex index alone.
constexpr const char* kSkyVertex = R"(
out float vHeight;
out vec2 vScreen;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vHeight = p.y * 0.5 + 0.5;
    vScreen = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane, behind everything drawn before it
}
)";

// The gradient, the sun's disc and glow where the sun stands, and soft clouds low over the
// horizon that drift round slowly; each cloud is a few round puffs on a flat base.
constexpr const char* kSkyFragment = R"(
in float vHeight;
in vec2 vScreen;
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform vec3 uForward;       // the camera's axes, right and up scaled to the half view
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uSunCos;       // cosine of the disc's angular radius; above 1: no disc
uniform float uClouds;       // how many
uniform vec4 uCloud[32];     // each cloud: its azimuth now, its width, the height of its base
uniform vec4 uCloudColor;    // alpha: how solid they are at their hearts
layout(location = 0) out vec4 fragColor;

float puff(vec2 q, vec2 centre, float radius) {
    return smoothstep(1.0, 0.4, length((q - centre) / radius));
}

void main() {
    vec3 rgb = mix(uSkyBottom, uSkyTop, vHeight);
    vec3 dir = normalize(uForward + uRight * vScreen.x + uUp * vScreen.y);
    float toSun = dot(dir, uToSun);
    rgb += uSunColor * (0.35 * pow(max(toSun, 0.0), 12.0) + 0.5 * pow(max(toSun, 0.0), 400.0));
    float disc = smoothstep(uSunCos - 0.0004, uSunCos + 0.0004, toSun);
    rgb = mix(rgb, mix(vec3(1.0), uSunColor, 0.35), disc);
    if (uClouds > 0.5 && dir.y > -0.02 && dir.y < 0.3) {
        float azimuth = atan(dir.x, dir.z);
        float cover = 0.0;
        for (int i = 0; i < 32; ++i) {
            if (float(i) >= uClouds) break;
            vec4 at = uCloud[i];
            float width = at.y;
            float along = mod(azimuth - at.x + 3.14159, 6.28318) - 3.14159;
            if (abs(along) > width * 1.3) continue;
            vec2 q = vec2(along / width, (dir.y - at.z) / (width * 0.4));
            float c = max(max(puff(q, vec2(0.0, 0.15), 0.75), puff(q, vec2(-0.55, -0.1), 0.5)),
                          max(puff(q, vec2(0.55, -0.05), 0.55), puff(q, vec2(0.2, 0.55), 0.45)));
            cover = max(cover, c * smoothstep(-0.55, -0.25, q.y));
        }
        // Lit from the sun's side, a little grey underneath.
        vec3 cloud = uCloudColor.rgb * (0.85 + 0.15 * max(toSun, 0.0));
        rgb = mix(rgb, cloud, cover * uCloudColor.a);
    }
    fragColor = vec4(rgb, 1.0);
}
)";

// Camera-facing sprites, one instance per particle: centre and size, then colour.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec3 p = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCenterSize.w;
    vUV = aCorner + 0.5;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// The round dot's alpha is 1 - d², with d at 0 in the middle and 1 at the edge: halfway out it is
// 0.75. In the sprite's corners d reaches about 1.41, which the clamp turns into 0. The texture is
// sampled before the choice is made, so one has to be bound even for round dots.
constexpr const char* kParticleFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uRound;  // 1: a soft round dot instead of the texture
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vec2(vUV.x, 1.0 - vUV.y));
    if (uRound > 0.5) {
        float d = length(vUV - 0.5) * 2.0;
        t = vec4(1.0, 1.0, 1.0, clamp(1.0 - d * d, 0.0, 1.0));
    }
    fragColor = vColor * t;
}
)";

// Needs a current context. The caller owns the returned shader; on failure the shader is deleted
// here and the error carries the stage's name and the driver's log.
tl::expected<GLuint, std::string> compile(GLenum kind, std::string_view header, const char* body) {
    const GLuint shader = glCreateShader(kind);
    const std::array<const GLchar*, 2> parts{header.data(), body};
    // The header is a view that need not end in a zero byte, so its length is given. The -1 tells
    // GL that the body is zero-terminated.
    const std::array<GLint, 2> lengths{GLint(header.size()), -1};
    glShaderSource(shader, 2, parts.data(), lengths.data());
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // Longer logs are cut to fit the 1024 bytes. The length GL reports leaves out the terminator,
    // so the resize below trims exactly the padding.
    std::string log(1024, '\0');
    GLsizei length = 0;
    glGetShaderInfoLog(shader, GLsizei(log.size()), &length, log.data());
    log.resize(size_t(length));
    glDeleteShader(shader);
    return tl::unexpected(std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                          " shader: " + log);
}

// Builds both stages with the same header, so a define placed there reaches the vertex and
// fragment code alike. The caller owns the returned program; every failure path deletes what had
// been made up to then.
tl::expected<GLuint, std::string> link(std::string_view header, const char* vertex,
                                       const char* fragment) {
    auto vs = compile(GL_VERTEX_SHADER, header, vertex);
    if (!vs) return tl::unexpected(vs.error());
    auto fs = compile(GL_FRAGMENT_SHADER, header, fragment);
    if (!fs) {
        // The vertex shader is already compiled here and the shared clean-up further down is not
        // reached, so it has to be released on this path.
        glDeleteShader(*vs);
        return tl::unexpected(fs.error());
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    glLinkProgram(program);
    // Deleting an attached shader just marks it: GL keeps it until the program goes. Doing it
    // before the status check means that neither outcome leaks a shader.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    std::string log(1024, '\0');
    GLsizei length = 0;
    glGetProgramInfoLog(program, GLsizei(log.size()), &length, log.data());
    log.resize(size_t(length));
    glDeleteProgram(program);
    return tl::unexpected("shader link: " + log);
}

// Mesa's llvmpipe and softpipe, or SwiftShader: pixels drawn by the processor.
bool softwareRasterizer() {
    // Without a usable answer the renderer counts as hardware, so multisampling is not held back
    // on a guess.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    const std::string_view name(renderer);
    // Searched for as part of the string, since drivers put more text round the name, such as
    // version details after llvmpipe.
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (name.find(soft) != std::string_view::npos) return true;
    return false;
}

// GL ignores a location of -1, which it gives for a uniform the compiler dropped. Callers
// therefore set the full list on each mesh variant, even where, say, an unlit one has no use for
// the light.
void setVec3(GLint location, glm::vec3 v) { glUniform3f(location, v.x, v.y, v.z); }

// Per instance: the model matrix, the normal matrix and the colour, as floats.
constexpr GLuint kFirstInstanceAttribute = 3;
// 29 floats, or 116 bytes. The order is shared by addInstance(), which writes it,
// pointInstances(), which describes it, and shader locations 3 to 10, which read it; a change to
// one needs the other two.
constexpr size_t kInstanceFloats = 16 + 9 + 4;

// Points the bound vertex array's instance attributes at the instances from the given one on,
// in the buffer bound to GL_ARRAY_BUFFER.
void pointInstances(size_t first) {
    // Worked through for first = 2: the base is 2 × 116 = 232, and that instance's colour begins
    // 25 floats later, at byte 332.
    const auto stride = GLsizei(kInstanceFloats * sizeof(float));
    const size_t base = first * size_t(stride);
    // With a buffer bound, GL takes this pointer as a byte offset into it, hence the cast from a
    // number.
    auto at = [&](size_t floats) { return reinterpret_cast<const void*>(base + floats * 4); };
    const GLuint a = kFirstInstanceAttribute;
    // A matrix takes one attribute location per column, so the model fills 3 to 6, the normal
    // matrix 7 to 9, and the colour comes at 10.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(a + c, 4, GL_FLOAT, GL_FALSE, stride, at(4 * c));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(a + 4 + c, 3, GL_FLOAT, GL_FALSE, stride, at(16 + 3 * c));
    glVertexAttribPointer(a + 7, 4, GL_FLOAT, GL_FALSE, stride, at(25));
}

}  // namespace

// Everything made in the window's context.
struct SceneRenderer::Gpu {
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    // Filled by position from a braced list in the constructor, so the order here and there must
    // match. All members are GLint, so a swapped pair would still compile and send values to the
    // wrong uniform.
    struct MeshUniforms {
        GLint viewProjection, uvTransform, toLight, lightColor, ambient, cameraPosition, fog,
            fogColor, fogFromSky, skyTop, skyBottom, viewportHeight, mainTex, fogged, waves, time,
            shadowMap, shadowMatrix, shadowOn;
    };
    // The mesh shader built for one kind of material.
    struct MeshProgram {
        GLuint program = 0;
        MeshUniforms u{};
    };
    // Filled by position as well; keep the order in step with the constructor's list.
    struct SkyUniforms {
        GLint top, bottom, forward, right, up, toSun, sunColor, sunCos, clouds, cloud, cloudColor;
    };

    // Indexed by ShaderKind, so the enum's values have to run from 0 without gaps.
    std::array<MeshProgram, kShaderKindCount> meshPrograms{};
    GLuint skyProgram = 0;
    GLuint particleProgram = 0;
    GLuint depthProgram = 0;
    GLint depthViewProjection = -1;
    GLuint instances = 0;  // the frame's instance data: model, normal matrix and colour
    GLuint shadowFramebuffer = 0, shadowTexture = 0;
    bool shadows = false;  // the depth map could be made here
    GLuint particleVao = 0, particleCorners = 0, particleInstances = 0;
    // Lets drawParticles() keep its buffer while the data fits and reallocate when it does not.
    GLsizeiptr particleCapacity = 0;  // bytes the instance buffer holds
    GLint pViewProjection = -1, pRight = -1, pUp = -1, pTex = -1, pRound = -1;
    GLuint skyVao = 0;  // core profiles draw nothing without a vertex array bound
    // The multisampled 3D view, resolved into the window's framebuffer before the overlays.
    int samples = 0;
    GLuint msFramebuffer = 0, msColor = 0, msDepth = 0;
    // Starts at a size render() never passes on, since it returns for empty windows; the first
    // call to sceneTarget() thus makes the storage.
    glm::ivec2 msSize{0, 0};
    SkyUniforms sky{};
    // Indexed by Shape, whose values run from 0 to kShapeCount - 1.
    std::array<Mesh, kShapeCount> meshes{};
};

// Sets up in two stages. All programs are linked first, and a failure there leaves no program
// behind and returns early. The buffers, shadow map and meshes follow and do not stop
// construction: a missing shadow map or a GL error is logged and drawing goes on.
SceneRenderer::SceneRenderer(World& world, Window& window, Settings settings)
    : world_(world),
      window_(window),
      gpu_(std::make_unique<Gpu>()),
      white_(Texture::fromPixels("white", 1, 1, {255, 255, 255, 255})),
      fallback_(std::make_unique<Material>("Missing")) {
    // Magenta, as engines show a renderer that lost its material.
    fallback_->setColor({1.0f, 0.0f, 1.0f, 1.0f});
    // Unlit, so the magenta stays at full strength even in a dark scene.
    fallback_->setShader(ShaderKind::Unlit);
    // Done before the first early return, so the destructor's removeSystem() has a matching call
    // whether or not set-up succeeds.
    world_.addSystem(this);
    if (!window_.makeCurrent()) {
        error_ = std::string("the window's context cannot be made current: ") + SDL_GetError();
        log::error("renderer: " + error_);
        return;
    }
    const std::string_view header = window_.shaderHeader();
    std::array<tl::expected<GLuint, std::string>, kShaderKindCount> meshes;
    for (int k = 0; k < kShaderKindCount; ++k) {
        const auto kind = ShaderKind(k);
        const bool lit = kind == ShaderKind::Lit || kind == ShaderKind::Flag;
        // The defines come after the header because GLSL wants its version line first. Flag gets
        // LIT 1 and FLAG 1, so it waves and is lit; Water gets WATER alone; Unlit gets three
        // zeros.
        const std::string variant = std::string(header) + "#define LIT " + (lit ? "1" : "0") +
                                    "\n#define WATER " + (kind == ShaderKind::Water ? "1" : "0") +
                                    "\n#define FLAG " + (kind == ShaderKind::Flag ? "1" : "0") +
                                    "\n";
        meshes[size_t(k)] = link(variant, kMeshVertex, kMeshFragment);
    }
    auto sky = link(header, kSkyVertex, kSkyFragment);
    auto particles = link(header, kParticleVertex, kParticleFragment);
    auto depth = link(header, kDepthVertex, kDepthFragment);
    // Looked at after every link has been tried, so that one place can report the failure and
    // delete whichever programs did succeed. If several failed, the error kept is the first in the
    // order meshes, sky, particles, depth.
    const auto failed = std::find_if(meshes.begin(), meshes.end(), [](auto& m) { return !m; });
    if (failed != meshes.end() || !sky || !particles || !depth) {
        error_ = failed != meshes.end() ? failed->error()
                 : !sky                 ? sky.error()
                 : !particles           ? particles.error()
                                        : depth.error();
        log::error("renderer: " + error_);
        for (auto& program : meshes)
            if (program) glDeleteProgram(*program);
        for (auto* program : {&sky, &particles, &depth})
            if (*program) glDeleteProgram(**program);
        return;
    }
    Gpu& g = *gpu_;
    for (int k = 0; k < kShaderKindCount; ++k) {
        Gpu::MeshProgram& m = g.meshPrograms[size_t(k)];
        // From here the program belongs to Gpu and is deleted by the destructor.
        m.program = *meshes[size_t(k)];
        auto at = [&](const char* name) { return glGetUniformLocation(m.program, name); };
        m.u = {
            at("uViewProjection"), at("uUVTransform"),    at("uToLight"),   at("uLightColor"),
            at("uAmbient"),        at("uCameraPosition"), at("uFog"),       at("uFogColor"),
            at("uFogFromSky"),     at("uSkyTop"),         at("uSkyBottom"), at("uViewportHeight"),
            at("uMainTex"),        at("uFogged"),         at("uWaves"),     at("uTime"),
            at("uShadowMap"),      at("uShadowMatrix"),   at("uShadowOn")};
        // glUniform calls act on the program in use, so it has to be selected before the samplers
        // are set.
        glUseProgram(m.program);
        // Sampler units are stored in the program, so once is enough. The two samplers have
        // different types and must not share a unit: both default to 0, and GL refuses to draw
        // with such a clash.
        glUniform1i(m.u.mainTex, 0);
        glUniform1i(m.u.shadowMap, 1);
    }
    g.skyProgram = *sky;
    g.particleProgram = *particles;
    g.depthProgram = *depth;
    g.depthViewProjection = glGetUniformLocation(g.depthProgram, "uLightViewProjection");
    {
        // The sun's depth map: compared in the shader, so edges come out softened by the hardware.
        glGenTextures(1, &g.shadowTexture);
        glBindTexture(GL_TEXTURE_2D, g.shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
        // The default minifying filter expects mipmaps, and with level 0 alone the texture would
        // be incomplete. Linear filtering also blends the four comparison results instead of
        // picking one.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A sampler2DShadow needs the comparison switched on; without it the lookup is undefined.
        // LEQUAL gives 1 where the point is no farther from the sun than the stored depth, so 1
        // means lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &g.shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.shadowTexture,
                               0);
        // There is no colour to write or read. Saying so keeps desktop GL from calling the
        // framebuffer incomplete over a missing colour buffer.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        // Not fatal: with shadows false, render() skips drawShadowMap() and sets uShadowOn to 0,
        // which makes sunlit() return 1 everywhere.
        g.shadows = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!g.shadows) log::warning("renderer: no shadow map here; the sun casts none");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    g.pViewProjection = glGetUniformLocation(g.particleProgram, "uViewProjection");
    g.pRight = glGetUniformLocation(g.particleProgram, "uRight");
    g.pUp = glGetUniformLocation(g.particleProgram, "uUp");
    g.pTex = glGetUniformLocation(g.particleProgram, "uTex");
    g.pRound = glGetUniformLocation(g.particleProgram, "uRound");
    glUseProgram(g.particleProgram);
    glUniform1i(g.pTex, 0);
    {
        // A unit square about the particle's centre, in triangle strip order. The shader scales it
        // by the size and adds 0.5 for texture coordinates, so -0.5 to 0.5 becomes 0 to 1.
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
        glGenVertexArrays(1, &g.particleVao);
        glBindVertexArray(g.particleVao);
        glGenBuffers(1, &g.particleCorners);
        glBindBuffer(GL_ARRAY_BUFFER, g.particleCorners);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glGenBuffers(1, &g.particleInstances);
        // An attribute pointer remembers the buffer bound when it is set. The instance buffer must
        // therefore be bound here, after the corners' pointer and before the two below.
        glBindBuffer(GL_ARRAY_BUFFER, g.particleInstances);
        // Eight floats per particle: position, size, then colour. drawParticles() writes them in
        // this order.
        const auto stride = GLsizei(8 * sizeof(float));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
        // Steps once per particle rather than per corner, so the four corners share one centre,
        // size and colour.
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(4 * sizeof(float)));
        glVertexAttribDivisor(2, 1);
        glBindVertexArray(0);
    }
    // These two switches are static, shared by the whole process. They are turned on after the
    // last early return, and the destructor turns them off again when the renderer was ready.
    ParticleEmitter::setSimulated(true);
    Texture::setDecodedOnLoad(true);
    auto sk = [&](const char* name) { return glGetUniformLocation(g.skyProgram, name); };
    g.sky = {sk("uSkyTop"), sk("uSkyBottom"), sk("uForward"),   sk("uRight"),
             sk("uUp"),     sk("uToSun"),     sk("uSunColor"),  sk("uSunCos"),
             sk("uClouds"), sk("uCloud"),     sk("uCloudColor")};
    glGenVertexArrays(1, &g.skyVao);
    glGenBuffers(1, &g.instances);

    // Each shape gets its own vertex array over its own vertex and index buffers, while the
    // instance attributes of all shapes read the one shared buffer.
    for (int s = 0; s < kShapeCount; ++s) {
        const ShapeMesh shape = makeShapeMesh(Shape(s));
        Gpu::Mesh& m = g.meshes[size_t(s)];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(shape.vertices.size() * sizeof(ShapeVertex)),
                     shape.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.indices);
        // The index buffer binding is stored in the vertex array, so this has to happen while
        // m.vao is bound, and the buffer must stay bound until another array takes over.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        // The draws pass GL_UNSIGNED_SHORT to match these 16-bit indices, which can address at
        // most 65536 vertices per shape.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shape.indices.size() * sizeof(uint16_t)),
                     shape.indices.data(), GL_STATIC_DRAW);
        const auto stride = GLsizei(sizeof(ShapeVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ShapeVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(ShapeVertex, uv)));
        // The instance attributes step once per instance; each draw points them at its own.
        glBindBuffer(GL_ARRAY_BUFFER, g.instances);
        // Eight attributes from 3 on: four model columns, three normal columns and the colour.
        for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        // Ties the attributes to the instance buffer, which is still empty; drawBatches() and
        // drawShadowMap() move the pointers before they draw.
        pointInstances(0);
        m.indexCount = GLsizei(shape.indices.size());
    }
    glBindVertexArray(0);
    // Reports one pending error and carries on, since set-up keeps going with whatever GL
    // accepted.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR)
        log::warning("renderer: GL error " + std::to_string(e) + " while setting up");
    // The lists are cleared each frame but keep their memory, so after the first busy frames they
    // seldom grow.
    opaque_.reserve(512);
    transparent_.reserve(64);
    // On a software rasteriser each extra sample costs processor time, so multisampling there
    // needs the second setting as well.
    if (settings.multisamples > 0 && (settings.multisampleInSoftware || !softwareRasterizer())) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // Lowers the wish to what the context offers: 8 samples on a context that allows 4 become
        // 4.
        g.samples = std::min(settings.multisamples, int(most));
        // One sample smooths nothing, so it counts as off and the scene is drawn straight into the
        // window. The framebuffer gets its storage later, in sceneTarget(), when a size is known.
        if (g.samples > 1)
            glGenFramebuffers(1, &g.msFramebuffer);
        else
            g.samples = 0;
    }
}

// The number in use, not the one asked for; it drops to 0 if sceneTarget() finds the view cannot
// be made.
int SceneRenderer::multisamples() const { return gpu_->samples; }

// Gives the framebuffer to draw the scene into, where 0 is the window's own. Storage is rebuilt
// when the size changes and reused otherwise. A rebuild leaves the new framebuffer bound, so
// render() binds its target again before the scene's passes.
unsigned SceneRenderer::sceneTarget(glm::ivec2 size) {
    Gpu& g = *gpu_;
    if (g.samples == 0) return 0;
    if (g.msSize != size) {
        // Made again at the new size; the old storage goes with the old names.
        glDeleteRenderbuffers(1, &g.msColor);
        glDeleteRenderbuffers(1, &g.msDepth);
        glGenRenderbuffers(1, &g.msColor);
        glBindRenderbuffer(GL_RENDERBUFFER, g.msColor);
        // ES resolves only into the very same format: the window's, with or without alpha.
        int alpha = 0;
        SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alpha);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, g.samples, alpha > 0 ? GL_RGBA8 : GL_RGB8,
                                         size.x, size.y);
        glGenRenderbuffers(1, &g.msDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, g.msDepth);
        // Uses the same sample count as the colour: a framebuffer whose attachments differ in it
        // is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, g.samples, GL_DEPTH_COMPONENT24, size.x,
                                         size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, g.msFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.msColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.msDepth);
        // Noted before the check; a failure switches multisampling off altogether, so the size is
        // not looked at again.
        g.msSize = size;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            log::warning("renderer: no multisampled view here; edges stay plain");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // Permanent for this renderer, so later frames take the early return at the top
            // instead of trying and logging again. The rest of this frame uses the window
            // directly.
            g.samples = 0;
            return 0;
        }
    }
    return g.msFramebuffer;
}

// Also runs after a failed set-up, when some or all names in Gpu are still 0.
SceneRenderer::~SceneRenderer() {
    world_.removeSystem(this);
    // Done before the context check below, because the static switches must be turned off even
    // when no GL call can be made.
    if (ready()) {
        ParticleEmitter::setSimulated(false);
        Texture::setDecodedOnLoad(false);
    }
    // Deletes act on the current context. Without the right one they would do nothing or hit
    // another context's objects, so the names are left alone.
    if (!window_.makeCurrent()) return;
    Gpu& g = *gpu_;
    // GL ignores the name 0 in these calls, so objects that were not made need no test.
    glDeleteBuffers(1, &g.particleCorners);
    glDeleteBuffers(1, &g.particleInstances);
    glDeleteVertexArrays(1, &g.particleVao);
    if (g.particleProgram) glDeleteProgram(g.particleProgram);
    if (g.depthProgram) glDeleteProgram(g.depthProgram);
    glDeleteFramebuffers(1, &g.shadowFramebuffer);
    glDeleteTextures(1, &g.shadowTexture);
    for (Gpu::Mesh& m : g.meshes) {
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteVertexArrays(1, &g.skyVao);
    glDeleteBuffers(1, &g.instances);
    glDeleteFramebuffers(1, &g.msFramebuffer);
    glDeleteRenderbuffers(1, &g.msColor);
    glDeleteRenderbuffers(1, &g.msDepth);
    for (const Gpu::MeshProgram& m : g.meshPrograms)
        if (m.program) glDeleteProgram(m.program);
    if (g.skyProgram) glDeleteProgram(g.skyProgram);
}

// ---------------------------------------------------------------- overlays

int SceneRenderer::addOverlay(std::function<void(glm::ivec2)> draw) {
    // Added at the end, so overlays draw in the order they came, later ones on top.
    overlays_.emplace_back(nextOverlay_, std::move(draw));
    // The counter goes on rising after removals, so an old id does not come to mean a newer
    // overlay.
    return nextOverlay_++;
}

void SceneRenderer::removeOverlay(int id) {
    // An unknown id matches nothing and changes nothing, so removing twice does no harm.
    std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

// ---------------------------------------------------------------- the frame

void SceneRenderer::render() {
    // Zeroed before the early returns, so a skipped frame reports zeros instead of the previous
    // frame's counts.
    stats_ = {};
    if (!window_.makeCurrent()) return;
    const glm::ivec2 size = window_.drawableSize();
    // An empty drawable has nothing to show, and its zero height would later divide the aspect
    // ratio.
    if (size.x <= 0 || size.y <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    const GLuint target = ready() ? sceneTarget(size) : 0;
    // Clears obey the scissor box and the write masks, so whatever an overlay left behind is reset
    // before the first one.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // Null has two causes, no camera in the world or a renderer whose set-up failed, and both take
    // the black path below.
    const Camera* camera = ready() ? Camera::main(world_) : nullptr;
    if (!camera) {
        // Nothing to look through: black, as engines show it, and the UI on top.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawOverlays(size);
        return;
    }
    const float aspect = float(size.x) / float(size.y);
    const SceneLighting light = sceneLighting(world_);
    // Real time wrapped to an hour: the waves and clouds run on under a pause, floats stay exact.
    const float time = float(std::fmod(world_.time().unscaledTime, 3600.0));

    const glm::vec3 eye = camera->transform().position();
    opaque_.clear();
    transparent_.clear();
    // Both scenes go into the same lists, so their objects are sorted and batched together and
    // blend correctly with each other.
    for (Scene* scene : {&world_.scene(), &world_.persistentScene()})
        for (const auto& root : scene->roots()) collect(*root, eye, camera->farClip);
    // Must wait until collecting is over: batches keep pointers into the lists, and another
    // push_back could move the items.
    batch();

    const Gpu& g = *gpu_;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // Colour needs no clear, since the sky later covers every pixel the opaque meshes leave open.
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindBuffer(GL_ARRAY_BUFFER, g.instances);
    // One upload serves the shadow, opaque and transparent passes; each batch then picks its own
    // stretch. The buffer stays bound because pointInstances() works on whatever is bound to
    // GL_ARRAY_BUFFER.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceData_.size() * sizeof(float)),
                 instanceData_.data(), GL_STREAM_DRAW);
    // Comes after the upload, because the shadow batches read their instances from that buffer,
    // and before the uniforms, because it computes shadowMatrix_.
    const bool shadowed = g.shadows && drawShadowMap(camera, light.direction);
    // drawShadowMap() leaves framebuffer 0 and its own viewport behind, so both are set again for
    // the scene.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.shadowTexture);
    const glm::mat4 viewProjection = camera->viewProjection(aspect);
    // Kept above zero for the division below. With fog from 10 to 60 the factor is 1 / 50 = 0.02,
    // so a point 35 away gets (35 - 10) × 0.02 = 0.5, half fog. Equal start and end give a sudden
    // edge instead of a division by zero.
    const float fogSpan = std::max(camera->fogEnd - camera->fogStart, 1e-3f);
    // Uniforms belong to a program, so every variant needs its own copy of the frame's values.
    // drawBatches() then adds what changes from batch to batch.
    for (const Gpu::MeshProgram& m : g.meshPrograms) {
        const Gpu::MeshUniforms& u = m.u;
        glUseProgram(m.program);
        glUniform1f(u.shadowOn, shadowed ? 1.0f : 0.0f);
        glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        // The light's direction is the way the light travels, while the shader wants the way back
        // towards it.
        setVec3(u.toLight, -light.direction);
        setVec3(u.lightColor, light.color);
        setVec3(u.ambient, light.ambient);
        setVec3(u.cameraPosition, eye);
        setVec3(u.fog, {camera->fogStart, 1.0f / fogSpan, camera->fog ? 1.0f : 0.0f});
        setVec3(u.fogColor, camera->fogColor);
        glUniform1f(u.fogFromSky, camera->fogFromSky ? 1.0f : 0.0f);
        setVec3(u.skyTop, camera->backgroundTop);
        setVec3(u.skyBottom, camera->backgroundBottom);
        glUniform1f(u.viewportHeight, float(size.y));
        glUniform1f(u.time, time);
    }
    // Later texture binds go to the active unit. Left on unit 1, the first mesh texture would push
    // out the shadow map.
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    // Equality has to pass: a mesh drawn again with a further material lands on the same depths,
    // and the sky sits at 1.0, exactly the cleared value.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    drawBatches(opaqueBatches_, false);
    // The sky after the opaque meshes, so only the pixels they leave uncovered shade it.
    drawSky(camera, aspect, light, time);
    // drawSky() turns culling and blending off, so both are switched on again for the transparent
    // meshes.
    glEnable(GL_CULL_FACE);

    glEnable(GL_BLEND);
    // Colour blends over; the frame's alpha stays opaque for screenshots.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Transparent things are still hidden by nearer opaque ones, but do not write depth
    // themselves; otherwise one could block another that should show through it.
    glDepthMask(GL_FALSE);
    drawBatches(transparentBatches_, true);
    drawParticles(camera, aspect);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    if (target != 0) {
        // Averages the samples into the window. A multisampled source needs both rectangles to be
        // the same size, and the overlays then go on top without multisampling.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    drawOverlays(size);
}

namespace {

// Items that can share one instanced call: the same mesh, facing and everything of the
// material but its colour, which each instance carries.
int compareLook(const SceneRenderer::DrawItem& a, const SceneRenderer::DrawItem& b) {
    // Gives -1, 0 or 1, so each key below decides when it differs and otherwise passes on to the
    // next.
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // The mesh must stay the first key: batch() relies on it to find all items of one mesh side by
    // side when it groups shadows.
    if (int c = cmp(a.mesh, b.mesh)) return c;
    if (int c = cmp(a.mirrored, b.mirrored)) return c;
    if (int c = cmp(int(a.material->shader()), int(b.material->shader()))) return c;
    // Compared by address; which texture comes first does not matter, as long as equal ones end up
    // together.
    if (int c = cmp(a.texture, b.texture)) return c;
    for (int i = 0; i < 4; ++i)
        if (int c = cmp(a.uv[i], b.uv[i])) return c;
    if (int c = cmp(a.material->fog(), b.material->fog())) return c;
    return cmp(a.material->waves(), b.material->waves());
}

}  // namespace

// Appends one instance in the layout pointInstances() describes. Nothing else may write to
// instanceData_ between batch() clearing it and the upload, or the batches' first indices would be
// off.
void SceneRenderer::addInstance(const DrawItem& item) {
    const float* model = glm::value_ptr(item.model);
    instanceData_.insert(instanceData_.end(), model, model + 16);
    // Keeps normals at right angles to surfaces under uneven scaling: with a scale of 2 along x,
    // the normal's x part is multiplied by 0.5. The matrix can be inverted because collect() drops
    // objects with a determinant near zero.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(item.model));
    const float* n = glm::value_ptr(normal);
    instanceData_.insert(instanceData_.end(), n, n + 9);
    const glm::vec4 c = item.material->color();
    instanceData_.insert(instanceData_.end(), {c.r, c.g, c.b, c.a});
}

// Writes three runs into one instance array: opaque, shadow, then transparent. A batch is a
// starting item, the index of its first instance and a count, so batches can be reordered without
// moving instance data.
void SceneRenderer::batch() {
    instanceData_.clear();
    opaqueBatches_.clear();
    transparentBatches_.clear();
    shadowBatches_.clear();
    // The index the next instance will get: 58 floats already stored make it 2.
    auto instances = [&] { return int(instanceData_.size() / kInstanceFloats); };
    // Opaque: look by look, each look's instances front to back; then the looks front to back
    // by their nearest, so hidden fragments still mostly fail the depth test early.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        // Items of equal look and distance fall back to the order they were collected in.
        // std::sort is not stable, so without this they could swap from frame to frame and
        // flicker.
        if (int c = compareLook(a, b)) return c < 0;
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    // A new batch opens when the look changes, and takes its distance from its first item, the
    // nearest. With look A at 5 and 9 and look B at 3, A gets instances 0 and 1, B gets instance
    // 2, and the sort below then puts B's batch first.
    for (size_t i = 0; i < opaque_.size(); ++i) {
        if (i == 0 || compareLook(opaque_[i - 1], opaque_[i]) != 0)
            opaqueBatches_.push_back({&opaque_[i], instances(), 0, opaque_[i].distance});
        addInstance(opaque_[i]);
        ++opaqueBatches_.back().count;
    }
    std::stable_sort(opaqueBatches_.begin(), opaqueBatches_.end(),
                     [](const Batch& a, const Batch& b) { return a.distance < b.distance; });
    // Shadows care for the mesh alone; the sort above keeps each mesh's items together.
    for (size_t i = 0; i < opaque_.size(); ++i) {
        // Non-casters would leave holes in the opaque run, so casters are written a second time as
        // a run of their own. Transparent items are not looked at and cast no shadow.
        if (!opaque_[i].castsShadow) continue;
        // Three looks of one mesh make three opaque batches but a single shadow batch.
        if (shadowBatches_.empty() || shadowBatches_.back().item->mesh != opaque_[i].mesh)
            shadowBatches_.push_back({&opaque_[i], instances(), 0, 0.0f});
        addInstance(opaque_[i]);
        ++shadowBatches_.back().count;
    }
    // Transparent back to front, so each blends over what lies behind it; neighbours in that
    // order with the same look share a call.
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        // Farther items come first, the reverse of the opaque test, with the same tie-break for a
        // steady picture.
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (size_t i = 0; i < transparent_.size(); ++i) {
        // Joining stops at the first different look, since blending order matters more than fewer
        // calls. Look A at 9, B at 7 and A at 5 stay three batches.
        if (i == 0 || compareLook(transparent_[i - 1], transparent_[i]) != 0)
            transparentBatches_.push_back({&transparent_[i], instances(), 0, 0.0f});
        addInstance(transparent_[i]);
        ++transparentBatches_.back().count;
    }
}

// Expects blending on and depth writes off, as render() leaves them after the transparent meshes.
// Emitters are drawn in list order, not sorted by distance, each with its own upload and a single
// instanced call.
void SceneRenderer::drawParticles(const Camera* camera, float aspect) {
    Gpu& g = *gpu_;
    bool begun = false;
    // Searching the world is saved for frames where the hierarchy version has moved. The list
    // holds plain pointers, so adding or destroying an emitter has to change that version.
    if (!emittersFound_ || emittersVersion_ != GameObject::hierarchyVersion()) {
        emitters_ = world_.findObjectsOfType<ParticleEmitter>();
        emittersVersion_ = GameObject::hierarchyVersion();
        emittersFound_ = true;
    }
    for (ParticleEmitter* emitter : emitters_) {
        if (emitter->count() == 0) continue;
        // GL state is set up at the first emitter that has particles, so a scene without any makes
        // no GL calls here.
        if (!begun) {
            begun = true;
            glUseProgram(g.particleProgram);
            glUniformMatrix4fv(g.pViewProjection, 1, GL_FALSE,
                               glm::value_ptr(camera->viewProjection(aspect)));
            setVec3(g.pRight, camera->transform().right());
            setVec3(g.pUp, camera->transform().up());
            // drawBatches() may leave either winding as the front face, so culling could drop the
            // sprites.
            glDisable(GL_CULL_FACE);
            glBindVertexArray(g.particleVao);
            glBindBuffer(GL_ARRAY_BUFFER, g.particleInstances);
        }
        particleData_.clear();
        for (const ParticleEmitter::Particle& p : emitter->particles()) {
            // Runs from 0 at birth to 1 at the end of life: an age of 0.5 with a lifetime of 2
            // gives 0.25. Size and colour are both looked up with it.
            const float life = p.age / p.lifetime;
            const glm::vec4 c = emitter->colorAt(life);
            particleData_.insert(particleData_.end(), {p.position.x, p.position.y, p.position.z,
                                                       emitter->sizeAt(life), c.r, c.g, c.b, c.a});
        }
        const auto bytes = GLsizeiptr(particleData_.size() * sizeof(float));
        // Grows when needed and does not shrink. The minimum of 4096 bytes holds 128 particles at
        // 32 bytes each, so small emitters do not cause a string of reallocations.
        if (bytes > g.particleCapacity) {
            g.particleCapacity = std::max(bytes, GLsizeiptr(4096));
            glBufferData(GL_ARRAY_BUFFER, g.particleCapacity, nullptr, GL_STREAM_DRAW);
        }
        // Emitters overwrite the same start of the buffer in turn. GL keeps commands in order, so
        // an earlier draw still gets its own particles.
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particleData_.data());
        Texture* texture = emitter->texture.get();
        glBindTexture(GL_TEXTURE_2D, gpu::textureName(texture ? *texture : *white_, window_));
        // Without a texture the shader replaces the white sample by its soft dot.
        glUniform1f(g.pRound, texture ? 0.0f : 1.0f);
        // Additive sprites brighten what lies behind them and hide nothing. The mode is set for
        // each emitter, so one does not pass its blending on to the next.
        if (emitter->additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // The count has to agree with the particles just uploaded, four strip corners to each.
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, emitter->count());
        ++stats_.particleDraws;
    }
    if (begun) {
        // Puts back the state changed in the loop, but only if something was drawn.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glEnable(GL_CULL_FACE);
    }
}

// Draws the shadow batches from the sun into the depth map and leaves in shadowMatrix_ the
// transform by which the mesh shader looks it up. The instance buffer must be filled and bound
// beforehand.
bool SceneRenderer::drawShadowMap(const Camera* camera, glm::vec3 sunTravel) {
    const Gpu& g = *gpu_;
    // A square of ground ahead of the camera, seen from the sun.
    const Transform& eye = camera->transform();
    glm::vec3 ahead = eye.forward();
    ahead.y = 0.0f;
    // Looking straight up or down leaves no direction on the ground, and normalizing that would
    // give NaN; the +z axis stands in.
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    // The centre lies at height 0, 26 × 0.6 = 15.6 metres ahead of the camera. With the sun
    // overhead and the view along a side of the square, that covers about 41.6 metres in front and
    // 10.4 behind.
    const glm::vec3 centre = eye.position() * glm::vec3(1, 0, 1) + ahead * (kShadowReach * 0.6f);
    const glm::vec3 travel = glm::normalize(sunTravel);
    // lookAt() breaks down when up runs along the line of sight. Within about 8 degrees of
    // vertical the z axis is used instead.
    const glm::vec3 up = std::abs(travel.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Stands 80 metres back along the light. With the depth range of 1 to 160, casters up to 79
    // metres sunwards of the centre and receivers up to 80 beyond it are covered.
    const glm::mat4 view = glm::lookAt(centre - travel * 80.0f, centre, up);
    const glm::mat4 projection =
        glm::ortho(-kShadowReach, kShadowReach, -kShadowReach, kShadowReach, 1.0f, 160.0f);
    const glm::mat4 lightViewProjection = projection * view;
    // Maps clip space, -1 to 1, to texture space, 0 to 1. The scale is applied first: -1 becomes
    // -0.5 and then 0, while 1 becomes 0.5 and then 1.
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    shadowMatrix_ = toTexture * lightViewProjection;

    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFramebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // Set before the clear, which would leave the old depths in place with the mask off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // thin parts cast from either face
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths a little away from the sun, more so on steep slopes, so surfaces do not
    // shadow themselves. It adds to the shader's own margin of 0.0015, which over a range of 159
    // metres is about 24 cm.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(g.depthProgram);
    glUniformMatrix4fv(g.depthViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    for (const Batch& b : shadowBatches_) {
        const Gpu::Mesh& mesh = g.meshes[size_t(b.item->mesh)];
        glBindVertexArray(mesh.vao);
        // Uses the same vertex arrays as the mesh pass but another stretch of instances, so the
        // pointers are moved for each batch.
        pointInstances(size_t(b.first));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, b.count);
        ++stats_.shadowDraws;
    }
    // Left on, the offset would shift the depths of the scene passes too. Culling stays off here;
    // render() switches it on before the meshes.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Adds an object's drawable items to the lists, then goes on to its children. The eye gives the
// sorting distance, and reach is the camera's far plane.
void SceneRenderer::collect(const GameObject& object, glm::vec3 eye, float reach) {
    // An inactive object takes its whole subtree with it, as the children are not visited.
    if (!object.activeSelf()) return;
    // The matrix is worked out when the first drawable renderer turns up and then shared by the
    // others, so plain grouping objects cost none.
    bool haveMatrix = false;
    glm::mat4 model(1.0f);
    float det = 0.0f;
    for (const auto& component : object.components()) {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
        if (!renderer || !renderer->enabled() || !renderer->isActiveAndEnabled()) continue;
        Shape shape;
        if (!shapeFromName(renderer->mesh, shape)) continue;  // a part-figure marker draws nothing
        if (!haveMatrix) {
            model = object.transform().localToWorldMatrix();
            // The determinant serves twice: near zero there is no inverse for the normal matrix,
            // and below zero the object is mirrored, which turns its triangles' winding round.
            det = glm::determinant(glm::mat3(model));
            haveMatrix = true;
        }
        // Leaves this object's components but still goes on to the children. An even scale of
        // 0.0001 sits right at this limit.
        if (std::abs(det) < 1e-12f) break;  // flattened to nothing
        const float distance = glm::length(glm::vec3(model[3]) - eye);
        // Wholly beyond the far plane: the unit shapes lie within 0.87 of their centre.
        const float radius =
            0.87f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                              glm::length(glm::vec3(model[2]))});
        // With a scale of 10 the radius is 8.7, so for a far plane at 100 an object 108 away stays
        // (99.3) and one 109 away goes (100.3). Children have places of their own and are still
        // visited.
        if (distance - radius > reach) break;
        auto add = [&](const Material* material) {
            // A colour with alpha below 1 is enough to make an item blend, even if its material is
            // not marked transparent.
            const bool blended = material->transparent() || material->color().a < 1.0f;
            auto& list = blended ? transparent_ : opaque_;
            const glm::vec2 scale = material->mainTextureScale();
            const glm::vec2 offset = material->mainTextureOffset();
            // The sum of both list sizes numbers the items in the order found, across both lists.
            // Material and texture are plain pointers, good for this frame's drawing. Of the
            // shader kinds, Lit alone casts shadows.
            list.push_back({material, model, distance, int(shape),
                            int(opaque_.size() + transparent_.size()),
                            renderer->castShadows && material->shader() == ShaderKind::Lit, det < 0,
                            material->mainTexture().get(), glm::vec4(scale, offset)});
        };
        // A single-mesh shape draws again with each further material, as engines do.
        if (renderer->materials.empty()) add(fallback_.get());
        for (const auto& material : renderer->materials)
            add(material ? material.get() : fallback_.get());
    }
    for (const auto& child : object.children()) collect(*child, eye, reach);
}

// Fills the pixels that no opaque mesh covered. It sets all the state it depends on and writes no
// depth.
void SceneRenderer::drawSky(const Camera* camera, float aspect, const SceneLighting& light,
                            float time) {
    const Gpu& g = *gpu_;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(g.skyProgram);
    setVec3(g.sky.top, camera->backgroundTop);
    setVec3(g.sky.bottom, camera->backgroundBottom);
    const Transform& eye = camera->transform();
    // Half the view's height at distance 1. A field of view of 60 degrees gives 0.577, and at 16:9
    // the half width is 0.577 × 1.78, about 1.03. The shader adds these scaled axes to the forward
    // vector to get each pixel's direction.
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    setVec3(g.sky.forward, eye.forward());
    setVec3(g.sky.right, eye.right() * tanHalf * aspect);
    setVec3(g.sky.up, eye.up() * tanHalf);
    setVec3(g.sky.toSun, -light.direction);
    // Takes the brightness out and keeps the hue: a light of (4, 2, 1) becomes (1, 0.5, 0.25). The
    // small floor avoids dividing by zero when the light is black.
    const float strongest = std::max({light.color.r, light.color.g, light.color.b, 1e-3f});
    setVec3(g.sky.sunColor, light.color / strongest);
    // No dot product of unit vectors reaches 2, so the shader's smoothstep stays at 0 and no disc
    // appears.
    glUniform1f(g.sky.sunCos, camera->sunSize > 0 ? std::cos(glm::radians(camera->sunSize)) : 2.0f);
    // Spread evenly round the sky, each a little off its place and drifting at its own pace, so
    // some are always in view; the same clouds every frame for the same count.
    const int count = std::clamp(camera->clouds, 0, 32);
    std::array<glm::vec4, 32> clouds{};
    for (int i = 0; i < count; ++i) {
        // Turns an index into a fixed fraction from 0 up to 1, which needs no stored random state.
        auto hash = [](float n) { return glm::fract(std::sin(n) * 43758.5453f); };
        const float a = hash(float(i) * 12.9898f + 1.0f), b = hash(float(i) * 78.233f + 3.0f);
        // Each cloud starts within its own slice of the circle, because 0.7 × a stays below 1. For
        // cloud 2 of 8 with a = 0.5 this is 2.35 / 8 of a turn, about 106 degrees.
        const float home = (float(i) + 0.7f * a) / float(count) * glm::two_pi<float>();
        // Drift lies between 0.003 and 0.007 radians a second, so a full round takes roughly 15 to
        // 35 minutes. The same two fractions also set the width and the height of the base.
        clouds[size_t(i)] = {std::fmod(home + time * (0.003f + 0.004f * b), glm::two_pi<float>()),
                             0.14f + 0.16f * a, 0.035f + 0.11f * b, 0.0f};
    }
    glUniform1f(g.sky.clouds, float(count));
    // With no clouds the array keeps old values, but the shader does not read it when uClouds is
    // 0.
    if (count > 0) glUniform4fv(g.sky.cloud, count, glm::value_ptr(clouds[0]));
    const glm::vec4 cloud = camera->cloudColor;
    glUniform4f(g.sky.cloudColor, cloud.r, cloud.g, cloud.b, cloud.a);
    glBindVertexArray(g.skyVao);
    // The vertices come from their index alone: (-1, -1), (3, -1) and (-1, 3), one triangle whose
    // middle covers the screen.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Draws the batches in the order given and skips changes of texture, program and winding that
// would set what is already set. The flag just picks the counter; blending and depth state are the
// caller's.
void SceneRenderer::drawBatches(const std::vector<Batch>& batches, bool transparent) {
    const Gpu& g = *gpu_;
    GLuint boundTexture = 0;
    GLuint boundProgram = 0;
    bool mirrored = false;
    glFrontFace(GL_CW);  // the shapes wind outwards right-handed; the world is left-handed
    for (const Batch& b : batches) {
        const DrawItem& item = *b.item;
        // Mirroring turns the winding round, so culling back faces would otherwise remove the
        // outside and show the inside.
        if (item.mirrored != mirrored) {
            mirrored = item.mirrored;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
        }
        const Material& m = *item.material;
        // White leaves the instance's colour as it is when multiplied, so untextured materials
        // need no shader of their own.
        const GLuint name = gpu::textureName(item.texture ? *item.texture : *white_, window_);
        if (name != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, name);
            boundTexture = name;
            ++stats_.textureBinds;
        }
        const Gpu::Mesh& mesh = g.meshes[size_t(item.mesh)];
        // The pointers set next are stored in the bound vertex array, so the mesh's array has to
        // come first.
        glBindVertexArray(mesh.vao);
        // Moving the pointers stands in for a base instance in the draw call, which neither GL 3.3
        // nor ES 3.0 has.
        pointInstances(size_t(b.first));
        const Gpu::MeshProgram& program = g.meshPrograms[size_t(m.shader())];
        if (program.program != boundProgram) {
            glUseProgram(program.program);
            boundProgram = program.program;
        }
        // These values are part of compareLook(), so they hold for the whole batch. Programs keep
        // their uniforms from earlier batches, so they are sent even if the program did not
        // change.
        glUniform4f(program.u.uvTransform, item.uv.x, item.uv.y, item.uv.z, item.uv.w);
        glUniform1f(program.u.waves, m.waves());
        glUniform1f(program.u.fogged, m.fog() ? 1.0f : 0.0f);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, b.count);
        ++(transparent ? stats_.transparentDraws : stats_.opaqueDraws);
        // Counts instances drawn in the view; those of the shadow pass are left out.
        stats_.instances += b.count;
    }
}

void SceneRenderer::drawOverlays(glm::ivec2 size) {
    // Each overlay gets the state afresh, so none has to read back what it found: a read of GL
    // state waits for the GPU to finish everything drawn so far (WebGL: a round trip each).
    for (auto& [id, draw] : overlays_) {
        glBindVertexArray(0);
        glUseProgram(0);
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_TRUE);
        // The loop is walking overlays_ at this point, so an overlay must not add or remove
        // overlays from inside its draw function.
        draw(size);
    }
}

}  // namespace engine
