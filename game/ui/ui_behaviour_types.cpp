/*
 * Describes the interface behaviours to the engine's type registry, so that types, fields and
 * enumerators can be reached by name. One public function fetches the shared registry and passes
 * it to two helpers, one for the tween-driven components and one for the small standalone ones.
 * Within the helpers, enumerations and records come before the components that go with them. The
 * strings are independent of the C++ identifiers: renaming a member does not change its registered
 * name, while changing a string breaks data that uses the old one.
 */
#include "game/ui/ui_behaviour_types.hpp"

#include "engine/io/type_registry.hpp"
#include "engine/render/material_field.hpp"
#include "game/ui/bg_sound_controller.hpp"
#include "game/ui/game_tutorial.hpp"
#include "game/ui/move_materials.hpp"
#include "game/ui/mrs_manager.hpp"
#include "game/ui/object_rotator.hpp"
#include "game/ui/scroller_manager.hpp"
#include "game/ui/ui_animations_manager.hpp"

namespace game {

namespace {

// Covers both tween-driven components: UIAnimationsManager with its two nested enumerations, then
// MRS_Manager with the shared tween enumerations and the three settings records.
void registerTweenAnimation(engine::TypeRegistry& r) {
    using U = UIAnimationsManager;
    using S = U::ScaleType;
    using A = U::AnimationType;
    // The names match those scaleTypeName() returns, so one spelling serves both data and tweens.
    // The numbers differ from TweenEase, which has spring at 1: easeOutBack is 1 here and 2 there,
    // so values must not be cast from one enumeration to the other.
    r.enumeration<S>("ScaleType", {{"linear", S::linear},
                                   {"easeOutBack", S::easeOutBack},
                                   {"easeInBack", S::easeInBack},
                                   {"easeInBounce", S::easeInBounce},
                                   {"easeOutBounce", S::easeOutBounce},
                                   {"easeOutElastic", S::easeOutElastic},
                                   {"easeInElastic", S::easeInElastic}});
    // These strings repeat the enumerator spelling exactly, forthAnimType included, and data has
    // to use the same spelling.
    r.enumeration<A>("AnimationType", {{"firstAnimType", A::firstAnimType},
                                       {"secondAnimType", A::secondAnimType},
                                       {"thirdAnimType", A::thirdAnimType},
                                       {"forthAnimType", A::forthAnimType}});
    // Here easeType is a string holding the argument name for the tween table; the ease itself is
    // chosen by scaleType. The axis, time and ignoreTimeScale strings are argument names as well,
    // so data that changes them changes the keys that appear() passes on. A reFresh loaded as true
    // makes the first update() replay the sequence.
    r.component<U>("UIAnimationsManager")
        .field("scaleAbleItems", &U::scaleAbleItems)
        .field("nonScaleAbleItems", &U::nonScaleAbleItems)
        .field("isInitialDelay", &U::isInitialDelay)
        .field("initialDelay", &U::initialDelay)
        .field("scaleTime", &U::scaleTime)
        .field("nextScaleDelay", &U::nextScaleDelay)
        .field("appearTime", &U::appearTime)
        .field("noOfRotations", &U::noOfRotations)
        .field("alphaChange", &U::alphaChange)
        .field("fromTo", &U::fromTo)
        .field("scaleFrom", &U::scaleFrom)
        .field("scaleTo", &U::scaleTo)
        .field("ignoreTime", &U::ignoreTime)
        .field("scaleType", &U::scaleType)
        .field("animationType", &U::animationType)
        .field("reFresh", &U::reFresh)
        .field("xAxis", &U::xAxis)
        .field("yAxis", &U::yAxis)
        .field("zAxis", &U::zAxis)
        .field("timeHash", &U::timeHash)
        .field("easeType", &U::easeType)
        .field("ignoreTimeScale", &U::ignoreTimeScale);

    // Registered as an enumeration with the words no and yes, not as a plain boolean.
    r.enumeration<TweenNow>("TweenNow", {{"no", TweenNow::no}, {"yes", TweenNow::yes}});
    // Keep these names equal to the results of tweenEaseName(), which turns the same values back
    // into text for the tweens. An ease added to the enumeration needs an entry here and a case
    // there; without the case it would come out as linear.
    r.enumeration<TweenEase>("TweenEase", {{"linear", TweenEase::linear},
                                           {"spring", TweenEase::spring},
                                           {"easeOutBack", TweenEase::easeOutBack},
                                           {"easeInBack", TweenEase::easeInBack},
                                           {"easeInBounce", TweenEase::easeInBounce},
                                           {"easeOutBounce", TweenEase::easeOutBounce},
                                           {"easeOutElastic", TweenEase::easeOutElastic},
                                           {"easeInElastic", TweenEase::easeInElastic}});
    // The counterpart of tweenLoopName(), with the same three spellings.
    r.enumeration<TweenLoop>(
        "TweenLoop",
        {{"none", TweenLoop::none}, {"loop", TweenLoop::loop}, {"pingPong", TweenLoop::pingPong}});
    using RT = RotationProperties::RotationType;
    r.enumeration<RT>("RotationType", {{"angle", RT::angle}, {"rotations", RT::rotations}});

    using MP = MovementProperties;
    // Registered as a record, not as a component. The three records share one layout: a switch,
    // ease and loop, target and time, then a fixed delay with its value and a random delay with
    // its minimum and maximum.
    r.record<MP>("MovementProperties")
        .field("moveNow", &MP::moveNow)
        .field("easeType", &MP::easeType)
        .field("loopType", &MP::loopType)
        .field("movePosition", &MP::movePosition)
        .field("moveTime", &MP::moveTime)
        .field("isLocal", &MP::isLocal)
        .field("ignoreTimeScale", &MP::ignoreTimeScale)
        .field("fixMoveDelay", &MP::fixMoveDelay)
        .field("fixMoveDelayValue", &MP::fixMoveDelayValue)
        .field("randomMoveDelay", &MP::randomMoveDelay)
        .field("minMoveDelayValue", &MP::minMoveDelayValue)
        .field("maxMoveDelayValue", &MP::maxMoveDelayValue);
    using RP = RotationProperties;
    // Follows the movement record's layout and adds rotationType, whose enumeration is registered
    // above.
    r.record<RP>("RotationProperties")
        .field("rotateNow", &RP::rotateNow)
        .field("rotationType", &RP::rotationType)
        .field("easeType", &RP::easeType)
        .field("loopType", &RP::loopType)
        .field("rotationAngle", &RP::rotationAngle)
        .field("rotationTime", &RP::rotationTime)
        .field("isLocal", &RP::isLocal)
        .field("ignoreTimeScale", &RP::ignoreTimeScale)
        .field("fixRotationDelay", &RP::fixRotationDelay)
        .field("fixRotationDelayValue", &RP::fixRotationDelayValue)
        .field("randomRotationDelay", &RP::randomRotationDelay)
        .field("minRotationDelayValue", &RP::minRotationDelayValue)
        .field("maxRotationDelayValue", &RP::maxRotationDelayValue);
    using SP = ScaleProperties;
    // Field names such as easeType, loopType and isLocal recur in all three records; the member
    // pointer ties each entry to its own type, so a copied line needs its alias changed too.
    r.record<SP>("ScaleProperties")
        .field("scaleNow", &SP::scaleNow)
        .field("easeType", &SP::easeType)
        .field("loopType", &SP::loopType)
        .field("scaleValue", &SP::scaleValue)
        .field("scaleTime", &SP::scaleTime)
        .field("isLocal", &SP::isLocal)
        .field("ignoreTimeScale", &SP::ignoreTimeScale)
        .field("fixScaleDelay", &SP::fixScaleDelay)
        .field("fixScaleDelayValue", &SP::fixScaleDelayValue)
        .field("randomScaleDelay", &SP::randomScaleDelay)
        .field("minScaleDelayValue", &SP::minScaleDelayValue)
        .field("maxScaleDelayValue", &SP::maxScaleDelayValue);

    using M = MRS_Manager;
    // Comes after the records its settings are made of. The name canRorate is spelled as the
    // member is, and data must spell it the same way.
    r.component<M>("MRS_Manager")
        .field("isOnEnable", &M::isOnEnable)
        .field("movementProps", &M::movementProps)
        .field("rotationProps", &M::rotationProps)
        .field("scaleProps", &M::scaleProps)
        .field("canMove", &M::canMove)
        .field("canRorate", &M::canRorate)
        .field("canScale", &M::canScale)
        .field("setMoveDelay", &M::setMoveDelay)
        .field("setRotationDelay", &M::setRotationDelay)
        .field("setScaleDelay", &M::setScaleDelay)
        .field("xAxis", &M::xAxis)
        .field("yAxis", &M::yAxis)
        .field("zAxis", &M::zAxis)
        .field("easeType", &M::easeType)
        .field("isLocal", &M::isLocal)
        .field("tweenTime", &M::tweenTime)
        .field("loopType", &M::loopType)
        .field("ignoreTimeScale", &M::ignoreTimeScale);
}

void registerSmallBehaviours(engine::TypeRegistry& r) {
    // Besides its fields this component registers an operation, which makes the member function
    // ShowInstruction reachable by name.
    r.component<GameTutorial>("GameTutorial")
        .field("Instruction", &GameTutorial::Instruction)
        .field("MsgPanel", &GameTutorial::MsgPanel)
        .field("nextMsg", &GameTutorial::nextMsg)
        .field("x", &GameTutorial::x)
        .operation("ShowInstruction", &GameTutorial::ShowInstruction);
    r.component<ScrollerManager>("ScrollerManager")
        .field("initialPosition", &ScrollerManager::initialPosition);

    using RA = ObjectRotator::Axis;
    // Two classes here have a nested enumeration called Axis. Their registered names carry the
    // class name in front, which keeps this one with X, Y and Z apart from MoveMaterialsAxis with
    // just X and Y.
    r.enumeration<RA>("ObjectRotatorAxis", {{"X", RA::X}, {"Y", RA::Y}, {"Z", RA::Z}});
    r.component<ObjectRotator>("ObjectRotator")
        .field("RotateAxis", &ObjectRotator::RotateAxis)
        .field("RotarSpeed", &ObjectRotator::RotarSpeed)
        .field("rotateDegree", &ObjectRotator::rotateDegree)
        .field("OriginalRotate", &ObjectRotator::OriginalRotate);

    // Registered by name alone, with no fields for data to set.
    r.component<BgSoundController>("BgSoundController");

    using MT = MoveMaterials::MaterialType;
    using MA = MoveMaterials::Axis;
    r.enumeration<MT>("MaterialType", {{"Standard", MT::Standard}, {"LWRP", MT::LWRP}});
    r.enumeration<MA>("MoveMaterialsAxis", {{"X", MA::X}, {"Y", MA::Y}});
    // Without "Mat" the component scrolls its own renderer's material.
    r.component<MoveMaterials>("MoveMaterials")
        .field("Mat", &MoveMaterials::Mat)
        .field("materialType", &MoveMaterials::materialType)
        .field("moveAxis", &MoveMaterials::moveAxis)
        .field("Speed", &MoveMaterials::Speed);
}

}  // namespace

// Needs to run before a scene file that names these types is loaded, since a lookup by name finds
// just what has been registered by then.
void registerUiBehaviourTypes() {
    auto& r = engine::TypeRegistry::instance();
    registerTweenAnimation(r);
    registerSmallBehaviours(r);
}

}  // namespace game
