#pragma once
// The gameplay camera: follows the human runner from behind and above at a fixed height and
// pitch, swings round behind it through a damped spring, pulls in when the line of sight is
// blocked, and orbits to the runner's front once the results show.
#include <cstdint>

#include "engine/core/component.hpp"

namespace engine {
class GameObject;
}

namespace game {

class AntCameraFollow : public engine::Component {
public:
    // --- lifecycle ---
    void awake() override;       // remembers the target's start height
    void lateUpdate() override;  // the follow step, once everything else has moved

    // --- operations ---
    // One interpolation step of each view offset (distance, height, angle, orbit) towards its goal.
    void LerpValues(float disLerp, float heightLerp, float angleLerp, float orbitValue);
    void SetInitialProps(int indexValue);  // turns following on; the index is not used

    // --- fields ---
    engine::GameObject* target = nullptr;  // what the camera follows
    float smooth = 0.3f;                   // smooth time of the yaw spring, seconds
    float lerpSmooth = 0.01f;              // per-frame interpolation factor of the view offsets
    float distance = 5.0f;                 // distance behind the target
    float height = 1.0f;                   // height above the target's start height
    float Angle = 20.0f;                   // pitch in degrees
    float xOrbitvalue = 0.0f;              // yaw offset in degrees added to the target's yaw
    uint32_t lineOfSightMask = 0;          // layers that block the line of sight
    float yVelocity = 0.0f;                // state of the yaw spring
    bool valuesInitialized = true;         // following is on
    float refCamHeight = 0.0f;             // offset added to height
    float refCamDistance = 0.0f;           // offset added to distance
    float refCamAngle = 0.0f;              // offset added to Angle
    float initailY = 0.0f;                 // the target's world height when the camera started
    float directionMultiplier = 1.0f;      // scale of the camera's backward direction
};

}  // namespace game
