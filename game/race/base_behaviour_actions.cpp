// Zone actions, their grades, the section reset and the sound hooks.
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/race/base_behaviour.hpp"
#include "game/race/race_controller.hpp"
#include "game/state/strings.hpp"

namespace game {
namespace {

// Null passes through, so callers may hand over tempZone before a grade zone has been touched.
engine::MeshRenderer* rendererOf(engine::GameObject* object) {
    return object ? object->getComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

// These spellings double as data: armAction compares them with volume tags, and PerformAction
// passes some of them to the animator as trigger names. Changing one breaks the match with the
// scene or the animator.
const char* toString(BaseBehaviour::PlayerActions action) {
    switch (action) {
        case BaseBehaviour::PlayerActions::None:
            return "None";
        case BaseBehaviour::PlayerActions::Hurding:
            return "Hurding";
        case BaseBehaviour::PlayerActions::Sliding:
            return "Sliding";
        case BaseBehaviour::PlayerActions::Crawling:
            return "Crawling";
        case BaseBehaviour::PlayerActions::Jump:
            return "Jump";
        case BaseBehaviour::PlayerActions::Swiming:
            return "Swiming";
    }
    return "None";
}

// enterGradeZone matches these names against the tags of the grade volumes, so they have to stay
// equal to those tags.
const char* toString(BaseBehaviour::PlayerZone zone) {
    switch (zone) {
        case BaseBehaviour::PlayerZone::FreeZone:
            return "FreeZone";
        case BaseBehaviour::PlayerZone::PerfectZone:
            return "PerfectZone";
        case BaseBehaviour::PlayerZone::GoodZone:
            return "GoodZone";
        case BaseBehaviour::PlayerZone::BadZone:
            return "BadZone";
    }
    return "FreeZone";
}

// Arms the action whose name equals the tag. The result is true only when it was newly armed:
// while the action's flag is still up, a repeat entry returns false and changes nothing.
// ResetValues lowers the flags, though a bad zone or the water can lower isSwimig sooner.
bool BaseBehaviour::armAction(const std::string& tag) {
    struct Arm {
        PlayerActions action;
        bool BaseBehaviour::*flag;
    };
    // Pairing each action with a pointer to its flag member lets one loop serve them all. None is
    // left out, so a volume tagged "None" arms nothing.
    static const Arm arms[] = {
        {PlayerActions::Hurding, &BaseBehaviour::isHurding},
        {PlayerActions::Sliding, &BaseBehaviour::isSliding},
        {PlayerActions::Crawling, &BaseBehaviour::isCrawling},
        {PlayerActions::Swiming, &BaseBehaviour::isSwimig},
        {PlayerActions::Jump, &BaseBehaviour::isJump},
    };
    for (const Arm& arm : arms) {
        if (tag != toString(arm.action)) continue;
        if (this->*arm.flag) return false;
        // With isExit down, onTriggerEnter ignores moving tracks until it is raised again, as
        // ResetValues does.
        isExit = false;
        doAction = true;
        this->*arm.flag = true;
        playerAction = arm.action;
        return true;
    }
    return false;
}

// Keeps the zone with its colour from before the highlight, which PerformAction builds on and
// ResetZoneColor puts back.
void BaseBehaviour::rememberZone(engine::GameObject& zone) {
    tempZone = &zone;
    if (auto* renderer = rendererOf(&zone); renderer && renderer->material())
        tempColor = renderer->material()->color();
}

// The latest zone entered sets the grade, so going from a good into a perfect volume before acting
// raises it. Each grade registers once between resets, and while inAction is up entries are
// ignored, so the grade cannot change in the middle of an action.
bool BaseBehaviour::enterGradeZone(const std::string& tag, engine::GameObject& zone) {
    if (tag == toString(PlayerZone::GoodZone)) {
        if (isGood || inAction) return false;
        rememberZone(zone);
        isGood = true;
        playerZone = PlayerZone::GoodZone;
        return true;
    }
    if (tag == toString(PlayerZone::PerfectZone)) {
        if (isPerfect || inAction) return false;
        rememberZone(zone);
        isPerfect = true;
        playerZone = PlayerZone::PerfectZone;
        return true;
    }
    if (tag == toString(PlayerZone::BadZone)) {
        if (isBad || inAction) return false;
        rememberZone(zone);
        isBad = true;
        playerZone = PlayerZone::BadZone;
        // Dead zones and hurdle contacts both spare a runner while isSwimig is up, so lowering it
        // makes them deadly again.
        isSwimig = false;
        return true;
    }
    return false;
}

// Carries out the armed action: a velocity push and an animator change, then the zone highlight
// and, for the human runner, the grade's text and sound. playerAction is cleared at the end, so a
// second call pushes nothing but shows the grade again.
void BaseBehaviour::PerformAction() {
    if (!m_Animator) return;
    const bool bad = playerZone == PlayerZone::BadZone;
    // Has to be noted here, since playerAction is back to None by the end of the call.
    if (playerAction != PlayerActions::None) actedSinceReset_ = true;
    const glm::vec3 up = transform().up();
    const glm::vec3 forward = transform().forward();
    auto push = [&](float upward, float onward) {
        if (m_Rigidbody) m_Rigidbody->addVelocityChange(up * upward + forward * onward);
    };
    switch (playerAction) {
        case PlayerActions::Hurding:
            // A bad grade trades height for forward speed: 0.1 up and 4 onward hardly leave the
            // ground, while the other grades, FreeZone included, get 4 up and 1 onward.
            bad ? push(0.1f, 4.0f) : push(4.0f, 1.0f);
            m_Animator->setTrigger(toString(PlayerActions::Hurding));
            break;
        case PlayerActions::Sliding:
            // Unless the grade is bad, inAction goes down at once, so further grade zones can
            // register during the slide. Crawling does the same.
            if (bad)
                push(0.0f, 4.0f);
            else
                inAction = false;
            m_Animator->setTrigger(toString(PlayerActions::Sliding));
            break;
        case PlayerActions::Crawling:
            if (bad)
                push(0.0f, 5.0f);
            else
                inAction = false;
            // Taken from the base speed, so repeated calls do not compound: a base of 8 gives a
            // crawl at 4.
            moveSpeed = baseMoveSpeed * 0.5f;
            // Crawling and swimming are animator bools that stay set until something lowers them,
            // as ResetValues does; the other actions fire triggers.
            m_Animator->setBool(Strings::Crawling, true);
            break;
        case PlayerActions::Jump:
            bad ? push(6.0f, 0.8f) : push(6.0f, 4.0f);
            // Weaker extra gravity lengthens the leap. This scales the current value, so a
            // multiplier of 2 drops to 1 here, and a bad-zone water entry before the next reset
            // takes it on to 0.5.
            gravityMultiplier *= 0.5f;
            m_Animator->setTrigger(toString(PlayerActions::Jump));
            break;
        case PlayerActions::Swiming:
            push(4.0f, 1.5f);
            moveSpeed = baseMoveSpeed * 0.3f;
            m_Animator->setBool(Strings::Swiming, true);
            break;
        case PlayerActions::None:
            break;
    }

    // The highlight is the remembered colour with its alpha forced to 1, so only the transparency
    // changes. AI runners light their zones too.
    if (auto* renderer = rendererOf(tempZone); renderer && renderer->material())
        renderer->material()->setColor({tempColor.r, tempColor.g, tempColor.b, 1.0f});

    if (isHuman() && gameController) {
        if (_Audio) _Audio->setVolume(1.0f);
        CharacterSFX::Clip clip;
        switch (playerZone) {
            case PlayerZone::PerfectZone:
                actionString = "PERFECT!";
                _Color = {0.0f, 1.0f, 0.0f, 1.0f};
                clip = characterSFX.perfectSFX;
                break;
            case PlayerZone::GoodZone:
                actionString = "GOOD!";
                _Color = {0.0f, 1.0f, 1.0f, 1.0f};
                clip = characterSFX.goodSfX;
                break;
            case PlayerZone::BadZone:
                actionString = "BAD!";
                _Color = {1.0f, 0.0f, 0.0f, 1.0f};
                clip = characterSFX.badSFX;
                break;
            case PlayerZone::FreeZone:
                break;  // the last grade's text, colour and clip again
        }
        if (_Audio) {
            if (playerZone != PlayerZone::FreeZone) _Audio->clip = clip;
            _Audio->play();
        }
        gameController->PlayerAction(actionString, _Color);
    }
    playerAction = PlayerActions::None;
}

// Ends a section, either at an exit volume or through ResetPlayer. The zone's highlight is left
// alone here; ResetZoneColor undoes that separately.
void BaseBehaviour::ResetValues() {
    playerZone = PlayerZone::FreeZone;
    playerAction = PlayerActions::None;
    m_Gravity = glm::vec3(0.0f);
    if (m_Animator) {
        m_Animator->setBool(Strings::Crawling, false);
        m_Animator->setBool(Strings::Swiming, false);
    }
    isHurding = isDone = isSliding = isCrawling = isSwimig = isJump = isDead = false;
    isGood = isPerfect = isBad = inAction = turnRight = turnLeft = isPositioning = false;
    if (m_Rigidbody) m_Rigidbody->setUseGravity(true);
    applyGravity = isExit = isRunning = isPlayerSet = true;
    isFinished = doAction = stopNow = false;
    actedSinceReset_ = false;
    // Copying the base values back undoes the scaling done by crawls, swims, jumps and water. They
    // start at zero, so they must be filled before the first reset or the runner would be left
    // with no speed.
    moveSpeed = baseMoveSpeed;
    rayDistance = baseRayDistance;
    gravityMultiplier = baseGravityMultiplier;
    // Undoes boardMovingTrack when the section ended without a moving-exit volume, for instance by
    // a death on the track.
    gameObject().setParent(nullptr, true);
    if (tempParent) tempParent->setParent(nullptr, true);
}

// A one-shot leaves the source's assigned clip in place; otherwise the clip is replaced and the
// source started with it. With no source or an unset clip the hook does nothing.
void BaseBehaviour::playHook(const CharacterSFX::Clip& clip, float volume, bool oneShot) {
    if (!_Audio || !clip) return;
    _Audio->setVolume(volume);
    if (oneShot) {
        _Audio->playOneShot(clip);
    } else {
        _Audio->clip = clip;
        _Audio->play();
    }
}

void BaseBehaviour::SwimLeft() { playHook(characterSFX.swimLeft, characterSFX.swimVolume, false); }
void BaseBehaviour::SwimRight() {
    playHook(characterSFX.swimRight, characterSFX.swimVolume, false);
}
void BaseBehaviour::FootLeft() {
    playHook(characterSFX.footLeft, characterSFX.footStepVolume, true);
}
void BaseBehaviour::FootRight() {
    playHook(characterSFX.footRight, characterSFX.footStepVolume, true);
}
void BaseBehaviour::Slide() { playHook(characterSFX.slide, characterSFX.slideVolume, true); }
void BaseBehaviour::Prone() { playHook(characterSFX.prone, characterSFX.proneVolume, true); }
void BaseBehaviour::Jump() { playHook(characterSFX.jump, characterSFX.jumpVolume, true); }
void BaseBehaviour::Land() {
    // Landing is the one hook that stays silent for a dead runner.
    if (!isDead) playHook(characterSFX.landingSFX, characterSFX.landVolume, true);
}

}  // namespace game
