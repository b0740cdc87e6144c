#pragma once
// Draws the world into a window at the render step of each frame: every active MeshRenderer of
// the running and the persistent scene, lit by one directional light (with a shadow map) and
// ambient light with distance fog, opaque ones first (repeated meshes in one instanced call per
// look), then the main camera's sky where they left the frame uncovered, the transparent ones back
// to front, then the particles, then the overlays (the UI) on top.
// Presenting is the caller's: screenshots are read between render() and Window::present().
//
//   engine::SceneRenderer renderer(world, *window);   // joins the world's frame
//   renderer.addOverlay([&](glm::ivec2 size) { ui.draw(size); });
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace engine {

class Camera;
struct SceneLighting;
class Material;
class MeshRenderer;
class ParticleEmitter;
class Texture;
class Window;

// What the last frame cost in draw calls.
struct RenderStats {
    int opaqueDraws = 0;       // instanced calls without blending, one per look
    int transparentDraws = 0;  // instanced calls blended, after the opaque ones
    int textureBinds = 0;      // texture changes between draws
    int particleDraws = 0;     // particle emitters drawn, one instanced call each
    int shadowDraws = 0;       // instanced calls into the sun's depth map
    int instances = 0;         // meshes drawn in the opaque and transparent calls
    int drawCalls() const {    // every call of the frame, the sky's included
        return opaqueDraws + transparentDraws + particleDraws + shadowDraws + 1;
    }
};

class SceneRenderer : public FrameSystem {
public:
    // Compiles the shaders and makes the meshes in the window's context; both must outlive it.
    // With multisamples, the 3D view is drawn that many samples a pixel where the GPU offers
    // them; a software rasteriser draws plainly unless told to smooth edges there too (it
    // would double the frame).
    struct Settings {
        int multisamples = 0;
        bool multisampleInSoftware = false;
    };
    SceneRenderer(World& world, Window& window) : SceneRenderer(world, window, Settings{}) {}
    SceneRenderer(World& world, Window& window, Settings settings);
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // --- frames ---
    void render() override;                        // step 6: draws the frame into the back buffer
    bool ready() const { return error_.empty(); }  // the shaders compiled
    int multisamples() const;                      // samples a pixel of the 3D view, 0: plain
    const std::string& error() const { return error_; }  // why not

    // --- overlays, drawn after the 3D view in the order added ---
    // Each is called with the drawable size in pixels, the viewport covering it, depth test,
    // face culling and scissor off and alpha blending on, and may leave GL state as it likes
    // (the renderer sets what it needs before each overlay and each pass).
    int addOverlay(std::function<void(glm::ivec2 drawableSize)> draw);  // returns its id
    void removeOverlay(int id);

    // --- what was drawn ---
    const RenderStats& stats() const { return stats_; }
    Window& window() const { return window_; }

    struct DrawItem {
        const Material* material;  // never null: a renderer without one draws the fallback
        glm::mat4 model;           // its object's local-to-world matrix
        float distance;            // from the camera, for the order
        int mesh;                  // a Shape
        int order;                 // collection order, to keep sorting stable without buffers
        bool castsShadow;          // drawn into the sun's depth map
        bool mirrored;             // its matrix turns the faces inside out
        Texture* texture;          // the material's main texture, or null
        glm::vec4 uv;              // that texture's scale and offset
    };

private:
    struct Gpu;
    // Items drawn in one instanced call: their instances lie one after another from first on.
    struct Batch {
        const DrawItem* item;  // the first; the others share its look
        int first;             // index of its first instance in the frame's instance data
        int count;
        float distance;  // of the nearest item
    };

    // Gathers what the object and its children draw, leaving out what lies beyond reach.
    void collect(const GameObject& object, glm::vec3 eye, float reach);
    void batch();  // groups the collected items into calls and lays out their instances
    void addInstance(const DrawItem& item);
    void drawSky(const Camera* camera, float aspect, const SceneLighting& light, float time);
    void drawBatches(const std::vector<Batch>& batches, bool transparent);
    void drawParticles(const Camera* camera, float aspect);
    bool drawShadowMap(const Camera* camera, glm::vec3 sunTravel);  // the sun's depth map
    void drawOverlays(glm::ivec2 size);
    unsigned sceneTarget(
        glm::ivec2 size);  // the framebuffer the 3D view is drawn into (0: the window's)

    World& world_;
    Window& window_;
    std::unique_ptr<Gpu> gpu_;
    std::string error_;
    std::shared_ptr<Texture> white_;      // stands in for a material without a texture
    std::unique_ptr<Material> fallback_;  // drawn for a renderer without a material
    std::vector<DrawItem> opaque_;        // kept between frames: no per-frame allocations
    std::vector<DrawItem> transparent_;
    std::vector<Batch> opaqueBatches_, transparentBatches_, shadowBatches_;
    std::vector<float> instanceData_;  // every instance of the frame, uploaded at once
    std::vector<float> particleData_;  // instance data of one emitter, reused
    // The emitters on active objects, found again only when the hierarchy changed.
    std::vector<ParticleEmitter*> emitters_;
    uint64_t emittersVersion_ = 0;
    bool emittersFound_ = false;
    glm::mat4 shadowMatrix_{1.0f};  // world to the depth map, this frame
    std::vector<std::pair<int, std::function<void(glm::ivec2)>>> overlays_;
    int nextOverlay_ = 1;
    RenderStats stats_;
};

}  // namespace engine
