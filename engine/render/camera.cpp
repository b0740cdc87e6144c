/*
 * Keeps one list of enabled cameras for the whole process, from which main() chooses, and turns a
 * camera's pose and lens fields into matrices. worldToScreen uses the same view and projection
 * matrices that callers get.
 */
#include "engine/render/camera.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace engine {

std::vector<Camera*>& Camera::enabledCameras() {
    // Never freed: a camera that outlives static destruction still finds it.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

// The list holds raw pointers, so a camera destroyed while enabled must leave it here.
Camera::~Camera() { std::erase(enabledCameras(), this); }

void Camera::onEnable() {
    auto& cameras = enabledCameras();
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::onDisable() { std::erase(enabledCameras(), this); }

Camera* Camera::main() {
    if (const World* world = World::current()) return main(*world);
    // With no current world there is nothing to filter by, and the tag is not looked at.
    return enabledCameras().empty() ? nullptr : enabledCameras().front();
}

Camera* Camera::main(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : enabledCameras()) {
        const Scene* scene = c->gameObject().scene();
        if (!scene || scene->world() != &world) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        // Remembered only as a fallback, since a tagged camera may come later in the list.
        if (!first) first = c;
    }
    return first;
}

glm::mat4 Camera::viewMatrix() const {
    // The view space is the camera's own frame without scale, so it inverts cheaply.
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(transform().rotation()));
    // Translating on the right moves the point first and rotates it afterwards.
    return glm::translate(rotation, -transform().position());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float near = std::max(nearClip, 1e-4f);
    // Keeps the depth range from collapsing: near 0.1 with far 0.05 gives far 0.1001.
    const float far = std::max(farClip, near * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), std::max(aspect, 1e-4f), near, far);
}

glm::mat4 Camera::viewProjection(float aspect) const {
    return projectionMatrix(aspect) * viewMatrix();
}

glm::vec3 Camera::worldToScreen(glm::vec3 point, glm::vec2 viewport) const {
    const glm::vec4 clip =
        viewProjection(viewport.x / std::max(viewport.y, 1.0f)) * glm::vec4(point, 1.0f);
    // Clip w is the depth along the view direction (perspectiveLH puts it there).
    const float w = std::abs(clip.w) < 1e-6f ? 1e-6f : clip.w;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Y flips because clip space points up: NDC (0, 1) in 800 by 600 lands on (400, 0). Points
    // behind the camera still get pixel positions, so check z first.
    return {(ndc.x * 0.5f + 0.5f) * viewport.x, (0.5f - ndc.y * 0.5f) * viewport.y, clip.w};
}

}  // namespace engine
