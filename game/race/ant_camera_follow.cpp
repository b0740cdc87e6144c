/*
 * Places the camera behind its target in lateUpdate: it springs the yaw, shifts the view offsets
 * when the stats show, then casts a ray backwards to find how far away it may sit. Angle, height
 * and distance are base values; the refCam offsets are added on top.
 */
#include "game/race/ant_camera_follow.hpp"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/smooth_damp.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "game/state/game_manager.hpp"

namespace game {
namespace {

float lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void AntCameraFollow::awake() {
    if (target) initailY = target->transform().position().y;
}

void AntCameraFollow::LerpValues(float disLerp, float heightLerp, float angleLerp,
                                 float orbitValue) {
    // Each call covers a fixed share of the rest: at 0.01 an orbit heading for -180 goes to -1.8,
    // then -3.582. No frame time enters, so the pace follows the frame rate.
    refCamDistance = lerp(refCamDistance, disLerp, lerpSmooth);
    refCamHeight = lerp(refCamHeight, heightLerp, lerpSmooth);
    refCamAngle = lerp(refCamAngle, angleLerp, lerpSmooth);
    xOrbitvalue = lerp(xOrbitvalue, orbitValue, lerpSmooth);
}

void AntCameraFollow::SetInitialProps(int /*indexValue*/) { valuesInitialized = true; }

void AntCameraFollow::lateUpdate() {
    if (!target || !valuesInitialized) return;
    engine::Transform& cam = transform();
    const engine::Transform& followed = target->transform();

    // yVelocity carries the spring's speed between frames. A NaN result is not written, as the
    // next frame would read it back from the camera.
    const float yaw =
        engine::smoothDampAngle(cam.eulerAngles().y, followed.eulerAngles().y + xOrbitvalue,
                                yVelocity, smooth, world().time().deltaTime);
    // The pitch is ours, never the runner's: a jump or a dive must not tilt the view.
    if (!std::isnan(yaw)) cam.setEulerAngles({Angle + refCamAngle, yaw, 0.0f});

    if (GameManager::Instance().showStats) LerpValues(0.0f, 0.0f, 0.0f, -180.0f);

    const glm::vec3 dir = cam.rotation() * glm::vec3(0.0f, 0.0f, -1.0f) * directionMultiplier;
    const glm::vec3 at = followed.position();
    // The ray starts at the target's present height, unlike the final position.
    const glm::vec3 pivot = at + glm::vec3(0.0f, height + refCamHeight, 0.0f);
    // A clear view keeps the full reach; an obstacle 2.4 away cuts 5 down to 2.4.
    float reach = distance + refCamDistance;
    engine::RaycastHit hit;
    if (auto* physics = engine::PhysicsWorld::current();
        physics && physics->raycast(pivot, dir, reach, lineOfSightMask, hit))
        reach = hit.distance;
    // The camera keeps to the start height, so the runner's jumps and falls do not shake it.
    cam.setPosition(glm::vec3(at.x, initailY + height + refCamHeight, at.z) + dir * reach);
}

}  // namespace game
