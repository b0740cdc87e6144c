// The runner's reactions to the track: trigger volumes, hurdle contacts, death, respawn, finish.
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/io/instantiate.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/slider.hpp"
#include "game/race/base_behaviour.hpp"
#include "game/race/helper.hpp"
#include "game/race/race_controller.hpp"
#include "game/state/game_manager.hpp"
#include "game/state/tags.hpp"
#include "game/state/vibration.hpp"

namespace game {
namespace {

// Every active object of a hierarchy, the root included.
void collectActive(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    // An inactive object hides its whole subtree, even children that are active themselves.
    if (!object.activeSelf()) return;
    out.push_back(&object);
    for (auto& child : object.children()) collectActive(*child, out);
}

}  // namespace

// Actions and grade zones get the first say, and a volume they accept goes no further. Otherwise
// the tag picks one reaction.
void BaseBehaviour::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    const std::string& tag = volume.tag();
    if (armAction(tag) || enterGradeZone(tag, volume)) return;

    if (tag == Tags::savePointTag) {
        resetPos = transform().position();
        resetRot = transform().rotation();
    } else if (tag == Tags::trunRightTag) {
        // The turn clears isPlayerSet, so another corner volume starts nothing until the flag is
        // set again.
        if (!turnRight && isPlayerSet) turn(other, 90.0f);
    } else if (tag == Tags::trunLeftTag) {
        if (!turnLeft && isPlayerSet) turn(other, -90.0f);
    } else if (tag == Tags::swimEnterTag) {
        enterWater();
    } else if (tag == Tags::swimExitTag) {
        exitWater();
    } else if (tag == Tags::movingTrackTag) {
        if (isExit) boardMovingTrack(volume);
    } else if (tag == Tags::stopZoneTag) {
        // stopNow stays set when a move zone releases the runner, so touching a stop zone again
        // does not hold it while the flag lasts.
        if (!stopNow && !isHuman()) {
            stopNow = true;
            isFinished = true;
        }
    } else if (tag == Tags::moveZoneTag) {
        if (!isHuman()) isFinished = false;
    } else if (tag == Tags::movingExitTag) {
        leaveMovingTrack();
    } else if (tag == Tags::exitTag) {
        ResetValues();
    } else if (tag == Tags::deadZoneTag) {
        if (!isDead && !isDone && !isSwimig) {
            // Must come before isDead is set, because Drown gives its sound and vibration only to
            // a runner not yet dead.
            Drown();
            isDead = true;
            die();
        }
    } else if (tag == Tags::finishTag) {
        // finish() clears updateSlider, so a runner is counted once. A runner held by isFinished,
        // for example on a moving track, does not finish here.
        if (!isFinished && updateSlider) finish();
    }
}

void BaseBehaviour::onCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag(Tags::hurdleTag)) return;
    // Collide does not test isDead itself, so this test keeps further contacts from repeating the
    // crash.
    if (isDead || isSwimig) return;
    Collide();
    isDead = true;
    die();
}

void BaseBehaviour::turn(engine::Collider& volume, float degrees) {
    if (isHuman() && _Audio && characterSFX.turnSFX) {
        _Audio->setVolume(1.0f);
        _Audio->clip = characterSFX.turnSFX;
        _Audio->play();
    }
    // The volume is switched off so that the same corner cannot trigger again during the turn.
    volume.setEnabled(false);
    isPlayerSet = false;
    (degrees > 0 ? turnRight : turnLeft) = true;
    isPositioning = true;
    // Added to the target, not to the current yaw, so corners add up exactly: 0, 90, 180.
    rotationAngle += degrees;
    constantPosition = volume.transform().position();
    // Keeps the runner's own height, so re-centring moves it only horizontally.
    constantPosition.y = transform().position().y;
    advanceRouteTarget();
}

// The action is armed in every case. Only a runner graded BadZone is also prepared for sinking:
// less gravity, a shorter probe, and no swimming flag that would keep the dead zone from drowning
// it.
void BaseBehaviour::enterWater() {
    doAction = true;
    if (playerZone != PlayerZone::BadZone) return;
    gravityMultiplier *= 0.5f;
    isSwimig = false;
    // With a base of 0.7 the ray is 0.21 long and, starting 0.5 up, ends 0.29 above the runner's
    // position. Ground at its feet is no longer found, so it counts as airborne and can sink.
    rayDistance = baseRayDistance * 0.3f;
    playerAction = PlayerActions::None;
}

// isDone keeps a dead zone from drowning a runner that has got out. Both pulls that FreezY
// switched off come back, and the speed drops to 30 percent of the base, 2.4 for a base of 8.
void BaseBehaviour::exitWater() {
    isDone = true;
    if (m_Animator) m_Animator->setBool("Swiming", false);
    if (m_Rigidbody) m_Rigidbody->setUseGravity(true);
    applyGravity = true;
    moveSpeed = baseMoveSpeed * 0.3f;
}

