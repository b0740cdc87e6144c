/*
 * Registers the camera and the race's presentation components with the engine's type registry,
 * under the names scene files use. Each field ties a string to a member pointer: the compiler
 * checks the member but not the string, so a changed string no longer matches scenes that hold the
 * old one.
 */
#include "game/race/presentation_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/io/type_registry.hpp"
#include "engine/render/particle_emitter.hpp"
#include "game/race/ant_camera_follow.hpp"
#include "game/race/crash_shake.hpp"
#include "game/race/look_at.hpp"
#include "game/race/particles_effects.hpp"
#include "game/race/play_selection_animations.hpp"
#include "game/race/runner_effects.hpp"
#include "game/race/speed_field_of_view.hpp"
#include "game/race/transparency_manager.hpp"
#include "game/race/zone_palette.hpp"

namespace game {

void registerPresentationTypes() {
    auto& r = engine::TypeRegistry::instance();
    using Cam = AntCameraFollow;
    // SetInitialProps is a method, so it goes in as an operation. Spellings such as initailY
    // follow the members.
    r.component<Cam>("AntCameraFollow")
        .field("target", &Cam::target)
        .field("smooth", &Cam::smooth)
        .field("lerpSmooth", &Cam::lerpSmooth)
        .field("distance", &Cam::distance)
        .field("height", &Cam::height)
        .field("Angle", &Cam::Angle)
        .field("xOrbitvalue", &Cam::xOrbitvalue)
        .field("lineOfSightMask", &Cam::lineOfSightMask)
        .field("yVelocity", &Cam::yVelocity)
        .field("valuesInitialized", &Cam::valuesInitialized)
        .field("refCamHeight", &Cam::refCamHeight)
        .field("refCamDistance", &Cam::refCamDistance)
        .field("refCamAngle", &Cam::refCamAngle)
        .field("initailY", &Cam::initailY)
        .field("directionMultiplier", &Cam::directionMultiplier)
        .operation("SetInitialProps", &Cam::SetInitialProps);
    r.component<SpeedFieldOfView>("SpeedFieldOfView")
        .field("target", &SpeedFieldOfView::target)
        .field("fullSpeed", &SpeedFieldOfView::fullSpeed)
        .field("widening", &SpeedFieldOfView::widening)
        .field("easeTime", &SpeedFieldOfView::easeTime);
    r.component<RunnerEffects>("RunnerEffects")
        .field("splash", &RunnerEffects::splash)
        .field("dust", &RunnerEffects::dust)
        .field("drownSplash", &RunnerEffects::drownSplash)
        .field("splashSFX", &RunnerEffects::splashSFX)
        .field("splashBurst", &RunnerEffects::splashBurst)
        .field("swimRate", &RunnerEffects::swimRate)
        .field("dustBurst", &RunnerEffects::dustBurst)
        .field("drownBurst", &RunnerEffects::drownBurst)
        .field("waterLevel", &RunnerEffects::waterLevel)
        .field("seaLevel", &RunnerEffects::seaLevel);
    // Running state such as left_ is private and cannot be named here. A duration of zero gives no
    // shake, though the view still punches in. With the defaults, 0.1 s after the hit the strength
    // is 0.25 * 0.3 / 0.4 = 0.1875.
    r.component<CrashShake>("CrashShake")
        .field("target", &CrashShake::target)
        .field("duration", &CrashShake::duration)
        .field("amplitude", &CrashShake::amplitude)
        .field("punch", &CrashShake::punch);
    r.component<ZonePalette>("ZonePalette");
    r.component<TransparencyManager>("TransparencyManager")
        .field("defaultTunnel", &TransparencyManager::defaultTunnel)
        .field("transparentTunnel", &TransparencyManager::transparentTunnel)
        .field("isEntered", &TransparencyManager::isEntered);
    // A scene that sets isEntered to true keeps the show from starting. With a particleDelay of
    // 0.5, the third child comes on about 0.2 + 2 * 0.5 = 1.2 s after the winner crosses.
    r.component<ParticlesEffects>("ParticlesEffects")
        .field("fireworkSFX", &ParticlesEffects::fireworkSFX)
        .field("particleDelay", &ParticlesEffects::particleDelay)
        .field("isEntered", &ParticlesEffects::isEntered);
    r.component<LookAt>("LookAt").field("lookAtPoint", &LookAt::lookAtPoint);
    // awake() replaces playerAnimator with the animator on its own object. A playTime of 3 with a
    // timeMargin of 5 brings the first pose after about 2 s.
    r.component<PlaySelectionAnimations>("PlaySelectionAnimations")
        .field("playerAnimator", &PlaySelectionAnimations::playerAnimator)
        .field("timeMargin", &PlaySelectionAnimations::timeMargin)
        .field("playTime", &PlaySelectionAnimations::playTime);
}

}  // namespace game
