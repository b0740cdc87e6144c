// The runner's start-up, movement and progress measurement.
#include "game/race/base_behaviour.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/slider.hpp"
#include "game/race/race_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/save_data.hpp"
#include "game/state/zorv_save_load.hpp"

namespace game {
namespace {

// The factor is clamped to 0..1, so a value above 1 lands on b and does not shoot past it. The
// brake relies on this: a smoothStop of 5 acts as 1 and stops the runner in one step.
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Never oversteps: a remainder within maxDelta returns the target itself. The test for zero
// distance keeps the division below from running on a zero length.
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}

// Vectors count as equal when closer than a hundred-thousandth, as the engine compares them.
bool nearlyEqual(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

const std::vector<glm::vec3> BaseBehaviour::kNoPoints;

// The save is loaded first because the name hook and the sound setting depend on it. The base
// values are taken before play changes speed, gravity or probe length, since later code scales
// from them.
void BaseBehaviour::runnerStartUp() {
    Zorv_SaveLoad::LoadOnce();
    afterSaveLoaded();
    m_Animator = gameObject().getComponent<engine::Animator>();
    m_Rigidbody = gameObject().getComponent<engine::RigidBody>();
    baseMoveSpeed = moveSpeed;
    baseGravityMultiplier = gravityMultiplier;
    const glm::vec3 euler = transform().eulerAngles();
    rotationAngle = euler.y;
    rotationVector = euler;
    baseRayDistance = rayDistance;
    gameController = world().findObjectOfType<RaceController>();

    tempParent = &world().createObject("PlayerParent");
    afterCarrierCreated();
    audioSource = &world().createObject("CharacterSFX");
    _Audio = &audioSource->addComponent<engine::AudioSource>();
    if (!SaveData::Instance().isSound) _Audio->mute = true;
}

void BaseBehaviour::CheckGround() {
    auto* physics = engine::PhysicsWorld::current();
    // The ray starts half a unit above the runner's position, so an upright runner with a
    // rayDistance of 0.7 finds ground down to 0.2 below that position. Without a physics world the
    // runner counts as airborne.
    const glm::vec3 origin = transform().position() + transform().up() * 0.5f;
    bool grounded = false;
    if (physics) {
        // The world holds still between steps, so a frame without a step (one in six at 60 Hz)
        // asks the same ray of the same world and takes the last answer.
        GroundProbe& p = groundProbe;
        if (p.revision != physics->revision() || p.origin != origin || p.distance != rayDistance ||
            p.layers != detectLayer) {
            p.hit =
                physics->raycast(origin, {0.0f, -1.0f, 0.0f}, rayDistance, detectLayer, hitInfo);
            p.revision = physics->revision();  // after the cast, which may sync first
            p.origin = origin;
            p.distance = rayDistance;
            p.layers = detectLayer;
        }
        grounded = p.hit;
    }
    if (grounded) {
        // Landing clears the accumulated fall, so the next one starts from zero.
        m_Gravity = glm::vec3(0.0f);
        isGrounded = true;
    } else {
        isGrounded = false;
    }
}

// The pull builds up twice: m_Gravity grows each step, and the whole of it is added to the
// velocity. With a multiplier of 2 and steps of 0.02 s, the first step adds 0.04 downwards and the
// second 0.08, 0.12 together.
void BaseBehaviour::ApplyGravity() {
    if (isGrounded || !applyGravity || isHurding) return;
    m_Gravity += glm::vec3(0.0f, -1.0f, 0.0f) * gravityMultiplier * world().time().fixedDeltaTime;
    if (m_Rigidbody) m_Rigidbody->setVelocity(m_Rigidbody->velocity() + m_Gravity);
}

// Chooses between three states. Running sets the velocity afresh, coasting during actions, turns
// or a ride leaves the velocity alone and only feeds the animator, and everything else, such as a
// finished runner or a stopped race, brakes.
void BaseBehaviour::LocoMotions() {
    const bool play = GameManager::Instance().playTime;
    if (isRunning && play && !isFinished && !inAction && !isPositioning && !turnLeft &&
        !turnRight) {
        if (startDelay < 0.3f) {
            if (startDelay == 0.0f) {  // the pose it starts the race from, until a save point
                startPos_ = transform().position();
                startRot_ = transform().rotation();
            }
            startDelay += world().time().fixedDeltaTime;
        }
        // Computer runners get no velocity until 0.3 s have been counted, about 15 steps of 0.02
        // s. The human runner moves from the first step.
        if (!isHuman() && startDelay < 0.3f) return;
        if (m_Rigidbody) {
            m_Magnitude = 1.0f;
            // This replaces the whole velocity, vertical part included, so m_Gravity has to be put
            // in again here. It is scaled by moveSpeed too: -0.04 at speed 8 becomes 0.32 units
            // per second downwards.
            m_Rigidbody->setVelocity((transform().forward() + m_Gravity) * moveSpeed);
        }
        if (m_Animator) m_Animator->setFloat("Forward", m_Magnitude);
    } else if (!isFinished && play && (isRunning || inAction || !isExit)) {
        if (m_Animator) m_Animator->setFloat("Forward", m_Magnitude);
    } else {
        if (m_Rigidbody) {
            m_Rigidbody->setVelocity(lerp(m_Rigidbody->velocity(), zeroVector, smoothStop));
            m_Magnitude = lerp(m_Magnitude, 0.0f, smoothStop);
        }
        if (m_Animator) m_Animator->setFloat("Forward", m_Magnitude);
    }
}

void BaseBehaviour::SetPlayerPosition() {
    if (!isPositioning) return;
    if (m_Rigidbody) m_Rigidbody->setVelocity(glm::vec3(0.0f));
    const glm::vec3 next =
        moveTowards(transform().position(), constantPosition, 5.0f * world().time().deltaTime);
    transform().setPosition(next);
    // Positioning ends only once the turn is done as well. Until then the runner is held on the
    // point and LocoMotions does not drive it forward.
    if (nearlyEqual(next, constantPosition) && !turnRight && !turnLeft) isPositioning = false;
}

// Turns at 720 degrees per second, so a quarter turn takes 0.125 s. At 60 frames per second a step
// is 12 degrees: the eighth reaches 96 and is set back to 90, so no error carries into the next
// corner. Both angles stay unwrapped, which is why plain comparisons are enough.
void BaseBehaviour::SetPlayerRotation() {
    const float step = 720.0f * world().time().deltaTime;
    if (turnRight) {
        if (m_Rigidbody) m_Rigidbody->setVelocity(glm::vec3(0.0f));
        rotationVector.y += step;
        transform().setEulerAngles(rotationVector);
        if (rotationVector.y >= rotationAngle) {
            rotationVector.y = rotationAngle;
            transform().setEulerAngles(rotationVector);
            turnRight = false;
        }
    } else if (turnLeft) {
        if (m_Rigidbody) m_Rigidbody->setVelocity(glm::vec3(0.0f));
        rotationVector.y -= step;
        transform().setEulerAngles(rotationVector);
        if (rotationVector.y <= rotationAngle) {
            rotationVector.y = rotationAngle;
            transform().setEulerAngles(rotationVector);
            turnLeft = false;
        }
    }
}

void BaseBehaviour::FreezY() {
    if (!actedSinceReset_) return;
    // Both pulls go off together, the body's own and the extra one. Clearing inAction lets
    // LocoMotions take the running branch again.
    if (m_Rigidbody) m_Rigidbody->setUseGravity(false);
    applyGravity = false;
    inAction = false;
}

void BaseBehaviour::SetDistancePoints(const std::vector<glm::vec3>* _DisPoints,
                                      engine::GameObject* _Controller, engine::Slider* _Slider) {
    if (_Controller)
        for (auto& c : _Controller->components())
            if (auto* controller = dynamic_cast<RaceController*>(c.get())) {
                gameController = controller;
                break;
            }
    // Only the pointer is kept, so the caller's list must outlive its use here. A null list
    // becomes the shared empty one, which lets the other methods call size() without a null test.
    disPoints = _DisPoints ? _DisPoints : &kNoPoints;
    cachedSlider = _Slider;
    if (targetPosCounter >= 0 && targetPosCounter < static_cast<int>(disPoints->size()))
        currentTotalDistance =
            glm::distance(transform().position(), (*disPoints)[targetPosCounter]);
}

void BaseBehaviour::CheckDistance() {
    if (!GameManager::Instance().playTime || !updateSlider || !cachedSlider) return;
    if (targetPosCounter < 0 || targetPosCounter >= static_cast<int>(disPoints->size())) return;
    const float d = glm::distance(transform().position(), (*disPoints)[targetPosCounter]);
    // Progress is the ground gained on this leg plus the bar's value at its start. On a leg of 40
    // with 30 still to go and 50 from before, the bar shows 10 + 50 = 60.
    tempDis = currentTotalDistance - d;
    cachedSlider->setValue(tempDis + plusDistance);
}

void BaseBehaviour::advanceRouteTarget() {
    // The new leg continues from what the bar shows, not from the leg's nominal length, so the bar
    // does not jump at a corner. Past the last point the counter leaves the list and CheckDistance
    // stops writing.
    if (cachedSlider) plusDistance = cachedSlider->value();
    targetPosCounter += 1;
    if (targetPosCounter < static_cast<int>(disPoints->size()))
        currentTotalDistance =
            glm::distance(transform().position(), (*disPoints)[targetPosCounter]);
}

}  // namespace game
