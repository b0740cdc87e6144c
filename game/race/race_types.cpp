/*
 * Binds the race's gameplay types to the names used for them in scene data. Types come before the
 * fields that use them: the enumerations and CharacterSFX before BaseBehaviour, that class before
 * the two runners built on it, and BotMode before RaceBot. The fields listed are mostly settings,
 * while the values a component works out for itself while running stay out. A new setting needs a
 * line here as well as its member in the class.
 */
#include "game/race/race_types.hpp"

#include "engine/io/type_registry.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/race/ai_manager.hpp"
#include "game/race/body_fitted_capsule.hpp"
#include "game/race/moving_platform.hpp"
#include "game/race/platform_call.hpp"
#include "game/race/player_manager.hpp"
#include "game/race/race_bot.hpp"
#include "game/race/race_stand_in.hpp"
#include "game/race/rag_doll.hpp"

namespace game {

void registerRaceTypes() {
    auto& r = engine::TypeRegistry::instance();
    using B = BaseBehaviour;
    // Names are tied to enumerators and not to numbers, so reordering the C++ enum leaves these
    // pairs right, but a new enumerator needs its own pair. RaceStandIn picks a runner's progress
    // bar by this type.
    r.enumeration<B::PlayerType>("PlayerType", {{"Player", B::PlayerType::Player},
                                                {"LeftAI", B::PlayerType::LeftAI},
                                                {"RightAI", B::PlayerType::RightAI}});
    r.enumeration<B::PlayerZone>("PlayerZone", {{"FreeZone", B::PlayerZone::FreeZone},
                                                {"PerfectZone", B::PlayerZone::PerfectZone},
                                                {"GoodZone", B::PlayerZone::GoodZone},
                                                {"BadZone", B::PlayerZone::BadZone}});
    // Apart from None, these names are spelled like the tags by which RaceBot recognises an action
    // area.
    r.enumeration<B::PlayerActions>("PlayerActions", {{"None", B::PlayerActions::None},
                                                      {"Hurding", B::PlayerActions::Hurding},
                                                      {"Sliding", B::PlayerActions::Sliding},
                                                      {"Crawling", B::PlayerActions::Crawling},
                                                      {"Jump", B::PlayerActions::Jump},
                                                      {"Swiming", B::PlayerActions::Swiming}});
    // A record and not a component: it is the type behind the characterSFX field of BaseBehaviour
    // below. The keys follow the members exactly, so "goodSfX" and "perfectSFX" differ in their
    // capitals.
    r.record<CharacterSFX>("CharacterSFX")
        .field("swimLeft", &CharacterSFX::swimLeft)
        .field("swimRight", &CharacterSFX::swimRight)
        .field("footLeft", &CharacterSFX::footLeft)
        .field("footRight", &CharacterSFX::footRight)
        .field("landingSFX", &CharacterSFX::landingSFX)
        .field("drownSFX", &CharacterSFX::drownSFX)
        .field("turnSFX", &CharacterSFX::turnSFX)
        .field("goodSfX", &CharacterSFX::goodSfX)
        .field("perfectSFX", &CharacterSFX::perfectSFX)
        .field("badSFX", &CharacterSFX::badSFX)
        .field("slide", &CharacterSFX::slide)
        .field("prone", &CharacterSFX::prone)
        .field("jump", &CharacterSFX::jump)
        .field("collide", &CharacterSFX::collide)
        .field("footStepVolume", &CharacterSFX::footStepVolume)
        .field("swimVolume", &CharacterSFX::swimVolume)
        .field("proneVolume", &CharacterSFX::proneVolume)
        .field("slideVolume", &CharacterSFX::slideVolume)
        .field("jumpVolume", &CharacterSFX::jumpVolume)
        .field("collidrVolume", &CharacterSFX::collidrVolume)
        .field("landVolume", &CharacterSFX::landVolume);

    // What the human and the AI runners share is registered once, here. The operations are member
    // functions reachable by name; ResetPlayer is also called directly by RaceStandIn when it
    // brings a runner back.
    r.component<B>("BaseBehaviour")
        .field("characterSFX", &B::characterSFX)
        .field("characterName", &B::characterName)
        .field("playerType", &B::playerType)
        .field("playerCanvas", &B::playerCanvas)
        .field("ragDoll", &B::ragDoll)
        .field("moveSpeed", &B::moveSpeed)
        .field("rayDistance", &B::rayDistance)
        .field("gravityMultiplier", &B::gravityMultiplier)
        .field("smoothStop", &B::smoothStop)
        .field("detectLayer", &B::detectLayer)
        .operation("FreezY", &B::FreezY)
        .operation("SwimLeft", &B::SwimLeft)
        .operation("SwimRight", &B::SwimRight)
        .operation("FootLeft", &B::FootLeft)
        .operation("FootRight", &B::FootRight)
        .operation("Slide", &B::Slide)
        .operation("Prone", &B::Prone)
        .operation("Jump", &B::Jump)
        .operation("Land", &B::Land)
        .operation("ResetPlayer", &B::ResetPlayer);
    // Has no fields of its own to add; naming the base is what ties it to the shared ones.
    r.component<PlayerManager>("PlayerManager").base<B>();
    r.component<AIManager>("AIManager")
        .base<B>()
        .field("minActionDelay", &AIManager::minActionDelay)
        .field("maxActionDelay", &AIManager::maxActionDelay);

    // disPos and totalDistance are left out because start() adds to them without clearing, so they
    // have to begin empty and at zero. runners and runnerSkins are matched by index.
    r.component<RaceStandIn>("RaceStandIn")
        .field("runners", &RaceStandIn::runners)
        .field("runnerSkins", &RaceStandIn::runnerSkins)
        .field("distancePoints", &RaceStandIn::distancePoints)
        .field("playerSlider", &RaceStandIn::playerSlider)
        .field("leftAISlider", &RaceStandIn::leftAISlider)
        .field("rightAISlider", &RaceStandIn::rightAISlider);
    // With the defaults, 8 units at speed 3 take about 2.7 s each way, so a free-running round
    // trip with two rests of 1.5 s lasts about 8.3 s.
    r.component<MovingPlatform>("MovingPlatform")
        .field("travel", &MovingPlatform::travel)
        .field("speed", &MovingPlatform::speed)
        .field("pause", &MovingPlatform::pause)
        .field("waitForCall", &MovingPlatform::waitForCall)
        .field("stopZone", &MovingPlatform::stopZone);
    // Has an effect only on a platform with waitForCall set; one that shuttles freely does not
    // read the call.
    r.component<PlatformCall>("PlatformCall").field("platform", &PlatformCall::platform);
    // These names are capitalised, while RaceBot::parseMode takes the same modes in lower case.
    r.enumeration<RaceBot::Mode>("BotMode", {{"Perfect", RaceBot::Mode::Perfect},
                                             {"Good", RaceBot::Mode::Good},
                                             {"Bad", RaceBot::Mode::Bad},
                                             {"Random", RaceBot::Mode::Random}});
    r.component<BodyFittedCapsule>("BodyFittedCapsule")
        .field("head", &BodyFittedCapsule::head)
        .field("crown", &BodyFittedCapsule::crown)
        .field("step", &BodyFittedCapsule::step);
    r.component<RagDoll>("RagDoll");
    // taps is not a setting: the bot makes its starting tap only while the count is 0.
    r.component<RaceBot>("RaceBot").field("mode", &RaceBot::mode);
}

}  // namespace game