void BaseBehaviour::boardMovingTrack(engine::GameObject& track) {
    if (tempParent) gameObject().setParent(tempParent, true);
    isExit = false;
    // Here the flag means held, not at the goal: LocoMotions brakes while the track carries the
    // runner through its parent. leaveMovingTrack clears it.
    isFinished = true;
    if (tempParent) tempParent->setParent(&track, true);
}

void BaseBehaviour::leaveMovingTrack() {
    isFinished = false;
    gameObject().setParent(nullptr, true);
    if (tempParent) tempParent->setParent(nullptr, true);
}

void BaseBehaviour::finish() {
    GameManager& session = GameManager::Instance();
    // The rank grows only while the race is on, and the human runner ends it below. If two
    // computer runners arrive first, the human adds the third point and later arrivals add none.
    if (session.playTime) session.winRank += 1;
    // Each finisher lowers the shared margin, so its handle is offset 0.1 less than that of the
    // one before.
    session.sliderMargin -= 0.1f;
    isFinished = true;
    updateSlider = false;
    if (cachedSlider) cachedSlider->setValue(cachedSlider->maxValue());
    if (!gameController || !cachedSlider) return;
    if (isHuman()) {
        // Rank and playTime are settled before the controller is asked to judge the level.
        session.playTime = false;
        cachedSlider->setValue(cachedSlider->value() + session.sliderMargin);
        gameController->CheckLevelStatus();
    } else {
        cachedSlider->setValue(cachedSlider->value() + session.sliderMargin);
    }
}

void BaseBehaviour::Drown() {
    if (isHuman() && !isDead) game::vibrate(game::kDrownVibrationMs);
    if (_Audio && characterSFX.drownSFX && !isDead) {
        _Audio->setVolume(1.0f);
        _Audio->playOneShot(characterSFX.drownSFX);
    }
}

void BaseBehaviour::Collide() {
    if (isHuman()) game::vibrate(game::kCrashVibrationMs);
    if (_Audio && characterSFX.collide) {
        _Audio->setVolume(characterSFX.collidrVolume);
        _Audio->playOneShot(characterSFX.collide);
    }
}

// The order matters: the ragdoll copies the runner's active parts, so the runner may be switched
// off only at the end, and ReSpawn needs the ragdoll to exist.
void BaseBehaviour::die() {
    SpawnRagDoll();
    ReSpawn();
    gameObject().setActive(false);
}

void BaseBehaviour::SpawnRagDoll() {
    if (!ragDoll) return;
    // One ragdoll is made at the first death and used again afterwards. Its texture is taken from
    // the runner only at that time.
    if (!spawnedRagdoll) {
        spawnedRagdoll = &engine::instantiate(*ragDoll);
        if (gameController) {
            auto* renderer = gameObject().getComponentInChildren<engine::MeshRenderer>();
            if (renderer && renderer->material())
                Helper::SetTextures(spawnedRagdoll, renderer->material()->texture("_MainTex"));
        }
    }
    spawnedRagdoll->transform().setLocalPosition(transform().position());
    // Must be active before its parts are collected, since collectActive returns nothing for an
    // inactive root.
    spawnedRagdoll->setActive(true);

    std::vector<engine::GameObject*> runnerParts, ragdollParts;
    collectActive(gameObject(), runnerParts);
    collectActive(*spawnedRagdoll, ragdollParts);
    for (engine::GameObject* part : runnerParts)
        for (engine::GameObject* copy : ragdollParts) {
            // Parts are paired by name, so runner and ragdoll need matching names to share a pose.
            // A ragdoll part without a partner stays as it is.
            if (copy->name() != part->name()) continue;
            // Clears motion left from an earlier death before the part is placed.
            if (auto* body = copy->getComponent<engine::RigidBody>())
                body->setVelocity(glm::vec3(0.0f));
            copy->transform().setPosition(part->transform().position());
            copy->transform().setRotation(part->transform().rotation());
        }
}

void BaseBehaviour::ReSpawn() {
    // Without a ragdoll no respawn is requested from the controller.
    if (gameController && spawnedRagdoll)
        gameController->ReSpawnPlayer(spawnedRagdoll, &gameObject());
}

void BaseBehaviour::ResetPlayer() {
    // Before the first save point the respawn pose is all zero, which is no rotation: the runner
    // goes back to where it started instead.
    const bool hasSavePoint = resetRot != glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    transform().setPosition(hasSavePoint ? resetPos : startPos_);
    transform().setRotation(hasSavePoint ? resetRot : startRot_);
    ResetValues();
    ResetZoneColor();
}

void BaseBehaviour::ResetZoneColor() {
    // Does nothing until a zone has been remembered. The zone stays remembered afterwards, so a
    // repeated call just writes the same colour again.
    if (!tempZone) return;
    if (auto* renderer = tempZone->getComponent<engine::MeshRenderer>();
        renderer && renderer->material())
        renderer->material()->setColor(tempColor);
}

}  // namespace game
